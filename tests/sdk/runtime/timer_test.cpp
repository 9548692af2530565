// Timer rules as frame sequences: first firing, at most one firing per frame with the
// overshoot carried, bound objects, removal, timers made inside callbacks.
#include "src/sdk/runtime/timer.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

// Something done to the bound object (or the timer) just before a frame.
enum class Before {
  HideObj,
  ShowObj,
  // Both changes fall between two ticks, so the timer never meets the object while it is hidden.
  HideAndShowObj,
  // Clears the parent's flag only; the object's own flag stays set.
  HideParent,
  DestroyObj,
  RemoveTimer,
  ChangeScene
};

// One row of the table: the arguments for Forever, the frames to play, what happens before some of
// them and the frames expected to fire. A repeat of 0 or -1 means no end; a positive one is the
// total number of firings, the first included.
struct TimerCase {
  // Becomes part of the test's name, so it must be unique and hold only characters that GoogleTest
  // accepts there.
  std::string name;
  // time is the wait before the first firing and repeatRate the wait between later ones. With 1
  // and 60, a first frame of 1 s fires; 30 + 29 s fall one short, the next 1 s fires on frame 4,
  // and 60 s more fire on frame 5.
  float time, repeatRate;
  int repeat;
  bool bound;
  std::vector<float> frames;     // frame lengths, from the first tick after creation
  std::map<int, Before> before;  // frame number (1-based) -> what happens before it
  std::vector<int> firings;      // frame numbers at which the callback runs
};

// Lets GoogleTest print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const TimerCase& c) { return out << c.name; }

class TimerRules : public sdk_test::SdkTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerRules, FiresOnTheExpectedFrames) {
  const TimerCase& c = GetParam();
  // The timer component sits on a kept object so that it goes on ticking after ChangeScene, while
  // screen and obj belong to the scene that is replaced.
  eng::Node* kept = world.create_root("SDKCanvas");
  kept->set_keep_across_scenes(true);
  kept->add_component<CorvaneSDKTimer>();
  eng::Node* parent = world.create_root("screen");
  eng::Node* obj = parent->add_child("obj");

  int frame = 0;
  std::vector<int> firings;
  // The callback reads frame by reference, so it records the frame in which it runs and not the
  // one in which the timer was made.
  int id = CorvaneSDKTimer::Forever([&] { firings.push_back(frame); }, c.time, c.repeatRate,
                                    c.repeat, c.bound ? obj : nullptr);
  // Surplus time is carried, but one frame fires at most once. With a 1 s interval, a 5 s frame
  // fires and leaves 4 s. Each 0.25 s frame then adds its length and a firing takes 1 s: 3.25,
  // 2.5, 1.75, 1.0 and 0.25 s remain after frames 2 to 6, and frame 7 reaches only 0.5 s.
  for (float dt : c.frames) {
    ++frame;
    // The change is applied after the frame is counted and before the world steps, so the tick of
    // that same frame already meets it. The map allows one change per frame.
    auto it = c.before.find(frame);
    if (it != c.before.end()) {
      switch (it->second) {
        case Before::HideObj:
          obj->set_active(false);
          break;
        case Before::ShowObj:
          obj->set_active(true);
          break;
        case Before::HideAndShowObj:
          obj->set_active(false);
          obj->set_active(true);
          break;
        case Before::HideParent:
          parent->set_active(false);
          break;
        case Before::DestroyObj:
          obj->destroy();
          // Completes the destruction now, so that the coming tick finds the object gone.
          world.flush_destroyed();
          break;
        case Before::RemoveTimer:
          CorvaneSDKTimer::removeTimer(id);
          break;
        case Before::ChangeScene:
          world.replace_scene("next", {});
          break;
      }
    }
    world.step(dt);
  }
  EXPECT_EQ(firings, c.firings);
}

