// CorvaneSDK_PoolMgr: pools of scene objects by resource name (below the game's folder).
// The first object fetched for a name is loaded from that resource and handed out; the
// pool made for the name builds its later copies from the same resource.
//
//   eng::Node* coin = CorvaneSDK_PoolMgr::GetInstance().GetObj("prefab/other/gold");
//   ...
//   CorvaneSDK_PoolMgr::GetInstance().PushObj("prefab/other/gold", coin);
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/sdk/assets/pool_data.h"
#include "src/sdk/runtime/base_manager.h"

class CorvaneSDK_PoolMgr : public CorvaneSDK_BaseManager<CorvaneSDK_PoolMgr> {
 public:
  using CallBack = std::function<void(eng::Node*)>;

  // Calls callBack with an object of the pool of `name`: at once when the pool exists,
  // else once the resource has loaded (a missing one logs a warning and never calls back).
  void GetObj(const std::string& name, CallBack callBack);
  // An object of the pool of `name`, loading the resource at once when there is no pool;
  // nullptr when it is missing.
  eng::Node* GetObj(const std::string& name);
  // Returns obj to the pool of `name`, making the pool when there is none (obj then stays
  // as it is, not idle).
  void PushObj(const std::string& name, eng::Node* obj);
  // Forgets every pool and the "Pool" object; no object is destroyed.
  void Clear();

 private:
  // A freshly loaded object: named after the last part of `name`, its pool made if needed.
  eng::Node* adopt_loaded(const std::string& name, eng::Node* obj);

  std::map<std::string, CorvaneSDK_PoolData, std::less<>> poolDic;
  eng::Ref<eng::Node> poolObj;
};
