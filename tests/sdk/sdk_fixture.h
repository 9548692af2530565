// A fresh world for each test, with the SDK's process-wide state reset before and after.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "src/sdk/event_center.h"
#include "src/sdk/mono_mgr.h"
#include "src/sdk/timer.h"

namespace sdk_test {

class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    reset();
    world.make_current();
  }
  ~SdkTest() override { reset(); }

  static void reset() {
    CorvaneSDK_EventCenter::reset_instance();
    CorvaneSDK_MonoMgr::reset_instance();
    CorvaneSDKTimer::reset_instance();
  }
  // Runs frames of the given lengths.
  void run(std::initializer_list<float> frames) {
    for (float dt : frames) world.step(dt);
  }

  eng::World world;
};

}  // namespace sdk_test
