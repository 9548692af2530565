#include "src/sdk/assets/pool_mgr.h"

#include "engine/core/world.h"
#include "src/sdk/assets/res_mgr.h"

void CorvaneSDK_PoolMgr::GetObj(const std::string& name, CallBack callBack) {
  if (auto it = poolDic.find(name); it != poolDic.end()) {
    callBack(it->second.GetObj());
    return;
  }
  CorvaneSDK_ResMgr::GetInstance().LoadAsync<eng::Node>(
      name, [name, callBack = std::move(callBack)](eng::Node* obj) {
        callBack(GetInstance().adopt_loaded(name, obj));
      });
}

eng::Node* CorvaneSDK_PoolMgr::GetObj(const std::string& name) {
  if (auto it = poolDic.find(name); it != poolDic.end()) return it->second.GetObj();
  return adopt_loaded(name, CorvaneSDK_ResMgr::GetInstance().Load<eng::Node>(name));
}

void CorvaneSDK_PoolMgr::PushObj(const std::string& name, eng::Node* obj) {
  if (!poolObj) poolObj = eng::world().create_root("Pool");
  auto [it, created] = poolDic.try_emplace(name, Prefab(CorvaneSDK_ResMgr::path_of(name, false)));
  if (!created) it->second.PushObj(obj);
}

void CorvaneSDK_PoolMgr::Clear() {
  poolDic.clear();
  poolObj.reset();
}

eng::Node* CorvaneSDK_PoolMgr::adopt_loaded(const std::string& name, eng::Node* obj) {
  if (!obj) return nullptr;
  obj->set_name(name.substr(name.rfind('/') + 1));
  // Two loads of one name may overlap: the later one must not park the object it hands out
  // as idle, so only a name without a pool registers its object.
  if (!poolDic.contains(name)) PushObj(name, obj);
  return obj;
}
