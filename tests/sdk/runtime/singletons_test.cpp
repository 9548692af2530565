// The four singleton bases.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "src/sdk/runtime/base_manager.h"
#include "src/sdk/runtime/singleton_auto_mono.h"
#include "src/sdk/runtime/singleton_mono.h"
#include "src/sdk/runtime/singleton_mono_add_to_dont_canvas.h"
#include "tests/sdk/sdk_fixture.h"

// Global, like the SDK's own classes, so the object takes the plain class name.
struct SingletonTestAutoMgr : CorvaneSDK_SingletonAutoMono<SingletonTestAutoMgr> {};

namespace {

using AutoMgr = SingletonTestAutoMgr;

// Needs no node or component; value only serves to show whether two runs share an object.
struct Counter : CorvaneSDK_BaseManager<Counter> {
  int value = 0;
};
// These three cover the bases that live on nodes. FakeCanvas owns the object that OnCanvas is
// placed on, and Placed has to be added to a node by hand.
struct FakeCanvas : CorvaneSDK_SingletonAutoMono<FakeCanvas> {};
struct OnCanvas : CorvaneSDK_SingletonMonoAddToDontCanvas<OnCanvas, FakeCanvas> {};
struct Placed : CorvaneSDK_SingletonMono<Placed> {};

using SingletonTest = sdk_test::SdkTest;

// Builds its own Run and World instead of using the fixture, because the first pair has to end at
// the inner brace before the second begins.
TEST(SingletonRunTest, EachRunHasItsOwnInstances) {
  {
    eng::Run run;
    eng::World world;
    world.make_current();
    Counter::GetInstance().value = 5;
    EXPECT_EQ(&Counter::GetInstance(), &Counter::GetInstance());
    EXPECT_EQ(Counter::GetInstance().value, 5);
    AutoMgr::GetInstance();
    EXPECT_NE(AutoMgr::existing(), nullptr);
  }
  eng::Run run;
  eng::World world;
  world.make_current();
  EXPECT_EQ(Counter::GetInstance().value, 0);
  // existing() only looks. GetInstance() would create a new object here and hide whether the old
  // one was gone.
  EXPECT_EQ(AutoMgr::existing(), nullptr) << "the last run's object went with its world";
}

TEST_F(SingletonTest, AutoMonoMakesAKeptObjectAndRemakesItOnceDestroyed) {
  AutoMgr& first = AutoMgr::GetInstance();
  EXPECT_EQ(&AutoMgr::GetInstance(), &first);
  eng::Node* node = first.node();
  EXPECT_EQ(node->name(), "SingletonTestAutoMgr");
  EXPECT_TRUE(node->keep_across_scenes());

  world.replace_scene("next", {});
  run({0.1f});
  EXPECT_EQ(&AutoMgr::GetInstance(), &first);

  node->destroy();
  // destroy() is completed by this flush, so the instance is asked for again only once the old
  // object has really gone.
  world.flush_destroyed();
  AutoMgr& second = AutoMgr::GetInstance();
  EXPECT_TRUE(second.node()->keep_across_scenes());
  // One root means that the new object replaced the old one and did not join it.
  EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(SingletonTest, AddToDontCanvasLivesOnTheCanvasObject) {
  OnCanvas& made = OnCanvas::GetInstance();
  EXPECT_EQ(made.node(), FakeCanvas::GetInstance().node());
  EXPECT_EQ(&OnCanvas::GetInstance(), &made);

  // A component already on the canvas is taken, not duplicated.
  made.destroy();
  world.flush_destroyed();
  // Added by hand before GetInstance() is called, so the lookup has to find this component; the
  // count below would be 2 if it had made another.
  auto* existing = FakeCanvas::GetInstance().node()->add_component<OnCanvas>();
  EXPECT_EQ(&OnCanvas::GetInstance(), existing);
  EXPECT_EQ(FakeCanvas::GetInstance().node()->get_components_in_children<OnCanvas>().size(), 1u);
}

TEST_F(SingletonTest, SingletonMonoIsKnownOnlyOnceStarted) {
  Placed* placed = world.create_root("scene object")->add_component<Placed>();
  // This base returns a pointer, because it creates nothing and there may be no instance yet.
  // Adding the component is not enough: it registers when it starts, which happens in the first
  // frame.
  EXPECT_EQ(Placed::GetInstance(), nullptr);
  run({0.1f});
  EXPECT_EQ(Placed::GetInstance(), placed);
  placed->node()->destroy();
  world.flush_destroyed();
  EXPECT_EQ(Placed::GetInstance(), nullptr);
}

}  // namespace
