// A headless harness over tests/sdk/data (game folder "SdkTest").
#pragma once

#include "src/sdk/runtime/global_value.h"
#include "tests/support/game_test.h"

namespace sdk_test {

class HarnessTest : public tavoro_test::GameTest {
 protected:
  HarnessTest() : GameTest(TAVORO_SOURCE_DIR "/tests/sdk/data") {
    CorvaneSDK_GlobalValue::GameName = "SdkTest";
  }
};

}  // namespace sdk_test
