// CorvaneSDK_PoolData: a pool of like scene objects made from one template. Idle objects
// are inactive; taking one activates it, giving one back deactivates it.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/sdk/assets/prefab.h"

class CorvaneSDK_PoolData {
 public:
  // A pool of copies of `obj`, with no idle objects yet.
  explicit CorvaneSDK_PoolData(Prefab obj) : prefab(std::move(obj)) {}

  // Adds `count` new copies of the template to the idle objects (as active as the template).
  void Create(int count);
  // The first idle object that still exists, else a new copy; activated. nullptr when a copy
  // is needed and the template does not build (logged).
  eng::Node* GetObj();
  // Deactivates obj and makes it idle (null is ignored).
  void PushObj(eng::Node* obj);

 private:
  Prefab prefab;
  std::vector<eng::Ref<eng::Node>> poolList;
};
