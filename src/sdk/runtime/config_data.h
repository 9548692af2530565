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

#include "engine/core/run.h"

struct CorvaneSDK_ConfigData {
  // The game's id on the studio's server (sent as "umid"); the loading screen may replace
  // it. A reference to the held value, read from the build settings on first use.
  static std::string& getOnlineDataId();
  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    bool umidIsBaseNormal = true;
    std::string openid_uuid{};
    std::int32_t corvane_AgeAppropriate = -1;
    bool isVertical = true;
    bool isCreatorSDKCamera = true;
    std::optional<std::string> onlineDataId{};
  };

  // Strip "qgame_" from the online-data id at start-up.
  static inline bool& umidIsBaseNormal = eng::RunFields<Fields>::get().umidIsBaseNormal;
  // Copy of the device identifier.
  static inline std::string& openid_uuid = eng::RunFields<Fields>::get().openid_uuid;
  // Age-rating badge switch, set at start-up; -1 and 100 switch the badge off.
  static inline std::int32_t& corvane_AgeAppropriate =
      eng::RunFields<Fields>::get().corvane_AgeAppropriate;
  // Portrait layout of the SDK's canvas.
  static inline bool& isVertical = eng::RunFields<Fields>::get().isVertical;
  // The SDK's canvas gets its own camera.
  static inline bool& isCreatorSDKCamera = eng::RunFields<Fields>::get().isCreatorSDKCamera;

  // The studio's server host from the build settings; empty when there is none.
  static std::string studioHost();

 private:
  static inline std::optional<std::string>& onlineDataId =
      eng::RunFields<Fields>::get().onlineDataId;
};
