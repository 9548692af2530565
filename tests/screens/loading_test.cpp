// Start-up through the real loading scene: the board size and scales from the canvas, the
// render resolution by graphics memory, the run state it sets, the next scene behind the
// progress bar (the game scene on level 1, else home), the one-time migrations, the
// new-player stamina gift, the ad-free period, the logo and the market notice.
#include "src/screens/loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_bounds.h"
#include "home_fixture.h"
#include "src/play/archive_data.h"
#include "src/resources/coin_mgr.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/ui/i18n_sprite.h"

namespace home_test {
namespace {

using Loading = G1_Tavoro_Loading;

// stageLayout is a static function of the canvas size alone, so these cases need no scene. In each
// row columns times rows is even, since an odd board would leave one tile without a partner.
TEST(LoadingLayout, BoardSizeAndScalesFollowTheCanvas) {
  struct Case {
    float w, h;
    float uiScale, linkScale;
    int columns, rows;
  };
  // The 750 x 1340 row shows the parity rule: 9 x 11 would be 99 tiles, so a column is added and
  // 10 x 11 gives 110. 8 x 11 is already even at 88 and stays as it is, although its row count is
  // odd.
  for (const Case& c : {
           Case{720, 1280, 1, 0.8f, 8, 10}, Case{720, 1560, 1, 0.8f, 8, 12},
           Case{1080, 1440, 0.75f, 0.72f, 10, 12},
           Case{750, 1340, 1, 0.76f, 10, 11},  // 9 x 11: odd both ways, one more column
           Case{670, 1320, 1, 0.8f, 8, 11},    // exactly eight tiles wide
       }) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    Loading::StageLayout layout = Loading::stageLayout(c.w, c.h, 120);
    EXPECT_FLOAT_EQ(layout.UIScale, c.uiScale);
    EXPECT_FLOAT_EQ(layout.linkScale, c.linkScale);
    EXPECT_EQ(layout.stageN, c.columns);
    EXPECT_EQ(layout.stageM, c.rows);
  }
}

// A landscape window leaves no room for a row: the board still gets one, never none (a
// board without tiles would be won at once).
TEST(LoadingLayout, ACanvasWithoutRoomForARowStillGetsOne) {
  Loading::StageLayout layout = Loading::stageLayout(720, 360, 120);
  EXPECT_EQ(layout.stageM, 1);
  // With a single row the column count alone has to make the tile count even.
  EXPECT_EQ(layout.stageN * layout.stageM % 2, 0);
}

// The limits are inclusive: 2049 MB keeps the window's size while 2048 MB already lowers it, and
// 1024 and 512 start the next two steps in the same way. Only the lowest step also sets a texture
// limit.
TEST(LoadingResolution, GraphicsMemoryLowersTheResolution) {
  struct Case {
    int memoryMb;
    std::optional<Loading::RenderResolution> expected;
  };
  // The lowered sizes keep this screen's proportions. At width 720 the height is 2340 * 720 / 1080
  // = 1560; widths 480 and 360 give 1040 and 780.
  const eng::ScreenSize phone{1080, 2340};
  for (const Case& c : {
           Case{4096, std::nullopt},
           Case{2049, std::nullopt},
           Case{2048, Loading::RenderResolution{{720, 1560}, 0}},
           Case{1500, Loading::RenderResolution{{720, 1560}, 0}},
           Case{1024, Loading::RenderResolution{{480, 1040}, 0}},
           Case{800, Loading::RenderResolution{{480, 1040}, 0}},
           Case{512, Loading::RenderResolution{{360, 780}, 5}},
           Case{400, Loading::RenderResolution{{360, 780}, 5}},
       }) {
    SCOPED_TRACE(c.memoryMb);
    auto chosen = Loading::renderResolution(c.memoryMb, phone);
    // Both optionals are dereferenced below, so a mismatch must end the test here; the next line
    // then leaves the cases where both are empty.
    ASSERT_EQ(chosen.has_value(), c.expected.has_value());
    if (!chosen) continue;
    EXPECT_EQ(chosen->size, c.expected->size);
    EXPECT_EQ(chosen->masterTextureLimit, c.expected->masterTextureLimit);
  }
  // A width of zero gives no ratio to derive a height from, so the answer is no change even though
  // 800 MB would otherwise pick 480.
  EXPECT_EQ(Loading::renderResolution(800, {0, 0}), std::nullopt) << "no screen yet";
}

class LoadingTest : public HomeTest {
 protected:
  // Opens the loading scene and runs its first frame.
  Loading& boot() {
    h.load_scene("G1_Tavoro_Loading");
    frame();
    return *h.component<Loading>("Canvas");
  }
};

TEST_F(LoadingTest, StartUpSetsTheRunStateAndStartsTheSdk) {
  // The canvas and the device hold the screen size separately: the board layout comes from the
  // first, the render resolution from the second. Both must be set before boot(), because start-up
  // reads them.
  eng::Canvas::set_screen_size({1080, 2340});  // a 720 x 1560 canvas
  eng::Device::instance().set_screen_size({1080, 2340});
  eng::Device::instance().set_graphics_memory_mb(800);
  Loading& loading = boot();

  EXPECT_EQ(G1_Tavoro_Global::screenRect.w, 720);
  EXPECT_EQ(G1_Tavoro_Global::screenRect.h, 1560);
  EXPECT_EQ(G1_Tavoro_Global::stageN, 8);
  EXPECT_EQ(G1_Tavoro_Global::stageM, 12);
  EXPECT_FLOAT_EQ(G1_Tavoro_Global::linkScale, 0.8f);
  // Stops the test before the dereference below if no resolution was chosen. 800 MB falls in the
  // step up to 1024 MB, hence 480 x 1040.
  ASSERT_TRUE(loading.chosenResolution);
  EXPECT_EQ(loading.chosenResolution->size.width, 480);
  EXPECT_EQ(h.renderer().render_size(), (eng::Vec2{480, 1040})) << "the UI is drawn at that size";

  EXPECT_FALSE(G1_Tavoro_Global::module_lifes);
  EXPECT_FALSE(G1_Tavoro_Global::module_invite);
  EXPECT_TRUE(G1_Tavoro_Global::isBVersion);
  EXPECT_EQ(G1_Tavoro_Global::propPrice.size(), 4u) << "the global state was initialised";
  EXPECT_EQ(G1_Tavoro_i18nMgr::language, "zh");
  EXPECT_EQ(CorvaneSDK_GlobalValue::GameName, "G1_Tavoro");
  EXPECT_EQ(CorvaneSDK_GlobalValue::bgMus, "BGM");
  EXPECT_EQ(CorvaneSDK_AudioMgr::GetInstance().audioInfo.size(), 25u);
  EXPECT_EQ(played("BGM"), 1);
  // The key begins with the GameName checked above. A count of 1 is the first start on a fresh
  // store.
  EXPECT_EQ(h.settings().get_int("G1_TavorocomeInGameTimes"), 1) << "the SDK has started";
  // The whole list is compared, so an extra event or another order fails too.
  EXPECT_EQ(platform->events,
            (std::vector<std::string>{"loading_page_enter", "show_loadingppage"}));
}

// Every clip the game plays comes from this table: each one must ship, or it stays silent.
TEST_F(LoadingTest, EveryClipOfTheSoundTableLoads) {
  boot();
  CorvaneSDK_AudioMgr& audio = CorvaneSDK_AudioMgr::GetInstance();
  audio.loadClip();
  for (const auto& [name, info] : audio.audioInfo) EXPECT_NE(info.clip, nullptr) << name;
  // The loop above only sees names that are in the table. This one catches a name that has dropped
  // out of it.
  for (const char* played : {"move", "tips", "bonus", "box_show"})
    EXPECT_TRUE(std::ranges::any_of(audio.audioInfo, [&](const auto& entry) {
      return entry.first == played;
    })) << played;
}

// A fresh install on level 1 goes straight to the game scene, which waits until the bar is
// full; with stamina on the new player gets 24 hours of unlimited stamina.
TEST_F(LoadingTest, AFreshInstallLoadsTheGameSceneOnceTheBarIsFull) {
  Loading& loading = boot();
  // A zero size means that no render size was set.
  EXPECT_EQ(h.renderer().render_size(), eng::Vec2{}) << "ample graphics memory: the window's size";
  EXPECT_EQ(loading.jumpScene, "G1_Tavoro_Game");
  // Set after boot() because start-up switches stamina off. The gift is given later, on the way to
  // the next scene, and so still sees the switch on.
  G1_Tavoro_Global::module_lifes = true;
  eng::Image* bar = h.component<eng::Image>("Canvas/barBg/bar");

  for (int i = 0; i < 30; ++i) frame();
  // The next scene is ready by now, so only the unfilled bar can be holding it back.
  EXPECT_TRUE(loading.isPreLoadSceneOver);
  EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Loading") << "held back while the bar fills";
  EXPECT_LT(bar->fill_amount, 1);

  ASSERT_TRUE(runUntilScene("G1_Tavoro_Game", 3));
  EXPECT_EQ(storage().GetInt("new_player_add_lifes"), 1);
  // The gift is read back through GetData before the static fields are checked.
  G1_Tavoro_Stamina::GetData();
  EXPECT_TRUE(G1_Tavoro_Stamina::isUnlimited);
  EXPECT_EQ(G1_Tavoro_Stamina::GetRecoverTime(), "24:00:00");
  // 60 applies when no chall_mode_unlock_level is stored; a stored value replaces it, as the
  // ad-free test shows with 30.
  EXPECT_EQ(G1_Tavoro_Global::todayChallUnlockLevel, 60);
  EXPECT_EQ(G1_Tavoro_Global::bannerH, 120);
}

// A 3:4 window shows the whole height of the layout (a 960 x 1280 canvas, as a 1080 x 1440
// tablet), so start-up gives it the tablet's row of the table; a resize measures again and
// the level being played refits its board between the bars, inside the screen.
TEST_F(LoadingTest, TheLayoutFollowsTheWindowItOpensInAndItsResizes) {
  struct Layout {
    eng::Vec2 window, canvas;
    float uiScale;
    int columns, rows;
  };
  // The 900 x 1200 window is scaled by 1280 / 1200 to a canvas 960 wide; the 450 x 900 one by 720
  // / 450 to a canvas 1440 high.
  const Layout tablet{{900, 1200}, {960, 1280}, 0.75f, 10, 12};
  const Layout phone{{450, 900}, {720, 1440}, 1, 8, 12};
  auto expectLayout = [](const Layout& l) {
    SCOPED_TRACE(testing::Message() << l.window.x << " x " << l.window.y);
    EXPECT_EQ(eng::Canvas::canvas_size(), l.canvas);
    // canvas_size belongs to the engine and screenRect to the game, so a resize has to reach both.
    EXPECT_EQ(G1_Tavoro_Global::screenRect.w, l.canvas.x);
    EXPECT_EQ(G1_Tavoro_Global::screenRect.h, l.canvas.y);
    EXPECT_FLOAT_EQ(G1_Tavoro_Global::UIScale, l.uiScale);
    EXPECT_EQ(G1_Tavoro_Global::stageN, l.columns);
    EXPECT_EQ(G1_Tavoro_Global::stageM, l.rows);
  };
  // Gives a node's rectangle after all its parents' transforms, so that nodes from different
  // branches can be compared with each other and with the canvas.
  auto bounds = [this](std::string_view path) {
    eng::Node* node = h.find(path);
    return eng::transformed_bounds(node->local_to_world(), node->local_rect());
  };
  // The y axis points up: the board's top edge is y + h and must stay below the top bar's y. The
  // bars get one unit of tolerance for rounding, the sides none.
  auto expectBoardFits = [&] {
    eng::Rect board = bounds("Canvas/stage");
    EXPECT_GE(board.x, 0);
    EXPECT_LE(board.x + board.w, eng::Canvas::canvas_size().x);
    EXPECT_LE(board.y + board.h, bounds("Canvas/topUI").y + 1) << "under the top bar";
    eng::Rect bottom = bounds("Canvas/bottomUI");
    EXPECT_GE(board.y, bottom.y + bottom.h - 1) << "over the bottom bar";
    EXPECT_LE(bounds("Canvas/topUI").y + bounds("Canvas/topUI").h, eng::Canvas::canvas_size().y + 1)
        << "the top bar is on the screen";
  };

  eng::Canvas::set_screen_size(tablet.window);
  boot();
  expectLayout(tablet);
  ASSERT_TRUE(runUntilScene("G1_Tavoro_Game", 3));
  h.run_for(0.5f);
  expectBoardFits();

  // The test opens as a tablet, so going to the phone first makes both steps a real change, once
  // in each direction.
  for (const Layout& l : {phone, tablet}) {
    eng::Canvas::set_screen_size(l.window);
    h.step_frames(2);
    expectLayout(l);
    expectBoardFits();
  }
}

TEST_F(LoadingTest, ALaterStartShowsHomeAndGivesNoSecondGift) {
  storeLevel(2);
  // The stored mark that the gift was given; the restart below resets the run state but leaves the
  // store alone.
  storage().SetInt("new_player_add_lifes", 1);
  eng::RunFields<global_detail::RunState>::restart();  // a new start of the program
  EXPECT_EQ(boot().jumpScene, "G1_Tavoro_Home");
  // With stamina off no gift would be given anyway, and the check below would pass without testing
  // the stored mark.
  G1_Tavoro_Global::module_lifes = true;

  ASSERT_TRUE(runUntilScene("G1_Tavoro_Home", 3));
  frame();
  EXPECT_EQ(h.text("Canvas/levelCard/levelLab"), "2");
  G1_Tavoro_Stamina::GetData();
  EXPECT_FALSE(G1_Tavoro_Stamina::isUnlimited);
}

TEST_F(LoadingTest, ARewardOwedFromTheLastRunIsBookedAndSaidSo) {
  boot();
  EXPECT_TRUE(toasts().empty()) << "nothing owed, nothing said";

  GiftAwardItem spin;
  spin.coin = 50;
  PendingAwards::add(spin, "spin");
  // Adding 0 returns the balance without changing it.
  std::int32_t coins = G1_Tavoro_CoinMgr::add(0);
  eng::RunFields<global_detail::RunState>::restart();  // a new start of the program
  boot();
  EXPECT_EQ(G1_Tavoro_CoinMgr::add(0), coins + 50);
  // The debt must leave the list once booked, or the next start would pay it again.
  EXPECT_TRUE(PendingAwards::read().empty());
  EXPECT_EQ(toasts(), std::vector{G1_Tavoro_i18nMgr::getLabel("toast_owed_awards")});
}

TEST_F(LoadingTest, OneTimeMigrationsRunOnce) {
  ASSERT_TRUE(h.settings().set_string(std::string(ArchiveData::kKey), "{\"level\": 7}"));
  storage().SetInt("lifes_invite_num", 3);
  boot();
  EXPECT_EQ(h.settings().get_string(std::string(ArchiveData::kKey), "<none>"), "");
  // The count of 3 invitations is carried over into the award record.
  EXPECT_EQ(storage().GetInt("lifes_invite_num_award_record"), 3);
  EXPECT_EQ(storage().GetInt("tavoro_change_sp_20230612"), 1);
  EXPECT_EQ(storage().GetInt("lifes20231019"), 1);
}

TEST_F(LoadingTest, MigratedDataIsLeftAlone) {
  ASSERT_TRUE(h.settings().set_string(std::string(ArchiveData::kKey), "{\"level\": 7}"));
  // Both markers are already set, so the same stored data as in the test above must come through
  // start-up unchanged.
  storage().SetInt("tavoro_change_sp_20230612", 1);
  storage().SetInt("lifes20231019", 1);
  storage().SetInt("lifes_invite_num", 3);
  boot();
  EXPECT_EQ(h.settings().get_string(std::string(ArchiveData::kKey), "<none>"), "{\"level\": 7}");
  EXPECT_EQ(storage().GetInt("lifes_invite_num_award_record"), 0);
}

TEST_F(LoadingTest, AnAdFreePeriodThatRunsKeepsTheBannerRoomSmall) {
  // The end of the period is stored as a time in seconds, here one hour ahead.
  storage().SetInt("clearAd_over_time", static_cast<std::int32_t>(MO_Tool::getCurSecond()) + 3600);
  storage().SetInt("chall_mode_unlock_level", 30);
  storeLevel(2);
  boot();
  ASSERT_TRUE(runUntilScene("G1_Tavoro_Home", 3));
  EXPECT_EQ(G1_Tavoro_Global::bannerH, 40);
  EXPECT_TRUE(CorvaneSDKManager::GetInstance().isRemovedAD);
  // The default is false, so true can only come from the store. The next test asks with the
  // default true for the same reason.
  EXPECT_TRUE(storage().GetBool("isRemovedAD", false, false));
  EXPECT_EQ(G1_Tavoro_Global::todayChallUnlockLevel, 30);
}

TEST_F(LoadingTest, AnEndedAdFreePeriodSwitchesAdsBackOn) {
  storage().SetInt("clearAd_over_time", static_cast<std::int32_t>(MO_Tool::getCurSecond()) - 1);
  storage().SetBool("isRemovedAD", true, false);
  boot();
  // Start-up still takes the stored flag as it is. The ended period is noticed only later, before
  // the game scene opens, and then both the flag in memory and the stored one are cleared.
  EXPECT_TRUE(CorvaneSDKManager::GetInstance().isRemovedAD) << "read at SDK start-up";
  ASSERT_TRUE(runUntilScene("G1_Tavoro_Game", 3));
  EXPECT_EQ(G1_Tavoro_Global::bannerH, 120);
  EXPECT_FALSE(CorvaneSDKManager::GetInstance().isRemovedAD);
  EXPECT_FALSE(storage().GetBool("isRemovedAD", true, false));
}

// One start-up: header is the platform's JSON text, whose umid may contain an edition's key, and
// notice says whether the jkzg node is shown.
struct LogoCase {
  const char* language;
  const char* header;
  const char* channel;
  const char* logo;
  bool notice;
};

class LoadingLogoTest : public LoadingTest, public testing::WithParamInterface<LogoCase> {};

TEST_P(LoadingLogoTest, TheLogoAndTheNoticeFollowTheLanguageAndTheEdition) {
  const LogoCase& c = GetParam();
  using nlohmann::json;
  // Each pair is an edition key and its logo. The umid "qgame_ed2_77" contains "ed2" and so
  // selects title_logo_ed2. All of this must be set before boot(), which picks the logo.
  eng::config::set("loading.editionLogos", json::array({json::array({"ed1", "title_logo_ed1"}),
                                                        json::array({"ed2", "title_logo_ed2"})}));
  eng::config::set("loading.channelLogo", "title_logo_ads");
  eng::Device::instance().set_language_override(c.language);
  platform->header = c.header;
  platform->channel = c.channel;
  boot();
  EXPECT_EQ(h.component<G1_Tavoro_i18nSprite>("Canvas/logo")->i8n_string, c.logo);
  EXPECT_EQ(active("Canvas/jkzg"), c.notice);
}

// The cases fix the precedence. English keeps the plain logo even with an edition in the header,
// and hides the notice. In Chinese the g233 channel wins over the edition, the edition wins over
// the plain logo, and the notice shows in every case.
INSTANTIATE_TEST_SUITE_P(
    Editions, LoadingLogoTest,
    testing::Values(LogoCase{"English", R"({"umid": "qgame_ed2_77"})", "base", "title_logo", false},
                    LogoCase{"ChineseSimplified", "", "base", "title_logo", true},
                    LogoCase{"ChineseSimplified", R"({"umid": "qgame_ed2_77"})", "base",
                             "title_logo_ed2", true},
                    LogoCase{"ChineseSimplified", R"({"umid": "qgame_ed2_77"})", "g233",
                             "title_logo_ads", true},
                    LogoCase{"ChineseSimplified", "", "mintegral", "title_logo_ads", true}));

}  // namespace
}  // namespace home_test
