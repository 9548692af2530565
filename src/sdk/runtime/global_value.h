// CorvaneSDK_GlobalValue: the SDK's process-wide values. GameName is the prefix of stored
// keys and the game's resource folder; SDK start-up sets it. The five keys are stored
// without the prefix. The switches come from the native component at start-up. Main
// thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/run.h"
#include "src/sdk/runtime/coin_ani_node_type.h"
#include "src/sdk/runtime/event_action.h"

struct CorvaneSDK_GlobalValue {
  static constexpr std::string_view sdkVersion = "2023/3/27-1";
  static constexpr std::string_view kDefaultGameName = "YouGameName";
  static constexpr std::string_view kDefaultBgMus = "bg";

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::string GameName{kDefaultGameName};
    std::string bgMus{kDefaultBgMus};
    CorvaneSDK_CoinAniNodeType CoinType = CorvaneSDK_CoinAniNodeType::Spread;
    bool isAudit = true;
    bool isOpenVedio = true;
    bool isTestVideo = false;
    bool gameTestMode = false;
    std::vector<EventAction<bool>> GameTestModeEvent{};
  };

  static inline std::string& GameName = eng::RunFields<Fields>::get().GameName;
  static constexpr std::string_view SdkForderName = "CorvaneSDK";
  // Name of the background-music clip.
  static inline std::string& bgMus = eng::RunFields<Fields>::get().bgMus;

  static constexpr std::string_view MusicSwitch = "Key_BgMusic";
  static constexpr std::string_view SoundSwitch = "Key_Sound";
  static constexpr std::string_view VibrateSwitch = "Key_Vibrate";
  static constexpr std::string_view AudioVolControl = "Key_AudioVol";
  static constexpr std::string_view Key_Gold = "Key_Gold";

  // Style of the SDK's coin animation.
  static inline CorvaneSDK_CoinAniNodeType& CoinType = eng::RunFields<Fields>::get().CoinType;
  // Review mode.
  static inline bool& isAudit = eng::RunFields<Fields>::get().isAudit;
  // Rewarded videos are available; a failed native video request turns them off.
  static inline bool& isOpenVedio = eng::RunFields<Fields>::get().isOpenVedio;
  // Every rewarded video succeeds at once without being shown (debug panel only).
  static inline bool& isTestVideo = eng::RunFields<Fields>::get().isTestVideo;

  // Test mode; setting it tells every listener the new value, in registration order.
  static bool GameTestMode() { return gameTestMode; }
  static void GameTestMode(bool value);
  // Adds a listener unless it is already there.
  static void GameTestModeAddEvent(const EventAction<bool>& addEvent);
  // Removes a listener when it is there.
  static void GameTestModeRemoveEvent(const EventAction<bool>& cutEvent);

 private:
  static inline bool& gameTestMode = eng::RunFields<Fields>::get().gameTestMode;
  static inline std::vector<EventAction<bool>>& GameTestModeEvent =
      eng::RunFields<Fields>::get().GameTestModeEvent;
};
