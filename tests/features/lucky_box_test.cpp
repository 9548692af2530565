// The lucky box and the prop vault built from their templates: the countdown from a fresh
// install through the free gift and the running ticker, the vault's three videos across
// days, and what an unwatched video changes (nothing).
#include "src/features/lucky_box.h"

#include <gtest/gtest.h>

#include <string>

#include "src/features/album_mgr.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/state/global.h"
#include "tests/features/feature_fixture.h"

namespace {

using Global = G1_Tavoro_Global;
using Videos = tavoro_test::RecordingPlatform::Videos;

constexpr const char* kBox = "Canvas/luckyBox";
constexpr const char* kVault = "Canvas/propDiaPropVault";

class LuckyBoxTest : public feature_test::FeatureTest {
 protected:
  void openBox() {
    open("luckyBox");
    h.run_for(0.35f);
  }
  void openVault() {
    open("propDiaPropVault");
    h.run_for(0.35f);
  }
  std::string boxPath(const std::string& child) { return std::string(kBox) + "/panel/" + child; }
  std::string vaultPath(const std::string& child) {
    return std::string(kVault) + "/panel/" + child;
  }
  // The album manager, whose ticker lowers the countdown once a second.
  void startTicker() {
    eng::Node* node = h.world().create_root("albumHolder");
    auto* mgr = node->add_component<G1_Tavoro_AlbumMgr>();
    mgr->albumTxt = {"G1_Tavoro/config/album", *h.resources().load_text("G1_Tavoro/config/album")};
    mgr->giftAwardTxt = {"G1_Tavoro/config/giftAward",
                         *h.resources().load_text("G1_Tavoro/config/giftAward")};
    h.step();
  }
  void watchVaultVideo() { tapVideo(vaultPath("btnFree")); }
};

TEST_F(LuckyBoxTest, AFreshInstallOffersTheGiftAtOnceAndStopsTheClock) {
  // Cleared first, so that the true checked below can only come from opening the box.
  Global::isPause = false;
  openBox();
  // -1 stands for a gift that is waiting. Called with 0 and false, getLuckyBox reads the value and
  // changes nothing, which is how the tests look at it throughout.
  EXPECT_EQ(Global::getLuckyBox(0, false), -1);
  EXPECT_TRUE(shown(boxPath("btnFree")));
  EXPECT_FALSE(shown(boxPath("btnTime")));
  EXPECT_TRUE(Global::isPause);
  EXPECT_EQ(platform->count("show_lucky_page"), 1);
}

TEST_F(LuckyBoxTest, TheGiftPaysOneOfEachAndTheCountdownRunsOnlyWhileTheGameRuns) {
  startTicker();
  openBox();
  tapVideo(boxPath("btnFree"));
  EXPECT_EQ(platform->count("click_lucky_free"), 1);
  // Watching the video starts the countdown at 600 seconds at once, before the reward panel's own
  // button is tapped.
  EXPECT_EQ(Global::getLuckyBox(0, false), 600);
  ASSERT_NE(award(), nullptr);
  EXPECT_EQ(award()->getType, "video");
  EXPECT_EQ(award()->data.hint, 1);
  EXPECT_EQ(award()->data.upset, 1);
  EXPECT_EQ(award()->data.bomb, 1);
  EXPECT_EQ(award()->data.coin + award()->data.frozen, 0);
  EXPECT_TRUE(award()->hasDouble);
  EXPECT_EQ(h.find(kBox), nullptr) << "the box closes behind the reward";
  takeAward();
  // A fresh install holds five of each prop, so one gift makes six.
  EXPECT_EQ(Global::getPropNumByKey("hint"), 6);

  // The countdown falls by one a second; the box's label follows within a second.
  openBox();
  EXPECT_TRUE(shown(boxPath("btnTime")));
  EXPECT_FALSE(shown(boxPath("btnFree")));
  // The countdown is measured with the box open: an open dialog does not hold it.
  std::int32_t before = Global::getLuckyBox(0, false);
  h.run_for(3);
  std::int32_t after = Global::getLuckyBox(0, false);
  EXPECT_EQ(after, before - 3);
  std::string label = h.text(boxPath("btnTime/timeLab"));
  // The label is refreshed on its own beat and may lag the stored value by up to a second, so both
  // texts are accepted.
  EXPECT_TRUE(label == MO_Tool::formatTime(after) || label == MO_Tool::formatTime(after + 1))
      << label;

  // An hour with the game closed lowers nothing.
  h.restart();
  now += 3600;
  EXPECT_EQ(Global::getLuckyBox(0, false), after);
}

TEST_F(LuckyBoxTest, TheFirstGiftShowsTenMinutes) {
  // Passing true starts the countdown as taking the gift does. Without a ticker it stays at 600
  // seconds, so the label can be compared exactly.
  Global::getLuckyBox(0, true);
  openBox();
  EXPECT_EQ(h.text(boxPath("btnTime/timeLab")), "10:00");
}

TEST_F(LuckyBoxTest, AnUnwatchedVideoKeepsTheBoxOpenAndTheGiftWaiting) {
  platform->videos = Videos::Skipped;
  openBox();
  tapVideo(boxPath("btnFree"));
  EXPECT_NE(h.find(kBox), nullptr);
  EXPECT_EQ(award(), nullptr);
  // Still -1: the countdown starts only when a video was watched to its end, so the gift can be
  // tried again at once.
  EXPECT_EQ(Global::getLuckyBox(0, false), -1);
}

TEST_F(LuckyBoxTest, TheThirdVaultVideoPaysTenOfEachAndClosesTheVault) {
  openVault();
  EXPECT_EQ(storage().GetInt("gift_dia_show_djbz"), 1);
  // Each label is read before the next video, so the open vault has to refresh it after every one.
  // The third video fills the count, and no "(3/3)" is expected because the vault closes.
  for (const char* count : {"(0/3)", "(1/3)", "(2/3)"}) {
    EXPECT_EQ(h.text(vaultPath("btnFree/videoTimes")), count);
    watchVaultVideo();
  }
  h.run_for(0.35f);
  EXPECT_EQ(h.find(kVault), nullptr);
  ASSERT_NE(award(), nullptr);
  EXPECT_EQ(award()->data.hint, 10);
  EXPECT_EQ(award()->data.upset, 10);
  EXPECT_EQ(award()->data.bomb, 10);
  // The vault's reward offers no doubling, unlike that of the lucky box.
  EXPECT_FALSE(award()->hasDouble);
  takeAward();
  // The five of a fresh install and the ten from the vault.
  EXPECT_EQ(Global::getPropNumByKey("bomb"), 15);

  // Taken today: the vault says so and a further video is not asked for.
  openVault();
  EXPECT_FALSE(shown(vaultPath("btnFree")));
  EXPECT_TRUE(shown(vaultPath("btnTime")));
  // A held video stays pending until the test ends it. If the click asked for one, endVideo would
  // find it and return true.
  platform->videos = Videos::Held;
  // The button is hidden by now, so the handler is called directly: it must refuse by itself and
  // not rely on the button being out of reach.
  h.find(kVault)->get_component<G1_Tavoro_LuckyBox>()->vaultClick();
  EXPECT_FALSE(platform->endVideo(true)) << "no video asked for";
  EXPECT_EQ(Global::GetGiftVault(0, false).videoCount, 3);
}

TEST_F(LuckyBoxTest, VaultVideosCarryOverToTheNextDayAndATakenGiftComesBackTheDayAfter) {
  openVault();
  watchVaultVideo();
  watchVaultVideo();
  // The day changes while two videos are counted and the gift is not taken. Such a record has no
  // day limit, so the vault opens again at (2/3).
  setDay(2024, 3, 5);
  h.find(kVault)->get_component<G1_Tavoro_LuckyBox>()->closeDia();
  h.run_for(0.35f);
  openVault();
  EXPECT_EQ(h.text(vaultPath("btnFree/videoTimes")), "(2/3)");
  watchVaultVideo();
  h.run_for(0.35f);
  ASSERT_NE(award(), nullptr) << "the third video on the second day opens the vault";
  // getTime is the day on which the gift was taken, not the day the collecting began. It decides
  // when the record is forgotten.
  EXPECT_EQ(Global::GetGiftVault(0, false).getTime, "2024-03-05");

  setDay(2024, 3, 6);
  GiftVaultRecord fresh = Global::GetGiftVault(0, false);
  // The day after the gift was taken, a plain read already gives a new record, dated that day and
  // with no videos.
  EXPECT_EQ(fresh, (GiftVaultRecord{.getTime = "", .videoCount = 0, .createTime = "2024-03-06"}));
}

TEST_F(LuckyBoxTest, TheVaultRecordIsTakenBeforeARecordOfAnEarlierDayIsForgotten) {
  const GiftVaultRecord takenMonday{
      .getTime = "2024-03-04", .videoCount = 3, .createTime = "2024-03-02"};
  const GiftVaultRecord collecting{.getTime = "", .videoCount = 2, .createTime = "2024-03-04"};
  struct Case {
    GiftVaultRecord stored;
    int add;
    bool isGet;
    GiftVaultRecord expected;
  };
  // The order inside GetGiftVault shows here. Taking comes first and sets getTime to today, so
  // Monday's record is no longer old and keeps its 3 videos, or 4 with one added. Without taking,
  // it is forgotten before the video is counted, which gives 1 and not 4. An untaken record keeps
  // its count and createTime across days. The last case is taken with only 2 videos: the method
  // does not check for three, so its caller must.
  const Case cases[] = {
      {takenMonday, 0, false, {.getTime = "", .videoCount = 0, .createTime = "2024-03-05"}},
      {takenMonday, 1, false, {.getTime = "", .videoCount = 1, .createTime = "2024-03-05"}},
      {takenMonday,
       0,
       true,
       {.getTime = "2024-03-05", .videoCount = 3, .createTime = "2024-03-02"}},
      {takenMonday,
       1,
       true,
       {.getTime = "2024-03-05", .videoCount = 4, .createTime = "2024-03-02"}},
      {collecting, 1, false, {.getTime = "", .videoCount = 3, .createTime = "2024-03-04"}},
      {collecting, 0, true, {.getTime = "2024-03-05", .videoCount = 2, .createTime = "2024-03-04"}},
  };
  // Records are compared as JSON text, so a failure prints every field. The same text serves as
  // the stored form and as the trace.
  auto text = [](const GiftVaultRecord& r) { return nlohmann::ordered_json(r).dump(); };
  setDay(2024, 3, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.stored) + " add " + std::to_string(c.add) + (c.isGet ? " taken" : ""));
    // Each case writes its own starting record, so none depends on the one before.
    storage().SetString(Global::localKey::GIFT_VAULT, text(c.stored), false);
    EXPECT_EQ(text(Global::GetGiftVault(c.add, c.isGet)), text(c.expected));
    // Read again on the same day: a record taken today is kept, and what the first call returned
    // is what was stored.
    EXPECT_EQ(text(Global::GetGiftVault(0, false)), text(c.expected)) << "as stored";
  }
}

TEST_F(LuckyBoxTest, AnUnwatchedVaultVideoCountsNothing) {
  platform->videos = Videos::Skipped;
  openVault();
  watchVaultVideo();
  EXPECT_EQ(h.text(vaultPath("btnFree/videoTimes")), "(0/3)");
  EXPECT_EQ(Global::GetGiftVault(0, false).videoCount, 0);
}

}  // namespace
