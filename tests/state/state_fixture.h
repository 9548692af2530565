// A headless harness with a fresh settings store and the game's name set.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/testing/harness.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"
#include "tests/support/game_test.h"

namespace state_test {

class StateTest : public tavoro_test::GameTest {
 protected:
  explicit StateTest(std::string assets_dir = "") : GameTest(std::move(assets_dir)) {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
  }

  eng::Settings& store() { return h.settings(); }
};

}  // namespace state_test
