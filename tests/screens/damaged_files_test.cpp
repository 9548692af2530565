// A broken install: a missing or damaged file the game cannot run without, met on the
// player's way (start-up, the board's pieces, the way home from a won level), ends on the
// damaged-files screen in the player's language. It names the file in the log, takes
// every tap, quits from its button, marks the run as failed and stays whatever is still
// loading.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/services/device.h"
#include "src/ui/damaged_files_screen.h"
#include "tests/screens/home_fixture.h"
#include "tests/support/damaged_assets.h"

namespace home_test {
namespace {

using Screen = DamagedFilesScreen;

enum class Damage { Missing, Cut, Garbage };

struct Case {
  const char* file;  // relative to the assets folder
  Damage damage;
  int level;             // 1: start-up goes to the game scene, else home
  bool homeFromWinPage;  // the player leaves a won level for home instead of starting up
  const char* language;
  const char* logged;  // the damaged file, as the log names it
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.file << " on level " << c.level << (c.homeFromWinPage ? " from the win page" : "")
       << " in " << c.language;
}

// The damaged folder, ready before the harness boots over it.
class DamagedFolder {
 protected:
  explicit DamagedFolder(const Case& c) {
    switch (c.damage) {
      case Damage::Missing:
        assets.remove(c.file);
        break;
      case Damage::Cut:
        assets.cut(c.file, 300);
        break;
      case Damage::Garbage:
        assets.replace(c.file, "not what it should be");
        break;
    }
  }
  tavoro_test::DamagedAssets assets;
};

class DamagedFilesTest : public testing::WithParamInterface<Case>,
                         public DamagedFolder,
                         public HomeTest {
 protected:
  DamagedFilesTest() : DamagedFolder(GetParam()), HomeTest(assets.path().string()) {
    useGame(GetParam().language);
    storeLevel(GetParam().level);
  }

  void startUp() {
    ASSERT_TRUE(h.load_scene("G1_Tavoro_Loading"));
    h.run_for(0.5f);
  }
  void leaveAWonLevelForHome() {
    startedUp();
    ASSERT_TRUE(h.load_scene("G1_Tavoro_Game"));
    h.step();
    G1_Tavoro_Global::showUiPrefab("winPage");
    h.run_for(1.5f);
    ASSERT_TRUE(h.tap("Canvas/winPage/panel/btnHome"));
    h.run_for(0.5f);
  }
};

TEST_P(DamagedFilesTest, EndsOnTheDamagedFilesScreen) {
  const Case& c = GetParam();
  if (c.homeFromWinPage) {
    leaveAWonLevelForHome();
  } else {
    startUp();
  }
  ASSERT_NE(h.find(Screen::kRootName), nullptr) << "no damaged-files screen";
  EXPECT_EQ(h.world().roots().back()->name(), Screen::kRootName);
  EXPECT_EQ(h.text("damagedFiles/cover/message"),
            std::string(c.language) == "English" ? "The game's files are damaged. Please reinstall."
                                                 : "游戏文件已损坏，请重新安装。");
  EXPECT_EQ(
      loggedCount(eng::log::Level::Error, std::string("the game's files are damaged: ") + c.logged),
      1);
  EXPECT_EQ(eng::Device::instance().exit_code(), Screen::kExitCode);

  // Nothing that was still loading or counting takes its place.
  h.run_for(2);
  ASSERT_NE(h.find(Screen::kRootName), nullptr);
  for (const auto& root : h.world().roots()) {
    if (root->name() != Screen::kRootName) {
      EXPECT_TRUE(root->keep_across_scenes()) << root->name();
    }
  }
  EXPECT_FALSE(eng::Device::instance().quit_requested());
  ASSERT_TRUE(h.tap("damagedFiles/cover/quit"));
  EXPECT_TRUE(eng::Device::instance().quit_requested());
}

const Case kCases[] = {
    {"G1_Tavoro/config/album.json", Damage::Missing, 1, false, "ChineseSimplified",
     "G1_Tavoro_Game.scene"},
    {"G1_Tavoro/config/album.json", Damage::Missing, 5, false, "English", "G1_Tavoro_Home.scene"},
    {"G1_Tavoro/scenes/G1_Tavoro_Game.scene", Damage::Cut, 1, false, "English",
     "G1_Tavoro_Game.scene"},
    {"G1_Tavoro/scenes/G1_Tavoro_Home.scene", Damage::Missing, 5, false, "ChineseSimplified",
     "G1_Tavoro_Home.scene (no scene"},
    {"G1_Tavoro/scenes/G1_Tavoro_Home.scene", Damage::Missing, 5, true, "English",
     "G1_Tavoro_Home.scene (no scene"},
    {"G1_Tavoro/res/board/tile_bg.png", Damage::Garbage, 5, false, "ChineseSimplified",
     "G1_Tavoro/prefab/item/linkItem.prefab"},
};

INSTANTIATE_TEST_SUITE_P(BrokenInstalls, DamagedFilesTest, testing::ValuesIn(kCases));

}  // namespace
}  // namespace home_test
