/*
 * Checks the frame limiter against the real clock and the frame statistics against made-up steps.
 * Each limiter test calls end_frame in a loop and bounds the time gone by, mostly from below,
 * because a busy machine can make a wait longer but not shorter. The pacing test needs no clock:
 * it adds chosen step lengths and reads the counts back from the summary line.
 */
#include "engine/backend/sdl/frame_limiter.h"
#include "engine/backend/sdl/frame_pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

TEST(FrameLimiter, WithoutVsyncFramesTakeASixtiethAtLeast) {
  eng::FrameLimiter limiter(false);
  ASSERT_TRUE(limiter.active());
  Clock::time_point start = Clock::now();
  limiter.end_frame();
  // The step of the first call is left out of the sum, so the six that follow must add up to 6/60
  // = 0.1 s.
  float steps = 0;
  for (int i = 0; i < 6; ++i) steps += limiter.end_frame();
  EXPECT_GE(Clock::now() - start, eng::FrameLimiter::kTarget * 6);
  EXPECT_GE(steps, 6 / 60.0f - 1e-4f) << "the time steps follow the clock";
}

TEST(FrameLimiter, VsyncThatDoesNotWaitIsReplacedByTheLimiter) {
  eng::FrameLimiter limiter(true);
  EXPECT_FALSE(limiter.active());
  // The loop stops as soon as the limiter takes over, and the bound of 31 keeps a limiter that
  // never does from hanging the test.
  for (int i = 0; i < 31 && !limiter.active(); ++i) limiter.end_frame();  // frames come at once
  EXPECT_TRUE(limiter.active());
}

TEST(FrameLimiter, FramesNotPresentedTakeASixtiethEvenWithVsync) {
  eng::FrameLimiter limiter(true);
  Clock::time_point start = Clock::now();
  limiter.end_frame();
  for (int i = 0; i < 31; ++i) limiter.end_frame(false);  // past the vsync probe
  EXPECT_GE(Clock::now() - start, eng::FrameLimiter::kTarget * 31);
  EXPECT_FALSE(limiter.active()) << "held frames do not count as vsync that waits";
  for (int i = 0; i < 31 && !limiter.active(); ++i) limiter.end_frame();  // presented at once
  EXPECT_TRUE(limiter.active()) << "vsync that does not wait is still found out";
}

TEST(FrameLimiter, InputEndsAHeldFrameAtOnceAndTheNextFrameIsStillDueOnTime) {
  eng::FrameLimiter limiter(false);
  limiter.end_frame();
  Clock::time_point start = Clock::now();
  Clock::time_point waited_for{};
  // Reports input without waiting, and notes the due time so that the next wait can be compared
  // with it.
  auto input_at_once = [&](Clock::time_point due) {
    waited_for = due;
    return true;
  };
  float tap_step = limiter.end_frame(true, input_at_once);
  EXPECT_LT(Clock::now() - start, eng::FrameLimiter::kTarget / 2) << "the tap's frame waits";
  EXPECT_LT(tap_step, 1 / 120.0f);
  Clock::time_point due = waited_for;
  auto no_input = [&](Clock::time_point until) {
    EXPECT_EQ(until, due) << "the held frame keeps its time";
    std::this_thread::sleep_until(until);
    return false;
  };
  // If the tap's step took 0.001 s, this one has to bring about 0.0157 s to fill the sixtieth.
  float rest_step = limiter.end_frame(true, no_input);
  EXPECT_GE(Clock::now(), due);
  EXPECT_GE(tap_step + rest_step, 1 / 60.0f - 1e-4f) << "the two steps make one frame's time";
}

}  // namespace

TEST(FramePacing, CountsLateFramesAndTheStepsWhereMotionStartsAfterAStillSpell) {
  eng::FramePacing pacing;
  constexpr float kFrame = eng::FramePacing::kFrame;
  for (int i = 0; i < 10; ++i) pacing.add(kFrame, true);
  pacing.add(0.030f, true);  // late, but no still spell before it
  for (long i = 0; i < eng::FramePacing::kStillSpell; ++i) pacing.add(kFrame, false);
  pacing.add(0.020f, true);  // motion starts: on time
  for (long i = 0; i < eng::FramePacing::kStillSpell - 1; ++i) pacing.add(kFrame, false);
  pacing.add(0.040f, true);  // one frame short of a spell: late, not a start
  std::string line = pacing.summary();
  // The 13 presented frames are 10 steady ones and the three odd ones; the still frames add one
  // full spell and one that is a frame shorter. Of the odd ones, 0.030 and 0.040 are late, while
  // 0.020 counts as a start.
  long frames = 13 + 2 * eng::FramePacing::kStillSpell - 1;
  EXPECT_EQ(line.find(std::to_string(frames) + " frames"), 0u) << line;
  EXPECT_NE(line.find("13 presented; 2 late; longest step 40.0 ms"), std::string::npos) << line;
  EXPECT_NE(line.find("after a still spell 20.0 ms (1 starts)"), std::string::npos) << line;
}
