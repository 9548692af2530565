// CorvaneSDK_GlobalValue: the SDK's process-wide values. GameName is the prefix of stored
// keys and the game's resource folder; SDK start-up sets it. The five keys are stored
// without the prefix. Main thread only.
#pragma once

#include <string>
#include <string_view>

struct CorvaneSDK_GlobalValue {
  static constexpr std::string_view kDefaultGameName = "YouGameName";

  static inline std::string GameName{kDefaultGameName};
  static constexpr std::string_view SdkForderName = "CorvaneSDK";

  static constexpr std::string_view MusicSwitch = "Key_BgMusic";
  static constexpr std::string_view SoundSwitch = "Key_Sound";
  static constexpr std::string_view VibrateSwitch = "Key_Vibrate";
  static constexpr std::string_view AudioVolControl = "Key_AudioVol";
  static constexpr std::string_view Key_Gold = "Key_Gold";

  // Back to the values before SDK start-up (tests).
  static void reset_statics() { GameName = kDefaultGameName; }
};
