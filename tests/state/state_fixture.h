// A headless harness with a fresh settings store, and the game's and SDK's process-wide
// state reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/testing/harness.h"
#include "src/sdk/coin_data.h"
#include "src/sdk/event_center.h"
#include "src/sdk/global_value.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/storage_mgr.h"
#include "src/state/global.h"

namespace state_test {

// Reset before the fixture's members are made, and again after they are gone.
struct FreshStatics {
  FreshStatics() { reset(); }
  ~FreshStatics() { reset(); }
  static void reset() {
    CorvaneSDK_EventCenter::reset_instance();
    CorvaneSDK_StorageMgr::reset_instance();
    CorvaneSDK_CoinData::reset_statics();
    CorvaneSDK_GlobalValue::reset_statics();
    G1_Tavoro_Global::reset_statics();
    CorvaneSDKManager::reset_statics();
  }
};

class StateTest : public ::testing::Test, private FreshStatics {
 protected:
  explicit StateTest(std::string assets_dir = "") : h(std::move(assets_dir)) {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
  }

  eng::Settings& store() { return h.settings(); }
  // True when a line at this level contains the text.
  bool logged(eng::log::Level level, std::string_view text) const {
    auto lines = h.logged(level);
    return std::ranges::any_of(
        lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }

  eng::testing::Harness h;
};

}  // namespace state_test
