// The update hub: its three listener lists and routines hosted across scene changes.
#include "src/sdk/runtime/mono_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

// Checks the hub that calls listeners on each frame, on fixed steps and after updates, and that
// hosts routines. The tests step the world by chosen frame lengths, then compare how often and in
// which order things ran.
class MonoMgrTest : public sdk_test::SdkTest {};

// Records its own update, to see where the hub's lists run relative to components.
struct Probe : eng::Component {
  // Has to be set before the first step, since update() uses it unchecked.
  std::vector<std::string>* calls = nullptr;
  void update(float) override { calls->push_back("component"); }
};

TEST_F(MonoMgrTest, ListsRunPerFrameAtFixedStepsAndAfterUpdates) {
  auto& hub = CorvaneSDK_MonoMgr::GetInstance();
  std::vector<std::string> calls;
  // The late listener is added first on purpose, so its last place in the result cannot come from
  // the order of registration.
  hub.add_late_update_listener([&] { calls.push_back("late"); });
  hub.add_update_listener([&] { calls.push_back("update"); });
  hub.add_fixed_update_listener([&] { calls.push_back("fixed"); });
  world.create_root("probe")->add_component<Probe>()->calls = &calls;

  world.set_fixed_delta_time(0.02f);
  // 0.045 s holds two whole steps of 0.02 s, with 0.005 s left over. Two fixed calls, one update,
  // one component and one late call make the five entries.
  world.step(0.045f);  // two fixed steps
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixed"), 2);
  EXPECT_EQ(calls.back(), "late");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "update"), 1);
}

TEST_F(MonoMgrTest, RemovedListenerStopsAndTheOthersStay) {
  auto& hub = CorvaneSDK_MonoMgr::GetInstance();
  int a = 0, b = 0;
  // Kept in a variable because removal finds a listener by its identity.
  EventAction<> countA = [&] { ++a; };
  hub.add_update_listener(countA);
  hub.add_update_listener([&] { ++b; });
  run({0.1f});
  hub.remove_update_listener(countA);
  run({0.1f});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

eng::Routine count_frames(int& frames) {
  // Never finishes by itself, so only stop_routine ends it. The counter is held by reference and
  // must outlive the routine.
  for (;;) {
    co_await eng::next_frame();
    ++frames;
  }
}

TEST_F(MonoMgrTest, RoutinesKeepRunningAcrossSceneChangesUntilStopped) {
  int frames = 0;
  auto& hub = CorvaneSDK_MonoMgr::GetInstance();
  eng::RoutineId id = hub.start_routine(count_frames(frames));
  run({0.1f});
  world.replace_scene("next", {});
  run({0.1f, 0.1f});
  EXPECT_EQ(frames, 3);
  EXPECT_NE(world.find("MonoController"), nullptr);
  hub.stop_routine(id);
  run({0.1f});
  EXPECT_EQ(frames, 3);
}

}  // namespace
