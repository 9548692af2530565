// CorvaneSDK_GlobalEventValue: the names of the settings events (all without argument).
#pragma once

#include <string_view>

struct CorvaneSDK_GlobalEventValue {
  static constexpr std::string_view musTogChange = "musTogChange";
  static constexpr std::string_view soundTogChange = "soundTogChange";
  static constexpr std::string_view vibrateTogChange = "vibrateTogChange";
  static constexpr std::string_view audioVolChange = "audioVolChange";
};
