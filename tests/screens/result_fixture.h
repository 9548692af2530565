// The real game scene in a headless harness for the result pages, with the game's and the
// SDK's process-wide state fresh around each test. The SDK's platform is a recorder that
// keeps the end-of-level interstitials asked for and holds each rewarded video until the
// test ends it, so that a test decides whether it was watched.
//
// ResultTest can boot over an overlay of assets/ with extra templates for dialogs that the
// game opens by name but does not ship (the gift box).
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
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "src/features/album_mgr.h"
#include "src/screens/game_types.h"
#include "src/features/gift_box_data.h"
#include "src/play/game.h"
#include "src/play/level_mgr.h"
#include "src/play/pool.h"
#include "src/resources/stamina.h"
#include "src/sdk/android_util.h"
#include "src/sdk/audio_mgr.h"
#include "src/sdk/canvas_dont_destory.h"
#include "src/sdk/coin_data.h"
#include "src/sdk/event_center.h"
#include "src/sdk/global_value.h"
#include "src/sdk/mono_mgr.h"
#include "src/sdk/pool_mgr.h"
#include "src/sdk/sdk_base.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/show_toast_base.h"
#include "src/sdk/show_toast_mgr.h"
#include "src/sdk/storage_mgr.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

namespace result_test {

namespace fs = std::filesystem;
using Global = G1_Tavoro_Global;

// The platform without native services, but with the interstitials recorded and the
// videos held.
class RecordingPlatform : public CorvaneSDKBase {
 public:
  void showSpotByFinish(std::int32_t level, eng::Node* /*nd*/) override {
    finishSpots.push_back(level);
  }
  void showRewardVideo(Callback success, Callback fail) override {
    watched_ = std::move(success);
    unwatched_ = std::move(fail);
  }
  // Ends the video asked for last; false when none waits.
  bool endVideo(bool watched) {
    Callback end = std::exchange(watched ? watched_ : unwatched_, {});
    (watched ? unwatched_ : watched_) = {};
    if (!end) return false;
    end();
    return true;
  }

  std::vector<std::int32_t> finishSpots;  // levels of the end-of-level interstitials

