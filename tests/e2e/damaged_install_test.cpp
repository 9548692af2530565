// The real tavoro binary over an install that lacks a file it cannot run without, or has one
// cut short: it shows the damaged-files screen in the player's language, the same whatever
// is damaged, and the run ends with its exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "child_process.h"
#include "picture.h"
#include "run_folder.h"
#include "src/ui/damaged_files_screen.h"
#include "tests/support/damaged_assets.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kBinary = fs::path(TAVORO_BINARY_DIR) / "app" / "tavoro";

TEST(DamagedInstall, ShowsItsScreenInEitherLanguageAndEndsInFailure) {
  RunFolder folder("e2e", "damaged");
  struct Case {
    const char* language;
    const char* logged;  // the damaged file, as the log names it
  };
  // Start-up cannot go on to the game scene (a fresh install is on level 1) without the album.
  tavoro_test::DamagedAssets noAlbum;
  noAlbum.remove("G1_Tavoro/config/album.json");
  // The start scene itself cut short.
  tavoro_test::DamagedAssets cutStart;
  cutStart.cut("G1_Tavoro/scenes/G1_Tavoro_Loading.scene", 300);
  const std::map<std::string, std::pair<const tavoro_test::DamagedAssets*, Case>> runs = {
      {"noAlbumZh", {&noAlbum, {"ChineseSimplified", "G1_Tavoro_Game.scene"}}},
      {"noAlbumEn", {&noAlbum, {"English", "G1_Tavoro_Game.scene"}}},
      {"cutStartEn", {&cutStart, {"English", "G1_Tavoro_Loading.scene"}}},
  };
  std::map<std::string, std::optional<Picture>> shots;
  for (const auto& [name, run] : runs) {
    SCOPED_TRACE(name);
    const auto& [assets, c] = run;
    fs::path output = folder.path() / (name + ".txt");
    fs::path shot = folder.path() / (name + ".png");
    ChildProcess child(kBinary,
                       {"--offscreen", "--assets", assets->path().string(), "--data-dir",
                        (folder.path() / name).string(), "--lang", c.language, "--size", "450x900",
                        "--screenshot", shot.string() + "@30", "--frames", "40"},
                       output);
    EXPECT_EQ(child.wait(60s), DamagedFilesScreen::kExitCode) << read_text(output);
    EXPECT_NE(read_text(output).find(std::string("the game's files are damaged: ") + c.logged),
              std::string::npos)
        << read_text(output);
    shots[name] = Picture::load(shot);
    ASSERT_TRUE(shots[name]) << "no screenshot";
    // A plain background with a message and a button on it (about a twentieth of it).
    EXPECT_GT(shots[name]->flat_share(), 0.8);
    EXPECT_LT(shots[name]->flat_share(), 0.99);
    EXPECT_GT(shots[name]->colours(), 20u) << "no text drawn";
  }
  if (shots["noAlbumZh"] && shots["noAlbumEn"] && shots["cutStartEn"]) {
    EXPECT_GT(shots["noAlbumZh"]->difference(*shots["noAlbumEn"]), 0.01)
        << "the message is the same in both languages";
    EXPECT_EQ(shots["cutStartEn"]->difference(*shots["noAlbumEn"]), 0)
        << "one screen whatever is damaged";
  }
}

}  // namespace
