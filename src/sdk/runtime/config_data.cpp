/*
 * Reads build settings: the id is held for the run once read, the host is looked up at each call.
 */
#include "src/sdk/runtime/config_data.h"

#include "engine/core/config.h"

std::string& CorvaneSDK_ConfigData::getOnlineDataId() {
  if (!onlineDataId) onlineDataId = eng::config::value<std::string>("sdk.onlineDataId", "");
  return *onlineDataId;
}

std::string CorvaneSDK_ConfigData::studioHost() {
  return eng::config::value<std::string>("sdk.studioHost", "");
}
