// The game's short ways in: the SDK manager and the storage manager of the current run, and
// showing or hiding an optional node (a template may leave a button out).
#pragma once

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/store/storage_mgr.h"

inline CorvaneSDKManager& sdk() { return CorvaneSDKManager::GetInstance(); }
inline CorvaneSDK_StorageMgr& storage() { return CorvaneSDK_StorageMgr::GetInstance(); }

// Sets the node's own active flag; nothing when the node is missing.
inline void setShown(eng::Node* node, bool shown) {
  if (node) node->set_active(shown);
}
inline void setShown(const eng::Ref<eng::Node>& node, bool shown) { setShown(node.get(), shown); }
