/*
 * Keeps idle objects in one list, oldest first: taking one searches from the front, giving one
 * back appends at the end.
 */
#include "src/sdk/assets/pool_data.h"

#include <algorithm>

void CorvaneSDK_PoolData::Create(int count) {
  for (int i = 0; i < count; ++i) {
    if (eng::Node* copy = prefab.instantiate()) poolList.emplace_back(copy);
  }
}

eng::Node* CorvaneSDK_PoolData::GetObj() {
  // Objects destroyed meanwhile (with their scene, say) are dropped on the way.
  auto alive = std::find_if(poolList.begin(), poolList.end(),
                            [](const eng::Ref<eng::Node>& o) { return o && !o->destroying(); });
  eng::Node* obj = alive == poolList.end() ? prefab.instantiate() : alive->get();
  // For dead, dead, live, idle this erases the first three, so the object handed out is no longer
  // listed.
  poolList.erase(poolList.begin(), alive == poolList.end() ? alive : alive + 1);
  if (obj) obj->set_active(true);
  return obj;
}

void CorvaneSDK_PoolData::PushObj(eng::Node* obj) {
  if (!obj) return;
  obj->set_active(false);
  poolList.emplace_back(obj);
}
