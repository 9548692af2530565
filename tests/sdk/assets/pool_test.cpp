// Object pools: reuse, destroyed idle objects, the pool manager's first object.
#include "src/sdk/assets/pool_data.h"

#include <gtest/gtest.h>

#include "src/sdk/assets/pool_mgr.h"
#include "tests/sdk/harness_fixture.h"

namespace {

// The first three tests drive a pool directly; the last two go through the manager, which keeps
// pools by resource path.
class PoolTest : public sdk_test::HarnessTest {};

TEST_F(PoolTest, ReturnedObjectsAreReusedInOrder) {
  CorvaneSDK_PoolData pool(Prefab("SdkTest/prefab/item"));
  eng::Node* a = pool.GetObj();
  eng::Node* b = pool.GetObj();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Pushed as b, a and handed out as b, a: the pool is first in, first out. A stack would return a
  // first and fail below.
  pool.PushObj(b);
  pool.PushObj(a);
  EXPECT_FALSE(a->active_self());
  eng::Node* again = pool.GetObj();
  EXPECT_EQ(again, b);
  EXPECT_TRUE(b->active_self());
  EXPECT_EQ(pool.GetObj(), a);
}

TEST_F(PoolTest, DestroyedIdleObjectsAreSkipped) {
  CorvaneSDK_PoolData pool(Prefab("SdkTest/prefab/item"));
  // Both objects are made ahead and wait idle as roots of the world, so they are included in the
  // count taken next.
  pool.Create(2);
  size_t roots = h.world().roots().size();
  for (auto& root : h.world().roots())
    if (root->name() == "item") root->destroy();
  // destroy() takes effect later; the flush removes the nodes now, while the pool has yet to learn
  // that its idle objects are gone.
  h.world().flush_destroyed();
  eng::Node* fresh = pool.GetObj();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->active_self());
  // The two destroyed objects are gone and one fresh copy was added. With 5 roots before, 4
  // remain.
  EXPECT_EQ(h.world().roots().size(), roots - 2 + 1);
}

TEST_F(PoolTest, ABrokenTemplateGivesNone) {
  CorvaneSDK_PoolData pool{Prefab("SdkTest/prefab/none")};
  EXPECT_EQ(pool.GetObj(), nullptr);
}

TEST_F(PoolTest, ManagerHandsOutTheFirstObjectAndCopiesTheResourceLater) {
  auto& pools = CorvaneSDK_PoolMgr::GetInstance();
  eng::Node* first = pools.GetObj("prefab/item");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->active_self());
  EXPECT_NE(h.find("Pool"), nullptr);

  // The first object is not idle: the next one is a new copy.
  eng::Node* second = pools.GetObj("prefab/item");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  // Returning first makes it the one idle object, so the next fetch hands it out again rather than
  // making a third.
  pools.PushObj("prefab/item", first);
  EXPECT_FALSE(first->active_self());
  EXPECT_EQ(pools.GetObj("prefab/item"), first);
  EXPECT_EQ(pools.GetObj("prefab/none"), nullptr);
}

TEST_F(PoolTest, OverlappingAsyncFetchesNeverShareAnObject) {
  auto& pools = CorvaneSDK_PoolMgr::GetInstance();
  std::vector<eng::Node*> got;
  // Both fetches are pending before either is answered. If the second were given the object of the
  // first, two callers would move the same node.
  pools.GetObj("prefab/item", [&](eng::Node* o) { got.push_back(o); });
  pools.GetObj("prefab/item", [&](eng::Node* o) { got.push_back(o); });
  h.step();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0], got[1]);
  EXPECT_EQ(got[0]->name(), "item");
  // A synchronous fetch afterwards must not get either object, since neither was pushed back.
  eng::Node* third = pools.GetObj("prefab/item");
  EXPECT_NE(third, got[0]);
  EXPECT_NE(third, got[1]);
}

}  // namespace
