// The dialog tests' fixture: the game's assets with a "Canvas", the dialog types
// registered, the sound effects in the audio table and a recording platform.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "src/sdk/runtime/event_center.h"
#include "src/sdk/ui/sdk_ui_types.h"
#include "src/state/global.h"
#include "src/ui/dialog_types.h"
#include "src/ui/game_ui_types.h"
#include "tests/support/game_test.h"

namespace dialog_test {

// Made before the fixture's run and gone after it, as the run's listeners write it.
struct DialogRecords {
  std::vector<bool> autoHidePartic;  // what "auto_hide_partic" said, in order
};

class DialogTest : protected DialogRecords, public tavoro_test::GameTest {
 protected:
  DialogTest() {
    useGame();
    G1_Tavoro_Global::init();
    register_sdk_ui_types();
    register_game_ui_types();
    register_dialog_types();
    canvas = addCanvas();
    useSounds({"btn", "reward", "tips", "hint", "shuffle", "dongjie", "dropboom", "boom_1"});
    CorvaneSDK_EventCenter::GetInstance().AddEventListener<bool>(
        "auto_hide_partic", [this](bool closed) { autoHidePartic.push_back(closed); });
    installPlatform();
  }

  // Analytics events sent so far, in order.
  const std::vector<std::string>& events() const { return platform->events; }
  // Opens a game dialog by name as the game does, fill playing the opener's part, and runs
  // the frame its template loads in; the dialog's node.
  eng::Node* open(std::string_view name, const std::function<void(eng::Node*)>& fill = {}) {
    eng::Node* opened = nullptr;
    G1_Tavoro_Global::showUiPrefab(name, true, [&opened, &fill](eng::Node* dia) {
      opened = dia;
      if (fill) fill(dia);
    });
    h.step();
    EXPECT_NE(opened, nullptr) << name;
    return opened;
  }

  eng::Node* canvas = nullptr;
};

}  // namespace dialog_test
