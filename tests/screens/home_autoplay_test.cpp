// Self-play over the dialogs the home screen opens by itself: it takes what is free, closes
// the rest without asking for a video, and goes on into a level.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "home_fixture.h"
#include "src/play/autoplay.h"
#include "src/sdk/adapter/mo_tool.h"

namespace home_test {
namespace {

using Global = G1_Tavoro_Global;

class HomeAutoplayTest : public HomeTest {
 protected:
  HomeAutoplayTest() {
    startedUp();
    platform->videos = tavoro_test::RecordingPlatform::Videos::Held;
  }
};

TEST_F(HomeAutoplayTest, TakesWhatIsFreeInEachDialogThatOpensByItselfAndPlaysOn) {
  struct Case {
    const char* dialog;
    std::int32_t level;
    std::int32_t backHomeTimes;
    std::function<bool()> taken;  // the free prize is booked; empty when the dialog has none
  };
  const Case cases[] = {
      {"turnTable", 5, 0, [] { return !Global::isFreeTurnTable(); }},
      {"signPage", 5, 1, [] { return !Global::checkCanSignToday(); }},
      {"propDiaTimePack", 25, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    storage().SetString(Global::localKey::TURNTABLE_FREE_DAY, "", false);
    storage().SetString(Global::localKey::SIGN, "", false);
    storage().SetInt("gift_dia_show_xslb", 0);
    storage().SetInt("gift_dia_show_crazy", 1);
    Global::backHomeTimes = c.backHomeTimes;
    int asked = askedFor(c.dialog);
    openHome(c.level);
    frame();
    ASSERT_EQ(askedFor(c.dialog), asked + 1) << "the dialog did not open by itself";

    std::optional<Autoplay> player;
    player.emplace(h.world(), h.pointer(), Autoplay::Settings{});
    EXPECT_TRUE(runUntilScene("G1_Tavoro_Game", 30)) << "self-play stayed at home";
    player.reset();
    if (c.taken) {
      EXPECT_TRUE(c.taken());
    }
    EXPECT_FALSE(platform->endVideo(true)) << "a video was asked for";
  }
}

}  // namespace
}  // namespace home_test
