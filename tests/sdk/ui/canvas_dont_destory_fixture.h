// A headless harness with the SDK's overlay ready as SDK start-up leaves it: the overlay
// object with its canvas and the timer service, the overlay components registered for
// templates, and the game name "G1_Tavoro".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/testing/harness.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/sdk/ui/loading.h"
#include "src/sdk/ui/sdk_ui_types.h"
#include "src/sdk/ui/show_toast_mgr.h"
#include "tests/support/game_test.h"

namespace sdk_test {

class OverlayTest : public tavoro_test::GameTest {
 protected:
  // Boots over an assets folder ("": the source tree's assets/).
  explicit OverlayTest(std::string assets_dir = "") : GameTest(std::move(assets_dir)) {
    register_sdk_ui_types();
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    overlay().add_component<CorvaneSDKTimer>();
  }
  // The overlay object, with its canvas.
  static eng::Node& overlay() { return *CorvaneSDK_CanvasDontDestory::GetInstance().GetCanvas(); }
  // Where a node's pivot is, seen from the centre of the overlay.
  static eng::Vec2 from_centre(const eng::Node& node) {
    return node.world_position() - overlay().size() * 0.5f;
  }
};

}  // namespace sdk_test
