// The side-feature dialogs' fixture: the dialog fixture with the reward panel and the
// feature types registered, a clock the test sets (local dates), the SDK's timers ticking,
// and helpers to read the reward panel the features open.
#pragma once

#include <cstdint>
#include <string>

#include "engine/services/clock.h"
#include "src/features/features_types.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/award_types.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "tests/ui/dialog_fixture.h"

namespace feature_test {

class FeatureTest : public dialog_test::DialogTest {
 protected:
  static constexpr const char* kAward = "Canvas/awardGetPanel";

  FeatureTest() {
    register_award_types();
    register_features_types();
    CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDKTimer>().Init();
    useSounds({"btn", "reward", "zhuanpan"});
    // A channel, so that videos go through the recording platform.
    CorvaneSDKManager::GetInstance().platformString = "test";
    setDay(2024, 3, 4);  // a Monday
    eng::clock::set_source([this] { return now; });
  }
  // The clock reads this fixture's time: it must not outlive it.
  ~FeatureTest() override { eng::clock::set_source({}); }

  // Moves the clock to 10:00 of that local day.
  void setDay(int year, int month, int day, int hour = 10) {
    now = eng::clock::from_local({.year = year, .month = month, .day = day, .hour = hour});
  }
  // The reward panel on screen; nullptr when there is none.
  G1_Tavoro_AwardGetPanel* award() {
    eng::Node* panel = h.find(kAward);
    return panel ? panel->get_component<G1_Tavoro_AwardGetPanel>() : nullptr;
  }
  // Takes the reward as offered, without doubling, and lets the panel go.
  void takeAward() {
    h.run_for(0.35f);
    ASSERT_NE(award(), nullptr);
    ASSERT_TRUE(
        h.tap(std::string(kAward) + (award()->hasDouble ? "/panel/btnGet" : "/panel/btnGet2")));
    h.run_for(0.5f);
  }
  // Taps a button that asks for a video and waits until the video's loading overlay is gone.
  void tapVideo(const std::string& path) {
    ASSERT_TRUE(h.tap(path));
    h.run_for(0.5f);
  }
  bool shown(const std::string& path) {
    eng::Node* node = h.find(path);
    return node && node->active_in_hierarchy();
  }

  std::int64_t now = 0;
};

}  // namespace feature_test
