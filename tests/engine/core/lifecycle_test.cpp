/*
 * Has a probe component write each lifecycle call into one shared list, then compares the list
 * after building, switching, stepping and destroying nodes. Attaching a component to an active
 * node wakes and enables it at once; start and the updates wait for a step, and destruction takes
 * effect at the end of one. The expected lists are exact, so an extra call fails as surely as a
 * missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Outlives every world here, and is cleared before each test because probes that go with their
// world may still add to it.
std::vector<std::string> calls;

// Records every lifecycle call with its node's name.
class Probe : public eng::Component {
 public:
  bool throw_in_update = false;

 protected:
  void record(const char* what) { calls.push_back(node()->name() + "." + what); }
  void awake() override { record("awake"); }
  void on_enable() override { record("enable"); }
  void start() override { record("start"); }
  void update(float) override {
    record("update");
    // Thrown after the call is recorded, so the list shows that the update was reached.
    if (throw_in_update) throw std::runtime_error("boom");
  }
  void late_update(float) override { record("late"); }
  void on_disable() override { record("disable"); }
  void on_destroy() override { record("destroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  eng::World world;
};

TEST_F(LifecycleTest, RunsAwakeEnableStartThenUpdatesInOrder) {
  eng::Node* a = world.create_root("a");
  a->add_component<Probe>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable"}));
  world.step(0.016f);
  world.step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late",
                                             "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DetachedTreeWakesOnlyWhenAttached) {
  auto tree = std::make_unique<eng::Node>("t");
  tree->add_child("c")->add_component<Probe>();
  EXPECT_TRUE(calls.empty());
  // The world takes ownership of the tree, and the wake-up reaches the component on the child, not
  // just the root.
  world.add_root(std::move(tree));
  EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable"}));
}

TEST_F(LifecycleTest, EffectiveActiveFlagDrivesEnableAndDisable) {
  eng::Node* parent = world.create_root("p");
  eng::Node* child = parent->add_child("c");
  // Switched off before the probe is added, so even awake is held back until the parent is first
  // activated.
  parent->set_active(false);
  child->add_component<Probe>();
  EXPECT_TRUE(calls.empty()) << "an inactive parent keeps the child asleep";
  world.step(0.016f);
  EXPECT_TRUE(calls.empty()) << "no start or update while inactive";

  parent->set_active(true);
  world.step(0.016f);
  child->set_active(false);
  parent->set_active(false);  // already inactive below: nothing more
  parent->set_active(true);
  // The child's own flag was off while the parent went off and on, so only this call enables it.
  // Awake and start are not repeated, and with no step after it there is no update.
  child->set_active(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable", "c.start", "c.update", "c.late",
                                             "c.disable", "c.enable"}));
  EXPECT_TRUE(child->active_in_hierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  eng::Node* root = world.create_root("r");
  eng::Node* child = root->add_child("c");
  child->add_component<Probe>();
  // These references turn false when their objects go, so they can be asked after the destruction,
  // unlike the raw pointers.
  eng::Ref<eng::Node> ref = child;
  eng::Ref<Probe> probe = child->get_component<Probe>();
  world.step(0.016f);
  calls.clear();

  child->destroy();
  child->destroy();  // twice is harmless
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(root->child_count(), 1u);
  // One step both skips the marked node's updates and removes it, with disable before destroy.
  world.step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_EQ(root->child_count(), 0u);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.disable", "c.destroy"}))
      << "a node marked for destruction gets no more updates";
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsNode) {
  eng::Node* n = world.create_root("n");
  auto* p = n->add_component<Probe>();
  eng::Ref<Probe> ref = p;
  p->destroy();
  // A component's removal waits for the frame as a node's does.
  world.step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(n->components().empty());
}

TEST_F(LifecycleTest, AnExceptionIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> errors;
  // Only errors are kept, so other log lines do not disturb the count below.
  eng::log::set_sink([&](eng::log::Level level, std::string_view line) {
    if (level == eng::log::Level::Error) errors.emplace_back(line);
  });
  world.create_root("bad")->add_component<Probe>()->throw_in_update = true;
  world.create_root("good")->add_component<Probe>();
  world.step(0.016f);
  // Comes before the assertion, which returns from the test when it fails and would leave a sink
  // pointing at a dead local.
  eng::log::set_sink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  // The message names the node as well as the exception, so the failing component can be found.
  EXPECT_NE(errors[0].find("bad"), std::string::npos);
  // The late update follows the phase that threw, so the rest of the frame ran, for the other node
  // too.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "good.late"), calls.end());
}

TEST_F(LifecycleTest, SceneChangeKeepsMarkedRootsOnly) {
  eng::Node* kept = world.create_root("kept");
  kept->set_keep_across_scenes(true);
  // A reference, as this node is expected to go, while kept stays a raw pointer because the very
  // same node must survive.
  eng::Ref<eng::Node> old = world.create_root("old");
  std::vector<std::unique_ptr<eng::Node>> next;
  next.push_back(std::make_unique<eng::Node>("Canvas"));
  world.replace_scene("next", std::move(next));
  // The old root has until the end of this frame to go; its removal is not expected at once.
  world.step(0.016f);
  EXPECT_FALSE(old);
  EXPECT_EQ(world.find("kept"), kept);
  EXPECT_NE(world.find("Canvas"), nullptr);
  EXPECT_EQ(world.scene_name(), "next");
}

}  // namespace
