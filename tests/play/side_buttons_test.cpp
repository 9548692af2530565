// The level's side button through the real game scene: which offer takes the one place, and
// the lucky box taking it back once it is free.
#include <string>

#include "engine/core/config.h"
#include "src/features/crazy_record.h"
#include "src/features/time_pack_record.h"
#include "src/play/side_buttons.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/ui/i18n_mgr.h"
#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

constexpr const char* kLucky = "Canvas/topUI/luckyBtn";
constexpr const char* kTimePack = "Canvas/topUI/timePackBtn";
constexpr const char* kCrazy = "Canvas/topUI/crazyBtn";

class SideButtonsTest : public PlayTest {
 protected:
  SideButtonsTest() {
    Global::init();
    Global::isBVersion = true;
    // The game scene's album manager reads the shipped ladder with the project's key.
    EXPECT_TRUE(eng::config::load_folder(TAVORO_SOURCE_DIR "/config"));
  }

  void openOn(std::int32_t level) {
    Global::setLinkLocal(Global::localKey::LEVEL, std::to_string(level));
    openLevel();
  }
  // Seconds until the lucky box is free again (0 or less: free now).
  static void luckyBoxIn(std::int32_t seconds) {
    storage().SetInt(Global::localKey::LUCKY_BOX, seconds, false);
  }
  static CorvaneSDK_StorageMgr& storage() { return CorvaneSDK_StorageMgr::GetInstance(); }
  // The side button on show; fails unless exactly one shows.
  std::string shown() {
    std::string on;
    int count = 0;
    for (const char* btn : {kLucky, kTimePack, kCrazy}) {
      if (!h.find(btn)->active_self()) continue;
      on = btn;
      ++count;
    }
    EXPECT_EQ(count, 1) << "one side button at a time";
    return on;
  }
};

// The candidates in order: the lucky box when it is free, the crazy gift, the lucky box.
// The time pack is offered at home and on the result pages, never here.
TEST_F(SideButtonsTest, TheFirstCandidateTakesThePlace) {
  struct Case {
    const char* what;
    std::int32_t level;
    bool bVersion;
    std::int32_t luckyIn;
    bool ladderTaken;
    const char* shows;
  };
  const Case cases[] = {
      {"the crazy gift from level 30", 30, true, 600, false, kCrazy},
      {"a free lucky box first", 30, true, 0, false, kLucky},
      {"level 29, with the time pack open", 29, true, 600, false, kLucky},
      {"the A variant", 40, false, 600, false, kLucky},
      {"the week's ladder taken", 40, true, 600, true, kLucky},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global::isBVersion = c.bVersion;
    luckyBoxIn(c.luckyIn);
    storage().SetString(crazy_gift::kRecordKey, "");
    if (c.ladderTaken) {
      for (const videoGiftAward& card : G1_Tavoro_AlbumMgr::crazyConfig)
        crazy_gift::getCrazyRecord(std::to_string(card.id), 1);
    }
    openOn(c.level);
    EXPECT_EQ(shown(), c.shows);
  }
  EXPECT_TRUE(time_pack::getGiftTimePack(-1, 0).hasCardsLeft()) << "the time pack was open";
}

TEST_F(SideButtonsTest, TheLuckyBoxTakesThePlaceBackOnceItIsFree) {
  luckyBoxIn(2);
  openOn(30);
  ASSERT_EQ(shown(), kCrazy);
  EXPECT_EQ(h.text(std::string(kLucky) + "/timeLab"), MO_Tool::formatTime(2));

  run(3.1f);  // the album manager counts the box down every second
  EXPECT_EQ(shown(), kLucky);
  EXPECT_EQ(h.text(std::string(kLucky) + "/timeLab"), G1_Tavoro_i18nMgr::getLabel("btn_free2"));
}

}  // namespace
}  // namespace play_test