 private:
  Callback watched_, unwatched_;
};

// Reset before the fixture's members are made, and again after they are gone.
struct FreshStatics {
  FreshStatics() { reset(); }
  ~FreshStatics() { reset(); }
  static void reset() {
    eng::tween::reset();
    eng::NativeBridge::reset_instance();
    CorvaneSDK_AndroidUtil::reset_statics();
    CorvaneSDK_EventCenter::reset_instance();
    CorvaneSDK_StorageMgr::reset_instance();
    CorvaneSDK_MonoMgr::reset_instance();
    CorvaneSDK_PoolMgr::reset_instance();
    CorvaneSDKTimer::reset_instance();
    CorvaneSDK_AudioMgr::reset_instance();
    CorvaneSDK_CanvasDontDestory::reset_instance();
    CorvaneSDKManager::reset_statics();
    CorvaneSDK_CoinData::reset_statics();
    CorvaneSDK_GlobalValue::reset_statics();
    G1_Tavoro_Global::reset_statics();
    G1_Tavoro_i18nMgr::reset_statics();
    G1_Tavoro_AlbumMgr::reset_statics();
    G1_Tavoro_LevelMgr::reset_statics();
    G1_Tavoro_Pool::reset_statics();
    G1_Tavoro_Stamina::reset_statics();
  }
};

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
    for (const auto& [name, doc] : prefabs)
      std::ofstream(root_ / "G1_Tavoro" / "prefab" / (name + ".prefab")) << doc.dump();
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

class ResultTest : public ::testing::Test, private FreshStatics {
 protected:
  explicit ResultTest(std::string assets_dir = "") : h(std::move(assets_dir)) {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    register_game_types();
    eng::Device::instance().set_language_override("ChineseSimplified");
    CorvaneSDK_AudioMgr::AudioTable sounds;
    for (const char* name : {"click", "btn", "win", "fail", "reward", "sucConnection",
                             "little_star", "board_load", "shuffle", "timer_tick", "exit"})
      sounds.emplace_back(name, CorvaneSDK_musInfo(false, false));
    CorvaneSDK_AudioMgr::GetInstance().Init(sounds, false, false, false);
    G1_Tavoro_Global::init();
    // Start-up switches stamina off; the stamina cases switch it on.
    Global::module_lifes = false;
    G1_Tavoro_Stamina::set_clock([] { return std::int64_t{1'700'000'000}; });

    eng::Node* services = h.world().create_root("services");
    services->set_keep_across_scenes(true);
    services->add_component<CorvaneSDKTimer>();
    platform = services->add_component<RecordingPlatform>();
    CorvaneSDKManager::GetInstance().sdk = platform;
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
    noteSounds();
    EXPECT_NE(opened, nullptr) << name;
    return opened;
  }
  // Runs frames of 1/60 s, noting every sound that starts.
  void run(float seconds) {
    int frames = std::max(1, static_cast<int>(seconds * 60 + 0.5f));
    for (int i = 0; i < frames; ++i) {
      h.step();
      noteSounds();
    }
  }
  // Taps a node of the page and runs on for a little while.
  void tap(std::string_view path) {
    ASSERT_TRUE(h.tap(path)) << path;
    noteSounds();
  }

  // How often a clip started since the test began.
  int played(std::string_view clip) const {
    return static_cast<int>(std::ranges::count(sounds_, clip));
  }
  // How often an analytics event was sent (the base platform logs each one).
  int sent(std::string_view event) const {
    return static_cast<int>(std::ranges::count(events(), std::string(event)));
  }
  std::vector<std::string> events() const {
    std::vector<std::string> keys;
    constexpr std::string_view kPrefix = "CustomEventDot:";
    for (const std::string& line : h.logged(eng::log::Level::Info))
      if (line.starts_with(kPrefix)) keys.push_back(line.substr(kPrefix.size()));
    return keys;
  }
  // Logged lines (any level) that contain text.
  int loggedCount(std::string_view text) const {
    int count = 0;
    for (auto level : {eng::log::Level::Info, eng::log::Level::Warning, eng::log::Level::Error})
      for (const std::string& line : h.logged(level)) count += line.find(text) != std::string::npos;
    return count;
  }
  // How often a game dialog was asked for whose template is not in the game.
  int askedMissing(std::string_view dialog) const {
    return loggedCount("prefab/" + std::string(dialog) + "资源路径不存在");
  }
  // Texts of the toasts shown.
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : CorvaneSDK_ShowToastMgr::GetInstance().toastPool)
      if (toast && toast->active_self())
        if (auto* base = toast->get_component<CorvaneSDK_ShowToastBase>(); base && base->txt)
          texts.push_back(base->txt->text);
    return texts;
  }

  CorvaneSDK_StorageMgr& storage() { return CorvaneSDK_StorageMgr::GetInstance(); }
  GiftBoxData storedGiftBox() {
    return GiftBoxData::parse(storage().GetString(GiftBoxData::kKey, "", false))
        .value_or(GiftBoxData{-1, -1, -1});
  }
  void storeGiftBox(std::int32_t curStar, std::int32_t configIndex = 0) {
    gift_box::saveGiftBoxData(GiftBoxData{curStar, configIndex, GiftBoxData::kGoalStar});
  }

  eng::testing::Harness h;
  RecordingPlatform* platform = nullptr;

 private:
  void noteSounds() {
    for (const auto& playing : CorvaneSDK_AudioMgr::GetInstance().audioList)
      if (playing.source && seen_.insert(playing.source->instance_id()).second)
        sounds_.push_back(playing.name);
  }

  std::set<int> seen_;
  std::vector<std::string> sounds_;
};

}  // namespace result_test
