/*
 * Reads build settings on demand: the id is cached in an optional on first use and handed out by
 * reference, so a value assigned through it stays, while the host is looked up on each call.
 */
#include "src/sdk/config_data.h"

#include "engine/core/config.h"

std::string& CorvaneSDK_ConfigData::getOnlineDataId() {
  if (!onlineDataId) onlineDataId = eng::config::value<std::string>("sdk.onlineDataId", "");
  return *onlineDataId;
}

std::string CorvaneSDK_ConfigData::studioHost() {
  return eng::config::value<std::string>("sdk.studioHost", "");
}

void CorvaneSDK_ConfigData::reset_statics() {
  onlineDataId.reset();
  umidIsBaseNormal = true;
  openid_uuid.clear();
  corvane_AgeAppropriate = -1;
  isVertical = true;
  isCreatorSDKCamera = true;
}
