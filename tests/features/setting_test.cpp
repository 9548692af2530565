// The settings dialog in both faces through its real template: the settings panel on the
// home screen (switches, vibration levels, the music itself, the data repair) and the
// pause menu in a level (its height without the album, the stopped clock and every way
// of running it again, restart, the prop list and the way home).
#include "src/features/setting.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "engine/services/device.h"
#include "engine/services/settings.h"
#include "src/play/archive_data.h"
#include "src/screens/game_types.h"
#include "src/sdk/runtime/global_value.h"
#include "tests/play/play_fixture.h"
#include "tests/screens/home_fixture.h"

namespace {

// Runs frames until the node is there (at most a second); nullptr when it never comes.
eng::Node* waitFor(eng::testing::Harness& h, std::string_view path) {
  // The node is looked for before each step, so one that is already there costs no frame.
  for (int i = 0; i < 60 && !h.find(path); ++i) h.step();
  return h.find(path);
}

// --- the settings panel on the home screen ---

class SettingHomeTest : public home_test::HomeTest {
 protected:
  SettingHomeTest() {
    startedUp();
    CorvaneSDK_GlobalValue::bgMus = "BGM";  // as the loading screen names it
    // Every pulse the game asks for lands in pulses in order, so a test can check both how many
    // there were and how strong.
    eng::Device::instance().set_vibration_handler(
        [this](eng::Vibration kind) { pulses.push_back(kind); });
  }

  // The reference is good only while the dialog is open. EXPECT is used because ASSERT cannot
  // stand in a function that returns a value, so a dialog that never comes is reported here and
  // not handled.
  G1_Tavoro_Setting& openSetting() {
    openHome(3);
    EXPECT_TRUE(h.tap("Canvas/topBar/setting"));
    eng::Node* dia = waitFor(h, "Canvas/setting");
    EXPECT_NE(dia, nullptr);
    h.step();
    return *dia->get_component<G1_Tavoro_Setting>();
  }
  // Asks the mixer whether a voice of the background music sounds.
  bool bgMusicPlaying() {
    // The list can hold other sounds as well, so a voice counts only with the music's name, a
    // source, and that source playing.
    for (const auto& playing : CorvaneSDK_AudioMgr::GetInstance().audioList)
      if (playing.name == "BGM" && playing.source && playing.source->is_playing()) return true;
    return false;
  }
  bool shown(std::string_view path) {
    eng::Node* node = h.find(path);
    // A node under a hidden parent counts as hidden, so this asks what the player can see and not
    // just the node's own flag.
    return node && node->active_in_hierarchy();
  }
  std::int64_t storedRepair() {
    // The moment is read as text because it is 64-bit; "0" stands for no repair yet.
    return std::stoll(h.settings().get_string(G1_Tavoro_Setting::kRepairKey, "0"));
  }

