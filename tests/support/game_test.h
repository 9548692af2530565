// GameTest: the shared base of the game's tests. Its harness owns a fresh run (eng::Run),
// so every test starts from the process-wide state of a newly started program; nothing is
// reset by hand. It also holds what the tests read afterwards: the log, the dialogs the
// game asked for, the sounds started, the toasts shown, and a recording platform standing
// in for the SDK's native side.
//
//   class StoreTest : public tavoro_test::GameTest {
//    protected:
//     StoreTest() { useGame(); installPlatform(); useSounds({"btn", "reward"}); }
//   };
//
// Sections: platform | fixture (set-up, what happened)
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/platform/sdk_base.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/show_toast_base.h"
#include "src/sdk/ui/show_toast_mgr.h"

namespace tavoro_test {

// --- platform ---

// The SDK's platform component without native services: records the analytics events
// and the end-of-level interstitials, answers the header and channel the test sets, and
// ends each rewarded video as told (or holds it until the test ends it).
class RecordingPlatform : public CorvaneSDKBase {
 public:
  enum class Videos { Watched, Skipped, Held };

  void CustomEventDot(std::string_view key) override {
    CorvaneSDKBase::CustomEventDot(key);
    events.emplace_back(key);
  }
  void showSpotByFinish(std::int32_t level, eng::Node* /*nd*/) override {
    finishSpots.push_back(level);
  }
  void showRewardVideo(Callback success, Callback fail) override {
    if (videos == Videos::Held) {
      watched_ = std::move(success);
      unwatched_ = std::move(fail);
      return;
    }
    Callback& end = videos == Videos::Watched ? success : fail;
    if (end) end();
  }
  std::string getHeader() override { return header; }
  std::string getPlatformString() override { return channel; }

  // Ends the held video asked for last; false when none waits.
  bool endVideo(bool watched) {
    Callback end = std::exchange(watched ? watched_ : unwatched_, {});
    (watched ? unwatched_ : watched_) = {};
    if (!end) return false;
    end();
    return true;
  }
  // How often an analytics event was sent.
  int count(std::string_view event) const {
    return static_cast<int>(std::ranges::count(events, event));
  }

  Videos videos = Videos::Watched;
  std::vector<std::string> events;
  std::vector<std::int32_t> finishSpots;  // levels of the end-of-level interstitials
  std::string header;
  std::string channel = "base";

 private:
  Callback watched_, unwatched_;
};

// --- fixture ---

class GameTest : public ::testing::Test {
 protected:
  // Boots over an assets folder ("": the source tree's assets/).
  explicit GameTest(std::string assets_dir = "") : h(std::move(assets_dir)) {}

  // --- set-up ---
  // The game's name (stored keys, resource folder) and the system language.
  void useGame(std::string_view language = "ChineseSimplified") {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    eng::Device::instance().set_language_override(std::string(language));
  }
  // A recording platform on a root kept across scenes, as the facade's platform.
  RecordingPlatform& installPlatform() {
    eng::Node* holder = h.world().create_root("recordingPlatform");
    holder->set_keep_across_scenes(true);
    platform = holder->add_component<RecordingPlatform>();
    CorvaneSDKManager::GetInstance().sdk = platform;
    return *platform;
  }
  // These clips (effects) in the audio table, and every sound started from now on noted.
  void useSounds(std::initializer_list<const char*> clips) {
    CorvaneSDK_AudioMgr::AudioTable table;
    for (const char* name : clips) table.emplace_back(name, CorvaneSDK_musInfo(false, false));
    useSounds(std::move(table));
  }
  void useSounds(CorvaneSDK_AudioMgr::AudioTable table) {
    CorvaneSDK_AudioMgr::GetInstance().Init(std::move(table), false, false, false);
    recordSounds();
  }
  // Every sound started from now on noted, with the audio table the game sets up.
  void recordSounds() {
    if (noting_) return;
    noting_ = true;
    h.world().listen(eng::FramePhase::LateUpdate, [this](float) { noteSounds(); });
  }
  // A root "Canvas" with a canvas, as the game's scenes have.
  eng::Node* addCanvas() {
    eng::Node* canvas = h.world().create_root("Canvas");
    canvas->add_component<eng::Canvas>();
    return canvas;
  }
  CorvaneSDK_StorageMgr& storage() { return CorvaneSDK_StorageMgr::GetInstance(); }

  // --- what happened ---
  // Lines logged at this level that contain the text.
  int loggedCount(eng::log::Level level, std::string_view text) const {
    auto lines = h.logged(level);
    return static_cast<int>(std::ranges::count_if(
        lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
  }
  // Lines logged at any level that contain the text.
  int loggedCount(std::string_view text) const {
    int count = 0;
    for (auto level : {eng::log::Level::Info, eng::log::Level::Warning, eng::log::Level::Error})
      count += loggedCount(level, text);
    return count;
  }
  bool logged(eng::log::Level level, std::string_view text) const {
    return loggedCount(level, text) > 0;
  }
  bool logged(std::string_view text) const { return loggedCount(text) > 0; }
  // How often the game asked for the dialog (or piece) of that name by its template.
  int askedFor(std::string_view dialog) const {
    std::string suffix = "/prefab/" + std::string(dialog);
    return static_cast<int>(std::ranges::count_if(
        h.asked_templates(), [&](const std::string& path) { return path.ends_with(suffix); }));
  }
  // Names of the sounds started so far (useSounds), in order.
  const std::vector<std::string>& sounds() {
    noteSounds();
    return started_;
  }
  // How often a clip started so far.
  int played(std::string_view clip) { return static_cast<int>(std::ranges::count(sounds(), clip)); }
  // Texts of the toasts on screen, in the order shown.
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : CorvaneSDK_ShowToastMgr::GetInstance().toastPool)
      if (toast && toast->active_self())
        if (auto* base = toast->get_component<CorvaneSDK_ShowToastBase>(); base && base->txt)
          texts.push_back(base->txt->text);
    return texts;
  }

 private:
  void noteSounds() {
    CorvaneSDK_AudioMgr* audio = CorvaneSDK_AudioMgr::existing();
    if (!noting_ || !audio) return;
    for (const auto& playing : audio->audioList)
      if (playing.source && seen_.insert(playing.source->instance_id()).second)
        started_.push_back(playing.name);
  }

  // Before the harness, so that the world's listeners go before what they write.
  std::set<int> seen_;
  std::vector<std::string> started_;
  bool noting_ = false;

 protected:
  eng::testing::Harness h;
  RecordingPlatform* platform = nullptr;
};

}  // namespace tavoro_test