// 0.25 has an exact binary form, so two quarters add up to exactly 0.5 and no firing slips by a
// frame through rounding.
const std::vector<float> quarters(int n) { return std::vector<float>(n, 0.25f); }

// One frame sequence per line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Frames, TimerRules,
    ::testing::Values(
        // Once(t): time, time, 1.
        TimerCase{"OnceFiresWhenSummedTimeReachesDelay", 0.5f, 0.5f, 1, true, quarters(6), {}, {2}},
        TimerCase{"OnceAfterALongFrameFiresOnce", 0.5f, 0.5f, 1, false, {0.25f, 3.0f, 0.25f, 0.25f}, {}, {2}},
        TimerCase{"ZeroDelayFiresOnTheFirstTick", 0.0f, 0.0f, 1, false, quarters(3), {}, {1}},
        TimerCase{"CountdownEverySecond", 1.0f, 1.0f, -1, true, std::vector<float>(8, 0.5f), {}, {2, 4, 6, 8}},
        TimerCase{"FirstDelayThenLongInterval", 1.0f, 60.0f, -1, true, {1.0f, 30.0f, 29.0f, 1.0f, 60.0f}, {}, {1, 4, 5}},
        TimerCase{"RepeatThreeFiresExactlyThreeTimes", 0.5f, 0.25f, 3, false, quarters(8), {}, {2, 3, 4}},
        TimerCase{"RepeatZeroNeverEnds", 0.25f, 0.25f, 0, false, quarters(4), {}, {1, 2, 3, 4}},
        // 5 s frame: one firing, then the 4 s surplus drains one firing per frame.
        TimerCase{"LongFrameCarriesOvershoot", 1.0f, 1.0f, -1, false, {5.0f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {}, {1, 2, 3, 4, 5, 6}},
        TimerCase{"HiddenAtATickIsDroppedForGood", 0.5f, 0.5f, -1, true, quarters(8),
                  {{3, Before::HideObj}, {4, Before::ShowObj}}, {2}},
        TimerCase{"HiddenAndShownBetweenTicksSurvives", 0.5f, 0.5f, -1, true, quarters(8),
                  {{3, Before::HideAndShowObj}}, {2, 4, 6, 8}},
        TimerCase{"OnlyTheObjectsOwnFlagCounts", 0.5f, 0.5f, -1, true, quarters(4), {{3, Before::HideParent}}, {2, 4}},
        TimerCase{"DestroyedObjectDropsTheTimer", 0.5f, 0.5f, -1, true, quarters(6), {{3, Before::DestroyObj}}, {2}},
        TimerCase{"RemovedBeforeFirstFiringNeverFires", 0.5f, 0.5f, 1, false, quarters(4), {{2, Before::RemoveTimer}}, {}},
        TimerCase{"RemovedRepeatingTimerStops", 0.25f, 0.25f, -1, false, quarters(4), {{3, Before::RemoveTimer}}, {1, 2}},
        TimerCase{"UnboundTimerOutlivesSceneChange", 0.5f, 0.5f, -1, false, quarters(6), {{3, Before::ChangeScene}}, {2, 4, 6}},
        TimerCase{"BoundTimerDiesWithItsScene", 0.5f, 0.5f, -1, true, quarters(6), {{3, Before::ChangeScene}}, {2}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

class TimerTest : public sdk_test::SdkTest {
 protected:
  TimerTest() { world.create_root("SDKCanvas")->add_component<CorvaneSDKTimer>(); }
};

TEST_F(TimerTest, IdsArePositiveAndNeverReused) {
  int first = CorvaneSDKTimer::Once(0, [] {});
  // Lets the first timer fire and finish, so the second is made when the number 1 would be free
  // again.
  run({0.1f});
  int second = CorvaneSDKTimer::Once(0, [] {});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(TimerTest, TimerMadeInACallbackWaitsForTheNextFrame) {
  std::vector<long> firings;
  CorvaneSDKTimer::Once(0.0f, [&] {
    firings.push_back(world.frame_count());
    // Its delay is zero, so only the rule that a new timer waits for the next frame keeps it out
    // of the current one. The third frame shows that neither timer repeats.
    CorvaneSDKTimer::Once(0.0f, [&] { firings.push_back(world.frame_count()); });
  });
  run({0.1f, 0.1f, 0.1f});
  EXPECT_EQ(firings, (std::vector<long>{1, 2}));
}

TEST_F(TimerTest, RemovingItselfInsideItsCallbackStopsIt) {
  int calls = 0, id = 0;
  // The callback takes id by reference because the number is known only after Forever returns; by
  // the time it first runs, id has been assigned.
  id = CorvaneSDKTimer::Forever(
      [&] {
        ++calls;
        CorvaneSDKTimer::removeTimer(id);
      },
      0.1f, 0.1f, -1);
  run({0.1f, 0.1f, 0.1f});
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, RemoveIgnoresZeroUnknownFinishedAndWaitingIds) {
  int done = CorvaneSDKTimer::Once(0, [] {});
  int running = 0;
  CorvaneSDKTimer::Forever([&] { ++running; }, 0.25f, 0.25f, -1);
  // This frame ends done and gives running its first firing, so the removals below meet a finished
  // id as well as unknown ones.
  run({0.25f});
  int waiting_calls = 0;
  int waiting = CorvaneSDKTimer::Once(0.25f, [&] { ++waiting_calls; });
  // Not ticked yet, so not affected.
  CorvaneSDKTimer::removeTimer(waiting);
  for (int id : {0, -1, done, 999}) CorvaneSDKTimer::removeTimer(id);
  run({0.25f, 0.25f});
  // One firing in the frame before the removals and two after them: none of the ignored ids
  // disturbed the running timer.
  EXPECT_EQ(running, 3);
  EXPECT_EQ(waiting_calls, 1);
}

class TimerWithoutComponent : public sdk_test::SdkTest {};

TEST_F(TimerWithoutComponent, TimersMadeBeforeTheComponentWaitForItsFirstTick) {
  int calls = 0;
  CorvaneSDKTimer::Once(0.25f, [&] { ++calls; });
  run({1.0f});
  // The frame was four times as long as the delay, yet the timer only waits, since no component
  // exists to tick it.
  EXPECT_EQ(calls, 0);
  world.create_root("late")->add_component<CorvaneSDKTimer>();
  run({0.25f});
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, ASecondComponentDoesNotTickTwice) {
  world.create_root("second")->add_component<CorvaneSDKTimer>();
  int calls = 0;
  CorvaneSDKTimer::Forever([&] { ++calls; }, 0.5f, 0.5f, -1);
  // One second at a 0.5 s interval gives two firings. If both components advanced the timer, each
  // frame would count as 0.5 s and there would be four.
  run({0.25f, 0.25f, 0.25f, 0.25f});
  EXPECT_EQ(calls, 2);
}

TEST_F(TimerTest, AThrowingCallbackNeitherRefiresNorStopsOthers) {
  // Swallows the log lines for the duration of the test. The sink is shared state, so it is reset
  // below before the checks.
  eng::log::set_sink([](eng::log::Level, std::string_view) {});
  int thrown = 0, other = 0;
  CorvaneSDKTimer::Forever(
      [&] {
        ++thrown;
        throw std::runtime_error("boom");
      },
      1.0f, 1.0f, -1);
  CorvaneSDKTimer::Forever([&] { ++other; }, 0.25f, 0.25f, -1);
  run({1.0f, 0.25f, 0.25f});
  eng::log::set_sink(nullptr);
  // The elapsed second is used up even though the callback threw; otherwise the timer would be due
  // again in the second frame.
  EXPECT_EQ(thrown, 1);
  // The first frame leaves this timer 0.75 s of surplus, so it fires in each of the three frames,
  // including the one in which the other timer throws.
  EXPECT_EQ(other, 3);
}

}  // namespace
