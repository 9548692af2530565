// The turntable: the weighted draw at its edges and over many draws, the wheel's end angle,
// one spin at a time, the free spin per local day, and the spin through the template.
#include "src/features/turntable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "src/state/global.h"
#include "tests/features/feature_fixture.h"

namespace {

using Global = G1_Tavoro_Global;
using Turntable = G1_Tavoro_Turntable;
using Videos = tavoro_test::RecordingPlatform::Videos;

constexpr const char* kTable = "Canvas/turnTable";

// The weights add up to 170, and each slot owns its lower edge but not its upper one. Slot 1, with
// weight 40, covers 0 up to 40/170; that value itself already belongs to slot 2, which ends at
// 60/170.
TEST(TurntableDraw, EdgesOfTheWeightsPickTheirSlots) {
  const std::vector<Turntable::TurnItem> slots = Turntable::makeTurnConfig();
  struct Case {
    double r;
    std::size_t slot;
  };
  const double below = 1e-9;
  for (const Case& c : std::vector<Case>{
           {0, 0},
           {40.0 / 170 - below, 0},
           {40.0 / 170, 1},
           {60.0 / 170 - below, 1},
           {60.0 / 170, 2},
           {1 - below, 7},
           {1, 0},  // the very end of the range falls back to slot 1
       })
    EXPECT_EQ(Turntable::drawSlot(slots, c.r), c.slot) << c.r;
  EXPECT_EQ(slots[0].award.coin, 30);
  EXPECT_EQ(slots[1].award.upset, 1);
  EXPECT_EQ(slots[7].award.hint, 1);
}

TEST(TurntableDraw, FrequenciesFollowTheWeights) {
  eng::Run run;  // the random source belongs to a run
  // A fixed seed gives the same draws on every run, so the tolerance below cannot fail by chance.
  eng::random::seed(17);
  const std::vector<Turntable::TurnItem> slots = Turntable::makeTurnConfig();
  constexpr int kDraws = 100'000;
  std::array<int, 8> hits{};
  for (int i = 0; i < kDraws; ++i) ++hits.at(Turntable::drawSlot(slots, eng::random::value()));
  // Written out here instead of read from the slots, so a changed weight in the table fails the
  // test.
  const std::array<int, 8> weights{40, 20, 30, 20, 20, 10, 10, 20};
  // For the heaviest slot the expected spread over 100,000 draws is about 0.0013, so 0.01 leaves
  // ample room while still telling weights of 10, 20, 30 and 40 apart.
  for (std::size_t k = 0; k < 8; ++k)
    EXPECT_NEAR(hits[k] / double{kDraws}, weights[k] / 170.0, 0.01) << "slot " << k + 1;
}

// Angles fall as the wheel turns, and the target is absolute, not a distance. From 338 to slot
// angle 23 it is 23 - 5760 = -5737, a turn of 6075 degrees.
TEST(TurntableDraw, TheWheelTurnsSixteenTimesDownAndStopsOnTheSlotAngle) {
  struct Case {
    float from;
    std::int32_t angle, target;
  };
  for (const Case& c : std::vector<Case>{
           {338, 23, 23 - 16 * 360},  // 16 turns and 315 degrees more
           {0, 23, 23 - 16 * 360},
           {-45, 68, 68 - 16 * 360},  // still turning in from the opening
           {719, 338, 338 - 15 * 360},
           {23 - 16 * 360, 203, 203 - 31 * 360},  // a second spin goes on from the first
       })
    EXPECT_EQ(Turntable::turnTarget(c.from, c.angle), c.target) << c.from << " to " << c.angle;
  for (float from : {0.f, 338.f, -45.f, -22.5f, 719.f, 12345.6f, -9000.f})
    for (const Turntable::TurnItem& slot : Turntable::makeTurnConfig()) {
      // The remainder of a negative number is negative in C++, so 360 is added before the second
      // one: -5737 gives -337, then 23.
      std::int32_t target = Turntable::turnTarget(from, slot.angle);
      EXPECT_EQ(((target % 360) + 360) % 360, slot.angle) << from;
      // The turn is not always 16 full rounds. From -5737 to -10957 it is 5220 degrees, 14 rounds
      // and a half, hence the bound of 14.
      EXPECT_LT(target, from - 14 * 360) << from;
    }
}

class TurntableTest : public feature_test::FeatureTest {
 protected:
  Turntable* openTable() {
    open("turnTable");
    h.run_for(0.7f);
    return h.component<Turntable>(kTable);
  }
  eng::Node* wheel() { return h.find(std::string(kTable) + "/turnNd/table"); }
  std::string path(const std::string& child) { return std::string(kTable) + "/" + child; }
};

TEST_F(TurntableTest, AFreeSpinTurnsTheWheelToThePrizeAndHandsItOut) {
  Turntable* table = openTable();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(shown(path("btns/btnFree")));
  EXPECT_FALSE(shown(path("btns/btnVideo")));
  EXPECT_FALSE(shown(path("btns/btnInvite")));
  EXPECT_FLOAT_EQ(wheel()->rotation(), 0);

  // Seeding just before the tap makes the draw repeatable. The prize itself is not assumed; it is
  // worked out below from where the wheel stops.
  eng::random::seed(3);
  ASSERT_TRUE(h.tap(path("btns/btnFree")));
  EXPECT_EQ(platform->count("click_spin_free"), 1);
  EXPECT_EQ(played("zhuanpan"), 1);
  // The free spin is spent at the tap, before the wheel has stopped or a prize is given.
  EXPECT_FALSE(Global::isFreeTurnTable());
  EXPECT_FALSE(shown(path("btns"))) << "no second spin while the wheel turns";

  // It really turns, fast in the middle and slowly at both ends.
  std::vector<float> angles;
  for (int i = 0; i < 9; ++i) {
    h.run_for(0.5f);
    angles.push_back(wheel()->rotation());
  }
  for (std::size_t i = 1; i < angles.size(); ++i) EXPECT_LT(angles[i], angles[i - 1]);
  // Samples are half a second apart, the first at 0.5 s, so these are the turns from 2 to 2.5 s
  // and from 4 to 4.5 s. Both are negative, hence the absolute values.
  float middle = angles[4] - angles[3];
  float last = angles[8] - angles[7];
  EXPECT_LT(std::abs(last), std::abs(middle) / 3) << "it eases out";

  h.run_for(0.2f);
  // Rounding takes out float error, so the angle can be compared with the slots' whole degrees.
  auto end = static_cast<std::int32_t>(std::lround(wheel()->rotation()));
  EXPECT_LT(end, -15 * 360);
  h.step();
  ASSERT_NE(award(), nullptr);
  EXPECT_EQ(award()->getType, "normal");
  EXPECT_EQ(award()->formPageName, "spin");
  // Without this flag, a wheel stopping between slots would skip every check in the loop and pass.
  bool matched = false;
  for (const Turntable::TurnItem& slot : Turntable::makeTurnConfig())
    if (((end % 360) + 360) % 360 == slot.angle) {
      matched = true;
      EXPECT_EQ(award()->data.coin, slot.award.coin);
      EXPECT_EQ(award()->data.hint, slot.award.hint);
      EXPECT_EQ(award()->data.frozen, slot.award.frozen);
    }
  EXPECT_TRUE(matched) << "the wheel stops on a slot: " << end;
  EXPECT_TRUE(shown(path("btns")));
  EXPECT_TRUE(shown(path("btns/btnVideo")));
  EXPECT_FALSE(shown(path("btns/btnFree")));
}

TEST_F(TurntableTest, AfterTheFreeSpinVideosPayForSpinsUntilLocalMidnight) {
  // Marks today's free spin as used, so the table opens with the video button.
  storage().SetString(Global::localKey::TURNTABLE_FREE_DAY, "2024-03-04", false);
  setDay(2024, 3, 4, 23);
  now += 59 * 60 + 59;  // 23:59:59
  Turntable* table = openTable();
  EXPECT_TRUE(shown(path("btns/btnVideo")));

  platform->videos = Videos::Skipped;
  tapVideo(path("btns/btnVideo"));
  EXPECT_EQ(platform->count("click_spin_ad"), 1);
  EXPECT_TRUE(shown(path("btns"))) << "an unwatched video spins nothing";
  EXPECT_EQ(Global::spinVideoTimes, 0);

  platform->videos = Videos::Watched;
  tapVideo(path("btns/btnVideo"));
  EXPECT_FALSE(shown(path("btns")));
  EXPECT_EQ(Global::spinVideoTimes, 1);
  h.run_for(4.2f);
  ASSERT_NE(award(), nullptr);
  EXPECT_EQ(award()->getType, "video");

  // One second later it is 5 March, and the stored date no longer matches today. updateBtn makes
  // the open table choose its buttons again.
  now += 1;  // midnight
  table->updateBtn();
  EXPECT_TRUE(shown(path("btns/btnFree")));
  EXPECT_FALSE(shown(path("btns/btnVideo")));
}

TEST_F(TurntableTest, AVideoEndingWhileTheWheelTurnsStartsNoSecondSpin) {
  Turntable* table = openTable();
  ASSERT_TRUE(h.tap(path("btns/btnFree")));
  h.run_for(1);
  float angle = wheel()->rotation();
  // The buttons are hidden during a spin and cannot be tapped, so the call is made directly. It
  // must neither restart the wheel nor count a video.
  table->btncall("video");  // a video asked for earlier ends now
  EXPECT_EQ(played("zhuanpan"), 1);
  EXPECT_EQ(Global::spinVideoTimes, 0);
  h.run_for(4);
  EXPECT_LT(wheel()->rotation(), angle);
  EXPECT_EQ(askedFor("awardGetPanel"), 1);
  // Another second gives a wrongly queued second spin time to show its own panel.
  h.run_for(1);
  EXPECT_EQ(askedFor("awardGetPanel"), 1);
}

TEST_F(TurntableTest, CloseFoldsTheWheelAwayAndDestroysTheDialog) {
  openTable();
  ASSERT_TRUE(h.tap(path("btns/btnClose")));
  EXPECT_EQ(platform->count("close_spin"), 1);
  h.run_for(0.6f);
  EXPECT_EQ(h.find(kTable), nullptr);
  EXPECT_TRUE(Global::isFreeTurnTable()) << "closing spends no free spin";
}

}  // namespace
