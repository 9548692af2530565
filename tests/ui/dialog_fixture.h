// A headless harness over the game's assets for dialog tests: fresh process-wide state, a
// "Canvas", the dialog types registered, the sound effects in the audio table, and what the
// dialogs raise (sounds, analytics events, toasts) readable afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/tweens.h"
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "src/sdk/audio_mgr.h"
#include "src/sdk/coin_data.h"
#include "src/sdk/event_center.h"
#include "src/sdk/global_value.h"
#include "src/sdk/mono_mgr.h"
#include "src/sdk/pool_mgr.h"
#include "src/sdk/sdk_base.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/sdk_ui_types.h"
#include "src/sdk/show_toast_base.h"
#include "src/sdk/show_toast_mgr.h"
#include "src/sdk/storage_mgr.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"
#include "src/ui/dialog_types.h"
#include "src/ui/game_ui_types.h"
#include "src/ui/i18n_mgr.h"

namespace dialog_test {

// The SDK's platform component, recording analytics events and ending videos as told.
class RecordingSdk : public CorvaneSDKBase {
 public:
  std::vector<std::string> events;
  bool watchVideos = true;

  void CustomEventDot(std::string_view key) override { events.emplace_back(key); }
  void showRewardVideo(Callback success, Callback fail) override {
    Callback& end = watchVideos ? success : fail;
    if (end) end();
  }
};

// Reset before the fixture's members are made, and again after they are gone.
struct FreshStatics {
  FreshStatics() { reset(); }
  ~FreshStatics() { reset(); }
  static void reset() {
    eng::tween::reset();
    eng::NativeBridge::reset_instance();
    CorvaneSDK_EventCenter::reset_instance();
    CorvaneSDK_StorageMgr::reset_instance();
    CorvaneSDK_MonoMgr::reset_instance();
    CorvaneSDK_PoolMgr::reset_instance();
    CorvaneSDKTimer::reset_instance();
    CorvaneSDK_CoinData::reset_statics();
    CorvaneSDK_GlobalValue::reset_statics();
    CorvaneSDKManager::reset_statics();
    G1_Tavoro_Global::reset_statics();
    G1_Tavoro_i18nMgr::reset_statics();
  }
};

class DialogTest : public ::testing::Test, private FreshStatics {
 protected:
  static constexpr const char* kEffects[] = {"btn",     "reward",  "tips",     "hint",
                                             "shuffle", "dongjie", "dropboom", "boom_1"};

  DialogTest() {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    eng::Device::instance().set_language_override("ChineseSimplified");
    G1_Tavoro_Global::init();
    register_sdk_ui_types();
    register_game_ui_types();
    register_dialog_types();
    canvas = h.world().create_root("Canvas");
    canvas->add_component<eng::Canvas>();
    CorvaneSDK_AudioMgr::AudioTable table;
    for (const char* name : kEffects)
      table.emplace_back(name, CorvaneSDK_musInfo(1.0f, false, false, 0.0f));
    CorvaneSDK_AudioMgr::GetInstance().Init(table, false, false, false);
    CorvaneSDK_EventCenter::GetInstance().AddEventListener<bool>(
        "auto_hide_partic", [this](bool closed) { autoHidePartic.push_back(closed); });
    auto& sdk = CorvaneSDKManager::GetInstance();
    platform = h.world().create_root("platformSdk")->add_component<RecordingSdk>();
    sdk.sdk = platform;
    // Ended sources go on the next frame: note them before that.
    h.world().listen(eng::FramePhase::LateUpdate, [this](float) { note_sounds(); });
  }

  void note_sounds() {
    for (const auto& p : CorvaneSDK_AudioMgr::GetInstance().audioList)
      if (p.source && seenSources.insert(p.source->instance_id()).second) started.push_back(p.name);
  }

  // Names of the sounds started so far, in order.
  std::vector<std::string> sounds() {
    note_sounds();
    return started;
  }
  int sound_count(std::string_view name) {
    auto all = sounds();
    return static_cast<int>(std::ranges::count(all, name));
  }
  // Analytics events sent so far, in order.
  const std::vector<std::string>& events() const { return platform->events; }
  bool logged(eng::log::Level level, std::string_view text) const {
    auto lines = h.logged(level);
    return std::ranges::any_of(
        lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }
  // Texts of the toasts shown so far, in the order shown.
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : CorvaneSDK_ShowToastMgr::GetInstance().toastPool)
      if (toast && toast->active_self())
        if (auto* base = toast->get_component<CorvaneSDK_ShowToastBase>(); base && base->txt)
          texts.push_back(base->txt->text);
    return texts;
  }
  // Opens a game dialog by name as the game does, fill playing the opener's part, and runs
  // the frame its template loads in; the dialog's node.
  eng::Node* open(std::string_view name, const std::function<void(eng::Node*)>& fill = {}) {
    eng::Node* opened = nullptr;
    G1_Tavoro_Global::showUiPrefab(name, true, [&opened, &fill](eng::Node* dia) {
      opened = dia;
      if (fill) fill(dia);
    });
    h.step();
    EXPECT_NE(opened, nullptr) << name;
    return opened;
  }

  std::vector<bool> autoHidePartic;
  std::set<int> seenSources;
  std::vector<std::string> started;
  // Last, so that the world and its callbacks go before the fields they write.
  eng::testing::Harness h;
  eng::Node* canvas = nullptr;
  RecordingSdk* platform = nullptr;
};

}  // namespace dialog_test
