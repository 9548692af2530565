// CorvaneSDK_ConfigData: the SDK's settings of this build. The values that differ between
// builds come from the build settings (config/build.json, keys below "sdk."), read when
// first asked for, so they are taken after the settings have been loaded:
//   sdk.onlineDataId   the game's id on the studio's server (24 hexadecimal digits)
//   sdk.studioHost     the studio's server, "https://host/"; empty: no server requests
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct CorvaneSDK_ConfigData {
  // The game's id on the studio's server (sent as "umid"); the loading screen may replace
  // it. A reference to the held value, read from the build settings on first use.
  static std::string& getOnlineDataId();
  // Strip "qgame_" from the online-data id at start-up.
  static inline bool umidIsBaseNormal = true;
  // Copy of the device identifier.
  static inline std::string openid_uuid;
  // Age-rating badge switch, set at start-up; -1 and 100 switch the badge off.
  static inline std::int32_t corvane_AgeAppropriate = -1;
  // Portrait layout of the SDK's canvas.
  static inline bool isVertical = true;
  // The SDK's canvas gets its own camera.
  static inline bool isCreatorSDKCamera = true;

  // The studio's server host from the build settings; empty when there is none.
  static std::string studioHost();

  // Back to the values of a fresh process; the id is read again on next use (tests).
  static void reset_statics();

 private:
  static inline std::optional<std::string> onlineDataId;
};
