// `tavoro --tour DIR` under Xvfb: in both languages and on the three window shapes it reaches
// every screen and dialog, and each picture shows a screen of its own.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "run_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every screen and dialog a player reaches, as the tour names its pictures.
const std::vector<std::string> kScreens = {
    "home",      "setting",         "storePage",    "awardGetPanel", "propDiaPropVault",
    "turnTable", "propDiaTimePack", "propDiaCrazy", "albumPage",     "level",
    "tutorial",  "pausePage",       "propListShow", "luckyBox",      "propGetDia",
    "giftBox",   "winPage",         "failPage",     "signPage",      "challenge"};

// Two pictures of different screens differ clearly in at least this share of their pixels.
constexpr double kLeastDifference = 0.02;

bool hasDisplay() { return std::getenv("DISPLAY") != nullptr; }

using Shape = std::tuple<std::string, std::string>;  // language, window size

class TourTest : public ::testing::TestWithParam<Shape> {};

TEST_P(TourTest, ReachesEveryScreenEachInAPictureOfItsOwn) {
  if (!hasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const auto& [language, size] = GetParam();
  RunFolder folder("tour", language + "-" + size);
  fs::path shots = folder.path() / "shots", output = folder.path() / "output.txt";
  ChildProcess tour(kTavoroBinary,
                    {"--tour", shots.string(), "--data-dir", (folder.path() / "data").string(),
                     "--lang", language, "--size", size, "--seed", "7", "--unpaced"},
                    output);
  ASSERT_EQ(tour.wait(400s), 0) << read_text(output);

  int width = std::stoi(size), height = std::stoi(size.substr(size.find('x') + 1));
  std::map<std::string, Picture> pictures;
  for (const std::string& name : kScreens) {
    auto picture = Picture::load(shots / (name + ".png"));
    ASSERT_TRUE(picture) << "no picture of " << name;
    EXPECT_EQ(picture->width(), width) << name;
    EXPECT_EQ(picture->height(), height) << name;
    EXPECT_GT(picture->colours(), 200u) << name << " looks blank";
    EXPECT_LT(picture->flat_share(), 0.6) << name << " is mostly one colour";
    for (const auto& [other, seen] : pictures)
      EXPECT_GT(picture->difference(seen), kLeastDifference) << name << " looks like " << other;
    pictures.emplace(name, std::move(*picture));
  }
}

std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
  std::string name = std::get<0>(info.param) + "_" + std::get<1>(info.param);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, TourTest,
                         ::testing::Combine(::testing::Values("ChineseSimplified", "English"),
                                            ::testing::Values("450x900", "450x975", "900x1200")),
                         shapeName);

// A tour that cannot start, or cannot finish, says why and fails; it never writes into a
// folder that holds data.
TEST(TourCommandLine, RefusesWhatItCannotDoAndNamesTheFirstScreenNotReached) {
  RunFolder folder("tour", "cli");
  fs::path used = folder.path() / "used", shots = folder.path() / "shots";
  fs::create_directories(used);
  std::ofstream(used / "kept") << "a player's data";
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string output;
    bool needs_display = false;
  };
  const Case cases[] = {
      {{"--tour", shots.string(), "--autoplay"}, 2, "--tour and --autoplay both tap"},
      {{"--tour", shots.string(), "--headless"}, 2, "--tour needs a window"},
      {{"--tour", shots.string(), "--data-dir", used.string()},
       2,
       "--tour needs a new or empty --data-dir"},
      // The run ends before the tour is through.
      {{"--tour", shots.string(), "--data-dir", (folder.path() / "short").string(), "--frames",
        "30"},
       1,
       "tour: home was not reached: the program ended first",
       true},
  };
  for (const Case& c : cases) {
    if (c.needs_display && !hasDisplay()) continue;
    fs::path output = folder.path() / "output.txt";
    ChildProcess child(kTavoroBinary, c.args, output);
    EXPECT_EQ(child.wait(60s), c.exit_code) << c.args.back();
    EXPECT_NE(read_text(output).find(c.output), std::string::npos) << read_text(output);
  }
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(used), {}),
            std::vector<fs::path>{used / "kept"});
}

}  // namespace
