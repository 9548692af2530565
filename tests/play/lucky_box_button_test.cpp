// The lucky box's side button in a level: it opens the box, the box's gift shows in the prop
// bar, and the clock stays stopped after the box closes until the next tap on a tile.
#include <string>

#include "src/features/lucky_box.h"
#include "src/resources/award_types.h"
#include "src/sdk/ui/sdk_ui_types.h"
#include "src/ui/dialog_types.h"
#include "src/ui/game_ui_types.h"
#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

constexpr const char* kBox = "Canvas/luckyBox";

class LuckyBoxButtonTest : public PlayTest {
 protected:
  void SetUp() override {
    register_sdk_ui_types();
    register_game_ui_types();
    register_dialog_types();
    register_award_types();
    Global::init();
    openLevel();
    installPlatform();
    run(1.3f);
    startClock();
  }
  void openBox() {
    ASSERT_TRUE(h.tap("Canvas/topUI/luckyBtn"));
    run(0.4f);
    ASSERT_NE(h.find(kBox), nullptr);
  }
};

TEST_F(LuckyBoxButtonTest, TheClockStaysStoppedAfterTheBoxUntilTheNextTileTap) {
  ASSERT_FALSE(Global::isPause);
  openBox();
  EXPECT_EQ(platform->count("click_lucky_UI"), 1);
  EXPECT_TRUE(Global::isPause);
  ASSERT_TRUE(h.tap(std::string(kBox) + "/panel/btnClose"));
  run(0.5f);
  EXPECT_EQ(h.find(kBox), nullptr);

  std::int32_t stopped = game().curTime();
  run(2);
  EXPECT_EQ(game().curTime(), stopped) << "closing the box does not start the clock";
  CellList pair = board::checkHasLink(game().linkConfig);
  tap(game().getNdByIndex(pair[0][0], pair[0][1]));
  run(1);
  EXPECT_LT(game().curTime(), stopped);
}

TEST_F(LuckyBoxButtonTest, TheGiftShowsInThePropBarWhenItsRewardIsTaken) {
  openBox();
  ASSERT_TRUE(h.tap(std::string(kBox) + "/panel/btnFree"));
  run(0.5f);
  ASSERT_TRUE(h.tap("Canvas/awardGetPanel/panel/btnGet"));
  run(0.5f);
  EXPECT_EQ(Global::getPropNumByKey("hint"), 6);
  EXPECT_EQ(h.text("Canvas/bottomUI/props/" + std::string("hint") + "/num/Text"), "6");
}

}  // namespace
}  // namespace play_test
