// The real start-up and home scenes in a headless harness: fresh process-wide state around
// each test, every game type registered, a platform component that records analytics
// events and ends videos as told, clocks the test sets, and helpers that run frames until a
// scene is active and read what was stored.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/config.h"
#include "engine/motion/tweens.h"
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "src/features/album_mgr.h"
#include "src/screens/game_types.h"
#include "src/play/level_mgr.h"
#include "src/play/pool.h"
#include "src/resources/stamina.h"
#include "src/screens/home.h"
#include "src/screens/loading.h"
#include "src/sdk/android_util.h"
#include "src/sdk/audio_mgr.h"
#include "src/sdk/canvas_dont_destory.h"
#include "src/sdk/coin_data.h"
#include "src/sdk/common_init.h"
#include "src/sdk/compliance.h"
#include "src/sdk/config_data.h"
#include "src/sdk/event_center.h"
#include "src/sdk/global_value.h"
#include "src/sdk/mono_mgr.h"
#include "src/sdk/pool_mgr.h"
#include "src/sdk/sdk_base.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/storage_mgr.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

namespace home_test {

// The SDK's platform component: records analytics events, ends videos as told and answers
// the identifying header and channel the test sets.
class RecordingSdk : public CorvaneSDKBase {
 public:
  std::vector<std::string> events;
  bool watchVideos = true;
  std::string header;
  std::string channel = "base";

  void CustomEventDot(std::string_view key) override { events.emplace_back(key); }
  void showRewardVideo(Callback success, Callback fail) override {
    Callback& end = watchVideos ? success : fail;
    if (end) end();
  }
  std::string getHeader() override { return header; }
  std::string getPlatformString() override { return channel; }
  int count(std::string_view event) const { return static_cast<int>(std::ranges::count(events, event)); }
};

// Reset before the fixture's members are made, and again after they are gone.
struct FreshStatics {
  FreshStatics() { reset(); }
  ~FreshStatics() { reset(); }
  static void reset() {
    eng::tween::reset();
    eng::config::reset();
    eng::NativeBridge::reset_instance();
    CorvaneSDK_EventCenter::reset_instance();
    CorvaneSDK_StorageMgr::reset_instance();
    CorvaneSDK_MonoMgr::reset_instance();
    CorvaneSDK_PoolMgr::reset_instance();
    CorvaneSDKTimer::reset_instance();
    CorvaneSDK_AudioMgr::reset_instance();
    CorvaneSDK_CanvasDontDestory::reset_instance();
    CorvaneSDK_AndroidUtil::reset_statics();
    CorvaneSDK_CoinData::reset_statics();
    CorvaneSDK_CommonInit::reset_statics();
    CorvaneSDK_ConfigData::reset_statics();
    CorvaneSDK_Compliance::reset_statics();
    CorvaneSDK_GlobalValue::reset_statics();
    CorvaneSDKManager::reset_statics();
    G1_Tavoro_Global::reset_statics();
    G1_Tavoro_i18nMgr::reset_statics();
    G1_Tavoro_AlbumMgr::reset_statics();
    G1_Tavoro_LevelMgr::reset_statics();
    G1_Tavoro_Pool::reset_statics();
    G1_Tavoro_Stamina::reset_statics();
    G1_Tavoro_Home::set_clock({});
  }
};

class HomeTest : public ::testing::Test, private FreshStatics {
 protected:
  static constexpr std::int32_t kNow = 1'700'000'000;

  HomeTest() {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";  // stored keys carry it from the start
    eng::Device::instance().set_language_override("ChineseSimplified");
    eng::Canvas::set_screen_size({eng::Canvas::kReferenceWidth, eng::Canvas::kReferenceHeight});
    register_game_types();
    eng::Node* holder = h.world().create_root("recordingSdk");
    holder->set_keep_across_scenes(true);
    platform = holder->add_component<RecordingSdk>();
    CorvaneSDKManager::GetInstance().sdk = platform;
    G1_Tavoro_Stamina::set_clock([this] { return now; });
    G1_Tavoro_Home::set_clock([this] { return clock; });
  }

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
  void frame() {
    h.step();
    noteSounds();
  }
  // How often a clip started since the test began.
  int played(std::string_view clip) {
    noteSounds();
    return static_cast<int>(std::ranges::count(sounds_, clip));
  }
  bool active(std::string_view path) {
    eng::Node* node = h.find(path);
    EXPECT_NE(node, nullptr) << path;
    return node && node->active_in_hierarchy();
  }
  bool logged(std::string_view text) const {
    for (auto level : {eng::log::Level::Info, eng::log::Level::Warning, eng::log::Level::Error})
      for (const std::string& line : h.logged(level))
        if (line.find(text) != std::string::npos) return true;
    return false;
  }
  CorvaneSDK_StorageMgr& storage() { return CorvaneSDK_StorageMgr::GetInstance(); }

  eng::testing::Harness h;
  RecordingSdk* platform = nullptr;
  std::int32_t now = kNow;
  G1_Tavoro_Home::ClockTime clock{12, 30};

 private:
  void noteSounds() {
    for (const auto& playing : CorvaneSDK_AudioMgr::GetInstance().audioList)
      if (playing.source && seen_.insert(playing.source->instance_id()).second) sounds_.push_back(playing.name);
  }

  std::set<int> seen_;
  std::vector<std::string> sounds_;
};

}  // namespace home_test
