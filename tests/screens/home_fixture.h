// The real start-up and home scenes in a headless harness: every game type registered, a
// recording platform, clocks the test sets, and helpers that run frames until a scene is
// active and read what was stored.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/config.h"
#include "engine/motion/tweens.h"
#include "engine/services/clock.h"
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "src/features/album_mgr.h"
#include "src/play/level_mgr.h"
#include "src/play/pool.h"
#include "src/resources/stamina.h"
#include "src/screens/game_types.h"
#include "src/screens/home.h"
#include "src/screens/loading.h"
#include "src/sdk/assets/pool_mgr.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/compliance.h"
#include "src/sdk/platform/sdk_base.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/mono_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/startup/common_init.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"
#include "tests/support/game_test.h"

namespace home_test {

class HomeTest : public tavoro_test::GameTest {
 protected:
  static constexpr std::int32_t kNow = 1'700'000'000;

  // Over an assets folder ("": the source tree's assets/).
  explicit HomeTest(std::string assetsDir = "") : GameTest(std::move(assetsDir)) {
    useGame();  // stored keys carry the game's name from the start
    register_game_types();
    installPlatform();
    recordSounds();
    eng::clock::set_source([this] { return now; });
  }
  // The clock reads this fixture's time: it must not outlive it.
  ~HomeTest() override { eng::clock::set_source({}); }

  // The run state start-up leaves behind, with the SDK started, for tests that open the
  // home screen directly.
  void startedUp() {
    G1_Tavoro_Global::module_lifes = false;
    G1_Tavoro_Global::module_invite = false;
    G1_Tavoro_Global::isBVersion = true;
    G1_Tavoro_Global::init();
    CorvaneSDK_CommonInit::Init("G1_Tavoro", std::make_shared<CorvaneSDK_OnFileBase>(),
                                G1_Tavoro_Loading::soundInfo(), false);
    G1_Tavoro_Pool::init(G1_Tavoro_Pool::boardPieces(), {});
  }
  // Opens the home screen as the player on this level and runs its first frame.
  G1_Tavoro_Home& openHome(std::int32_t level) {
    storeLevel(level);
    h.load_scene("G1_Tavoro_Home");
    frame();
    return home();
  }
  G1_Tavoro_Home& home() { return *h.component<G1_Tavoro_Home>("Canvas"); }

  // Stores the level the player is on, as the level results do.
  void storeLevel(std::int32_t level) {
    G1_Tavoro_Global::addLevel(level - G1_Tavoro_Global::addLevel(0));
  }
  // Runs frames of 1/60 s until the scene is active, at most the seconds given; true when
  // it became active.
  bool runUntilScene(std::string_view scene, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (h.scenes().active_scene() == scene) return true;
      frame();
    }
    return h.scenes().active_scene() == scene;
  }
  void frame() { h.step(); }
  bool active(std::string_view path) {
    eng::Node* node = h.find(path);
    EXPECT_NE(node, nullptr) << path;
    return node && node->active_in_hierarchy();
  }
  // Moves the clock to this time of day on kNow's date.
  void timeOfDay(int hour, int minute) {
    eng::clock::LocalTime time = eng::clock::local(kNow);
    time.hour = hour;
    time.minute = minute;
    time.second = 0;
    now = eng::clock::from_local(time);
  }

  std::int64_t now = kNow;
};

}  // namespace home_test
