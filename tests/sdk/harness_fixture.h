// A headless harness over tests/sdk/data (game folder "SdkTest"), with the SDK's
// process-wide state reset around each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "src/sdk/ab_load_mgr.h"
#include "src/sdk/event_center.h"
#include "src/sdk/global_value.h"
#include "src/sdk/mono_mgr.h"
#include "src/sdk/pool_mgr.h"
#include "src/sdk/timer.h"

namespace sdk_test {

class HarnessTest : public ::testing::Test {
 protected:
  HarnessTest() {
    reset();
    CorvaneSDK_GlobalValue::GameName = "SdkTest";
  }
  ~HarnessTest() override {
    reset();
    CorvaneSDK_GlobalValue::reset_statics();
  }
  static void reset() {
    CorvaneSDK_EventCenter::reset_instance();
    CorvaneSDK_MonoMgr::reset_instance();
    CorvaneSDKTimer::reset_instance();
    CorvaneSDK_PoolMgr::reset_instance();
    CorvaneSDK_ABLoadMgr::reset_instance();
  }

  eng::testing::Harness h{TAVORO_SOURCE_DIR "/tests/sdk/data"};
};

}  // namespace sdk_test
