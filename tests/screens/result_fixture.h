// The real game scene in a headless harness for the result pages. The SDK's platform
// records the end-of-level interstitials asked for and holds each rewarded video until the
// test ends it, so that a test decides whether it was watched.
//
// ResultTest can boot over an overlay of assets/ with extra templates of its own, for
// dialogs that the result pages open by name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/motion/tweens.h"
#include "engine/services/clock.h"
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "src/features/album_mgr.h"
#include "src/features/gift_box_data.h"
#include "src/play/game.h"
#include "src/play/level_mgr.h"
#include "src/play/pool.h"
#include "src/resources/stamina.h"
#include "src/screens/game_types.h"
#include "src/sdk/assets/pool_mgr.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/sdk_base.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/mono_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/sdk/ui/show_toast_base.h"
#include "src/sdk/ui/show_toast_mgr.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"
#include "tests/support/game_test.h"

namespace result_test {

namespace fs = std::filesystem;
using Global = G1_Tavoro_Global;

using RecordingPlatform = tavoro_test::RecordingPlatform;

// A copy of assets/ made of links, with extra templates of its own in G1_Tavoro/prefab.
class AssetsOverlay {
 public:
  explicit AssetsOverlay(const std::map<std::string, nlohmann::json>& prefabs)
      : root_(fs::temp_directory_path() / ("tavoro_result_assets_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    const fs::path assets = TAVORO_ASSETS_DIR;
    link_entries(assets, root_, "G1_Tavoro");
    link_entries(assets / "G1_Tavoro", root_ / "G1_Tavoro", "prefab");
    link_entries(assets / "G1_Tavoro" / "prefab", root_ / "G1_Tavoro" / "prefab", "");
    for (const auto& [name, doc] : prefabs) {
      // A real template of that name is linked: unlink it, so the stand-in does not
      // write through the link into assets/.
      fs::path file = root_ / "G1_Tavoro" / "prefab" / (name + ".prefab");
      fs::remove(file);
      std::ofstream(file) << doc.dump();
    }
  }
  ~AssetsOverlay() { fs::remove_all(root_); }
  std::string path() const { return root_.string(); }

 private:
  // Links every entry of from into to, except the one named `except`, which becomes a folder.
  static void link_entries(const fs::path& from, const fs::path& to, const std::string& except) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
      fs::path name = entry.path().filename();
      if (name == except) {
        fs::create_directory(to / name);
      } else {
        fs::create_symlink(entry.path(), to / name);
      }
    }
  }

  fs::path root_;
};

class ResultTest : public tavoro_test::GameTest {
 protected:
  explicit ResultTest(std::string assets_dir = "") : GameTest(std::move(assets_dir)) {
    useGame();
    register_game_types();
    useSounds({"click", "btn", "win", "fail", "reward", "sucConnection", "little_star",
               "board_load", "shuffle", "timer_tick", "exit"});
    G1_Tavoro_Global::init();
    // Start-up switches stamina off; the stamina cases switch it on.
    Global::module_lifes = false;
    eng::clock::set_source([] { return std::int64_t{1'700'000'000}; });
    eng::Node* timers = h.world().create_root("timers");
    timers->set_keep_across_scenes(true);
    timers->add_component<CorvaneSDKTimer>();
    installPlatform().videos = RecordingPlatform::Videos::Held;
  }

  // The game scene on level `level`, after its first frame.
  G1_Tavoro_Game& openLevel(std::int32_t level = 1) {
    Global::setLinkLocal(Global::localKey::LEVEL, std::to_string(level));
    h.load_scene("G1_Tavoro_Game");
    h.step();
    return game();
  }
  G1_Tavoro_Game& game() { return *h.component<G1_Tavoro_Game>("Canvas"); }

  // Opens a result page the way the controller does and runs the frame its template
  // loads in; the page's node under "Canvas".
  eng::Node* openPage(std::string_view name) {
    eng::Node* opened = nullptr;
    Global::showUiPrefab(name, true, [&opened](eng::Node* dia) { opened = dia; });
    h.step();
    EXPECT_NE(opened, nullptr) << name;
    return opened;
  }
  // Runs frames of 1/60 s.
  void run(float seconds) { h.step_frames(std::max(1, static_cast<int>(seconds * 60 + 0.5f))); }
  // Taps a node of the page (and runs the frame).
  void tap(std::string_view path) { ASSERT_TRUE(h.tap(path)) << path; }

  // How often an analytics event was sent.
  int sent(std::string_view event) const { return platform->count(event); }
  const std::vector<std::string>& events() const { return platform->events; }

  GiftBoxData storedGiftBox() {
    return GiftBoxData::parse(storage().GetString(GiftBoxData::kKey, "", false))
        .value_or(GiftBoxData{-1, -1, -1});
  }
  void storeGiftBox(std::int32_t curStar, std::int32_t configIndex = 0) {
    gift_box::saveGiftBoxData(GiftBoxData{curStar, configIndex, GiftBoxData::kGoalStar});
  }
};

}  // namespace result_test
