/*
 * Compares channel names exactly, case included; the overload without arguments looks up the
 * running build's channel on each call.
 */
#include "src/sdk/platform/channel_rules.h"

#include "src/sdk/platform/sdk_manager.h"

namespace channel_rules {

bool showsNativeSpots(std::string_view channel) {
  return channel == "g233" || channel == "mintegral";
}

bool showsNativeSpots() {
  return showsNativeSpots(CorvaneSDKManager::GetInstance().platformString);
}

}  // namespace channel_rules
