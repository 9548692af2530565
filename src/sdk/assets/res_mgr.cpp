/*
 * Builds a resource path as folder, slash, name; the name is not checked or changed.
 */
#include "src/sdk/assets/res_mgr.h"

#include "src/sdk/runtime/global_value.h"

std::string CorvaneSDK_ResMgr::path_of(std::string_view name, bool isSDKForder) {
  std::string folder = isSDKForder ? std::string(CorvaneSDK_GlobalValue::SdkForderName)
                                   : std::string(CorvaneSDK_GlobalValue::GameName);
  return folder + "/" + std::string(name);
}
