#include "engine/backend/sdl/frame_limiter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

TEST(FrameLimiter, WithoutVsyncFramesTakeASixtiethAtLeast) {
  eng::FrameLimiter limiter(false);
  ASSERT_TRUE(limiter.active());
  Clock::time_point start = Clock::now();
  limiter.end_frame();
  float steps = 0;
  for (int i = 0; i < 6; ++i) steps += limiter.end_frame();
  EXPECT_GE(Clock::now() - start, eng::FrameLimiter::kTarget * 6);
  EXPECT_GE(steps, 6 / 60.0f - 1e-4f) << "the time steps follow the clock";
}

TEST(FrameLimiter, VsyncThatDoesNotWaitIsReplacedByTheLimiter) {
  eng::FrameLimiter limiter(true);
  EXPECT_FALSE(limiter.active());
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

}  // namespace
