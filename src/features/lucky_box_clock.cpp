/*
 * Each call reads the stored seconds, applies the reduction, then the reset, so with both given
 * the result is 600.
 */
#include "src/features/lucky_box_clock.h"

#include "src/sdk/storage_mgr.h"

namespace lucky_box {

std::int32_t getLuckyBox(std::int32_t reduct, bool reset) {
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  std::int32_t left = storage.GetInt(kKey, -1, false);
  if (reduct > 0) {
    left -= reduct;
    storage.SetInt(kKey, left, false);
  }
  if (reset) {
    left = 600;
    storage.SetInt(kKey, left, false);
  }
  return left;
}

}  // namespace lucky_box