  std::vector<eng::Vibration> pulses;
};

TEST_F(SettingHomeTest, AFreshInstallShowsEverySwitchOnAndMediumVibrationInAShortPanel) {
  G1_Tavoro_Setting& setting = openSetting();
  EXPECT_TRUE(shown("Canvas/setting/panel/switches/music/on"));
  EXPECT_FALSE(shown("Canvas/setting/panel/switches/music/off"));
  EXPECT_TRUE(shown("Canvas/setting/panel/switches/sound/on"));
  EXPECT_FALSE(shown("Canvas/setting/panel/switches/sound/off"));
  // The level is the index into vibSf, and a fresh install stands at level 1, medium.
  EXPECT_EQ(setting.vibImg->sprite.texture, setting.vibSf.at(1).texture);

  EXPECT_FLOAT_EQ(setting.panel->size().y, 450);
  // The buttons belong to the pause menu. On the home screen they are all hidden, which is why the
  // panel can be short.
  for (const auto& btn : setting.btns) EXPECT_FALSE(btn->active_self()) << btn->name();
  EXPECT_EQ(h.text("Canvas/setting/panel/titleBg/title"), "设置");
  EXPECT_EQ(platform->count("show_pause_page"), 1);
}

TEST_F(SettingHomeTest, FourVibrationTapsStepThroughTheLevelsBackToTheStart) {
  G1_Tavoro_Setting& setting = openSetting();
  struct Step {
    std::int32_t level;
    bool vibrate;
  };
  // From the starting level 1 the taps go 2, 3, 0 and back to 1. The levels are not in order of
  // strength: 2 pulses light, 3 heavy and 1 medium.
  const std::vector<Step> steps{{2, true}, {3, true}, {0, false}, {1, true}};
  for (const Step& step : steps) {
    ASSERT_TRUE(h.tap("Canvas/setting/panel/switches/vibrate"));
    EXPECT_EQ(storage().GetInt("Key_Vibrate_Force", -1, false), step.level);
    // The default handed in is the opposite of the expected value, so a key that was not written
    // fails the check. The other switch tests read their keys in the same way.
    EXPECT_EQ(storage().GetBool("Key_Vibrate", !step.vibrate, false), step.vibrate);
    EXPECT_EQ(setting.vibImg->sprite.texture, setting.vibSf.at(step.level).texture);
  }
  // One pulse at each new level; level 0 gives none.
  EXPECT_EQ(pulses,
            (std::vector{eng::Vibration::Light, eng::Vibration::Heavy, eng::Vibration::Medium}));
  EXPECT_EQ(played("btn"), 5);  // the settings button and the four taps
}

TEST_F(SettingHomeTest, MusicOffStopsTheBackgroundMusicAtOnceAndOnStartsItAgain) {
  // The music is started by the test itself, since the check of turning it off needs a voice that
  // already sounds.
  MO_Tool::playEffect("BGM");
  openSetting();
  ASSERT_TRUE(bgMusicPlaying());

  ASSERT_TRUE(h.tap("Canvas/setting/panel/switches/music"));
  EXPECT_FALSE(storage().GetBool("Key_BgMusic", true, false));
  EXPECT_FALSE(bgMusicPlaying());
  EXPECT_TRUE(shown("Canvas/setting/panel/switches/music/off"));
  // A second of frames shows that nothing starts the music again while the switch is off.
  h.run_for(1);
  EXPECT_FALSE(bgMusicPlaying());

  ASSERT_TRUE(h.tap("Canvas/setting/panel/switches/music"));
  EXPECT_TRUE(storage().GetBool("Key_BgMusic", false, false));
  EXPECT_TRUE(bgMusicPlaying());
  EXPECT_TRUE(shown("Canvas/setting/panel/switches/music/on"));
}

TEST_F(SettingHomeTest, SoundOffSilencesEffectsButNotTheMusic) {
  MO_Tool::playEffect("BGM");
  openSetting();
  ASSERT_TRUE(h.tap("Canvas/setting/panel/switches/sound"));
  EXPECT_FALSE(storage().GetBool("Key_Sound", true, false));
  EXPECT_TRUE(shown("Canvas/setting/panel/switches/sound/off"));
  // The count is taken after the switch is off. The request that follows must not add to it, while
  // the music, which has its own switch, plays on.
  int before = played("reward");
  MO_Tool::playEffect("reward");
  EXPECT_EQ(played("reward"), before);
  EXPECT_TRUE(bgMusicPlaying());
}

TEST_F(SettingHomeTest, ARepairIsRefusedWithinFiveMinutesNamingTheMinutesLeft) {
  openSetting();
  EXPECT_TRUE(shown("Canvas/setting/panel/repair/btnRepair"));
  EXPECT_EQ(h.text("Canvas/setting/panel/repair/btnRepair/label"), "同步数据");

  // The repair stores its moment and puts the time label in the place of the button. The full five
  // minutes are left, hence 5:00.
  ASSERT_TRUE(h.tap("Canvas/setting/panel/repair/btnRepair"));
  EXPECT_EQ(storedRepair(), kNow);
  EXPECT_TRUE(toasts().empty());
  EXPECT_FALSE(shown("Canvas/setting/panel/repair/btnRepair"));
  EXPECT_EQ(h.text("Canvas/setting/panel/repair/repairTime/label"), "5:00");

  // 130 of the 300 seconds are gone, so 170 are left, shown as 2:50. The toast rounds up to whole
  // minutes: 170 / 60 is 2.8, which gives 3.
  now = kNow + 130;
  // The test moves the clock by hand, and the open panel needs a little over a second of frames to
  // take up the new time.
  h.run_for(1.1f);
  EXPECT_EQ(h.text("Canvas/setting/panel/repair/repairTime/label"), "2:50");
  ASSERT_TRUE(h.tap("Canvas/setting/panel/repair/repairTime"));
  EXPECT_EQ(toasts(), std::vector<std::string>{"操作频繁，请3分钟后再试"});
  // A refused try leaves the stored moment alone. Otherwise each tap would start the five minutes
  // again.
  EXPECT_EQ(storedRepair(), kNow);

  // At exactly 300 seconds the wait is over and the button is back.
  now = kNow + 300;
  h.run_for(1.1f);
  ASSERT_TRUE(shown("Canvas/setting/panel/repair/btnRepair"));
  ASSERT_TRUE(h.tap("Canvas/setting/panel/repair/btnRepair"));
  EXPECT_EQ(storedRepair(), kNow + 300);
}

// The moment of the last repair is 64-bit: past 2038 the cool-down still counts, and the
// moment stored as a 32-bit int by older versions still reads.
TEST_F(SettingHomeTest, TheRepairCoolDownCountsPast2038AndReadsTheOlderForm) {
  struct Case {
    std::int64_t now;
    // Writes the moment of the last repair in the form that the case is about: an int or a text.
    std::function<void(eng::Settings&, std::int64_t)> store;
  };
  // More than 2147483647, the largest 32-bit int, so this moment can be stored only as text.
  const std::int64_t k2040 = 2208988800;  // 2040-01-01
  const Case cases[] = {
      {kNow,
       [](eng::Settings& s, std::int64_t at) {
         ASSERT_TRUE(s.set_int(G1_Tavoro_Setting::kRepairKey, static_cast<std::int32_t>(at)));
       }},
      {k2040,
       [](eng::Settings& s, std::int64_t at) {
         ASSERT_TRUE(s.set_string(G1_Tavoro_Setting::kRepairKey, std::to_string(at)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    now = c.now;
    c.store(h.settings(), c.now - 100);
    openSetting();
    // The repair was 100 seconds ago, which leaves 200 of the 300 seconds: 3:20.
    EXPECT_EQ(h.text("Canvas/setting/panel/repair/repairTime/label"), "3:20");
    // 200 seconds on, the stored moment is exactly 300 seconds old and a repair is allowed again.
    now = c.now + 200;
    h.run_for(1.1f);
    ASSERT_TRUE(h.tap("Canvas/setting/panel/repair/btnRepair"));
    // The new moment is read as text in both cases, so a repair also replaces the older int form.
    EXPECT_EQ(storedRepair(), c.now + 200);
    // The dialog is removed so that the next case opens a new one, which reads the moment stored
    // for that case.
    if (eng::Node* dia = h.find("Canvas/setting")) dia->destroy();
    h.step();
  }
}

// --- the pause menu in a level ---

class PauseMenuTest : public play_test::PlayTest {
 protected:
  PauseMenuTest() {
    register_game_types();
    installPlatform();
    // Limited lives are off by default here, because with them the home button asks first. The one
    // test about that question turns them on before it opens the level.
    G1_Tavoro_Global::module_lifes = false;
  }

  G1_Tavoro_Setting& openMenu() {
    EXPECT_TRUE(h.tap("Canvas/topUI/pauseBtn"));
    eng::Node* dia = waitFor(h, "Canvas/setting");
    EXPECT_NE(dia, nullptr);
    h.step();
    return *dia->get_component<G1_Tavoro_Setting>();
  }
  bool menuGone() {
    // Half a second of frames lets the menu finish closing before the node is looked for.
    h.run_for(0.5f);
    return h.find("Canvas/setting") == nullptr;
  }
};

TEST_F(PauseMenuTest, WithoutTheAlbumThePanelIsShorterAndHasNoAlbumButton) {
  openLevel();
  G1_Tavoro_Setting& menu = openMenu();
  EXPECT_FLOAT_EQ(menu.panel->size().y, 720);
  // The node is still in the template and only switched off, so find must return it and its own
  // flag is checked.
  EXPECT_FALSE(h.find("Canvas/setting/panel/btnBox/btnAlbum")->active_self());
  for (const char* btn : {"btnContinue", "btnRestart", "btnPropList", "btnHome"})
    EXPECT_TRUE(h.find(std::string("Canvas/setting/panel/btnBox/") + btn)->active_self()) << btn;
  EXPECT_EQ(h.text("Canvas/setting/panel/titleBg/title"), "暂停");
}

TEST_F(PauseMenuTest, WithTheAlbumItsButtonOpensTheAlbumPage) {
  // Stored before the level opens. The check after openLevel makes sure that the album is really
  // on, or the button would be missing for another reason.
  storage().SetInt("album_first_get", 1);
  openLevel();
  ASSERT_TRUE(G1_Tavoro_Global::showAlbumSystem);
  G1_Tavoro_Setting& menu = openMenu();
  EXPECT_GT(menu.panel->size().y, 720);
  ASSERT_TRUE(h.tap("Canvas/setting/panel/btnBox/btnAlbum"));
  EXPECT_EQ(askedFor("albumPage"), 1);
}

TEST_F(PauseMenuTest, TheClockStandsWhileTheMenuIsOpenAndRunsAgainOnEveryWayOut) {
  // Each way out gets a level of its own, so a clock left standing by one cannot spoil the next.
  for (const char* way : {"panel/btnBox/btnContinue", "panel/btnClose", "mask"}) {
    SCOPED_TRACE(way);
    G1_Tavoro_Game& g = openLevel();
    run(1.3f);  // the board comes in
    startClock();
    std::int32_t started = g.curTime();
    run(1);
    // Without this check a clock that never ran would also pass as paused.
    ASSERT_LT(g.curTime(), started) << "the clock runs before the menu opens";
    openMenu();
    std::int32_t paused = g.curTime();
    // A full minute of frames, long enough to show any slow leak of time behind the menu.
    run(60);
    EXPECT_EQ(g.curTime(), paused);

    // way is a plain character pointer, and comparing it with a literal directly would compare
    // addresses. The string_view makes it compare the text.
    if (way == std::string_view("mask")) {
      // A corner of the screen: the panel covers the mask's centre.
      h.pointer().press({20, 20});
      h.pointer().release({20, 20});
      h.step();
    } else {
      ASSERT_TRUE(h.tap(std::string("Canvas/setting/") + way));
    }
    EXPECT_TRUE(menuGone());
    run(1);
    // The value has to fall below the paused one, so the menu must start the clock again and not
    // merely close.
    EXPECT_LT(g.curTime(), paused);
  }
}

TEST_F(PauseMenuTest, RestartPlaysTheLevelAfreshAndClosesTheMenu) {
  G1_Tavoro_Game& g = openLevel();
  run(1.3f);  // the board comes in
  std::int32_t full = G1_Tavoro_Link::getResidue(g.linkConfig);
  // A pair is removed first, so that the board differs from its start and the restart has
  // something to undo.
  ASSERT_GT(tapLinkablePair(), 0);
  ASSERT_LT(G1_Tavoro_Link::getResidue(g.linkConfig), full);
  openMenu();
  ASSERT_TRUE(h.tap("Canvas/setting/panel/btnBox/btnRestart"));
  EXPECT_TRUE(menuGone());
  // The game is looked up again and not read through g, so the check does not rely on the restart
  // keeping the same object.
  EXPECT_EQ(G1_Tavoro_Link::getResidue(game().linkConfig), full);
}

TEST_F(PauseMenuTest, ThePropListTakesThePlaceOfTheMenu) {
  openLevel();
  openMenu();
  ASSERT_TRUE(h.tap("Canvas/setting/panel/btnBox/btnPropList"));
  EXPECT_NE(waitFor(h, "Canvas/propListShow"), nullptr);
  EXPECT_TRUE(menuGone());
  // Closing the menu normally runs the clock again. On this way out it must not, since another
  // dialog has taken over the pause.
  EXPECT_TRUE(G1_Tavoro_Global::isPause) << "the clock stands while the prop list is open";
}

TEST_F(PauseMenuTest, HomeWithLimitedLivesAsksFirst) {
  G1_Tavoro_Global::module_lifes = true;
  openLevel();
  openMenu();
  ASSERT_TRUE(h.tap("Canvas/setting/panel/btnBox/btnHome"));
  EXPECT_NE(waitFor(h, "Canvas/staminaTipDia"), nullptr);
  EXPECT_TRUE(menuGone());
  // The question alone changes nothing yet: the level's scene stays active and no quit is reported
  // until the player has answered.
  EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Game");
  EXPECT_EQ(platform->count("click_quit"), 0);
}

TEST_F(PauseMenuTest, HomeWithoutLimitedLivesLeavesForTheHomeScreen) {
  openLevel();
  openMenu();
  ASSERT_TRUE(h.tap("Canvas/setting/panel/btnBox/btnHome"));
  // This event is reported at the tap, while the level is still there.
  EXPECT_EQ(platform->count("click_quit"), 1);
  EXPECT_EQ(askedFor("staminaTipDia"), 0);
  // The change of scene takes some frames, and the limit of 120 ends the wait if it never comes.
  for (int i = 0; i < 120 && h.scenes().active_scene() != "G1_Tavoro_Home"; ++i) h.step();
  EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Home");
  h.run_for(0.1f);
  // The second event is looked for only after the home screen has run for a moment, so it is not
  // expected at the tap as click_quit is.
  EXPECT_EQ(platform->count("click_quit_setting"), 1);
}

}  // namespace
