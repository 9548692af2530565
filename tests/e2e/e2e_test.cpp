// The real tavoro binary from a fresh data folder: it plays itself under Xvfb, its
// screenshots show the screens it went through, and it survives being killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "run_folder.h"
#include "store_snapshot.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kKills = 30;

// Frames between two screenshots of a windowed run: a result page stays a second, which is
// 20 frames or more even in a slow (sanitizer) build.
constexpr long kShotEvery = 15;
// Frames a screen takes to fade or slide in.
constexpr long kSettle = 10;
// Screenshots are asked for up to this frame; the four levels take about 5500.
constexpr long kLastFrame = 20000;

// A windowed autoplay run with a screenshot every kShotEvery frames up to last_frame.
struct WindowedRun {
  WindowedRun(const RunFolder& folder, std::vector<std::string> args, long last_frame)
      : data(folder.path() / "data"),
        shots(folder.path() / "shots"),
        output(folder.path() / "output.txt") {
    fs::create_directories(shots);
    // Unpaced: the same frames as a player's run, without waiting for the display.
    args.insert(args.end(),
                {"--autoplay", "--unpaced", "--data-dir", data.string(), "--size", "450x900"});
    for (long frame = kShotEvery; frame <= last_frame; frame += kShotEvery)
      args.insert(args.end(), {"--screenshot", shot(frame).string() + "@" + std::to_string(frame)});
    child.emplace(kTavoroBinary, args, output);
  }
  fs::path shot(long frame) const { return shots / ("frame" + std::to_string(frame) + ".png"); }
  // The first screenshot taken in [from, to].
  std::optional<Picture> first_shot(long from, long to) const {
    for (long frame = (from + kShotEvery - 1) / kShotEvery * kShotEvery; frame <= to;
         frame += kShotEvery)
      if (auto picture = Picture::load(shot(frame))) return picture;
    return std::nullopt;
  }

  fs::path data, shots, output;
  std::optional<ChildProcess> child;
};

// The first of frames after frame, else the end of the run.
long next_after(const std::vector<long>& frames, long frame) {
  auto it = std::ranges::upper_bound(frames, frame);
  return it == frames.end() ? kLastFrame : *it;
}

void expect_not_blank(const std::optional<Picture>& picture, const std::string& what) {
  ASSERT_TRUE(picture) << "no screenshot of " << what;
  EXPECT_GT(picture->colours(), 200u) << what;
  EXPECT_LT(picture->flat_share(), 0.6) << what;
}

TEST(CommandLine, TestingOptionsExistOnlyWhenNamedWithAutoplay) {
  RunFolder folder("e2e", "cli");
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string output;
  };
  const Case cases[] = {
      {{"--help"}, 0, "Testing (with --autoplay only):\n  --autoplay-levels N     win N levels"},
      {{"--help"}, 0, "  --autoplay              the game plays itself"},
      {{"--level-clock", "3"}, 2, "testing options need --autoplay"},
      {{"--autoplay-levels", "2"}, 2, "testing options need --autoplay"},
      {{"--autoplay", "--level-clock", "0"}, 2, "bad value for --level-clock"},
      {{"--autoplay", "--autoplay-levels", "-1"}, 2, "bad value for --autoplay-levels"},
  };
  for (const Case& c : cases) {
    fs::path output = folder.path() / "output.txt";
    ChildProcess child(kTavoroBinary, c.args, output);
    EXPECT_EQ(child.wait(20s), c.exit_code) << c.args[0];
    EXPECT_NE(read_text(output).find(c.output), std::string::npos) << read_text(output);
  }
}

TEST(CommandLine, ASecondCopyOnTheSameDataFolderStopsAndSaysSo) {
  RunFolder folder("e2e", "lock");
  fs::path data = folder.path() / "data", first_output = folder.path() / "first.txt",
           second_output = folder.path() / "second.txt";
  ChildProcess first(kBinary, {"--headless", "--data-dir", data.string()}, first_output);
  ASSERT_TRUE(first.wait_until(
      [&] { return read_text(first_output).find("starting") != std::string::npos; }, 30s))
      << read_text(first_output);
  ChildProcess second(kBinary, {"--headless", "--data-dir", data.string(), "--frames", "5"},
                      second_output);
  EXPECT_EQ(second.wait(30s), 4);  // the data folder is in use
  EXPECT_NE(read_text(second_output).find("another copy of the game is running on the data folder"),
            std::string::npos)
      << read_text(second_output);
  EXPECT_TRUE(first.running());
}

// Loading, level 1 in the game scene directly, its win, levels 2 to 4 and home; beside
// it a run whose level clock is cut to 3 s reaches the fail page.
TEST(Autoplay, PlaysFourLevelsFromAFreshInstallToHomeAndReachesTheFailPage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  RunFolder win_folder("e2e", "win"), fail_folder("e2e", "fail");
  WindowedRun win(win_folder, {"--autoplay-levels", "4", "--seed", "11"}, kLastFrame);
  WindowedRun fail(fail_folder, {"--level-clock", "3", "--seed", "5", "--frames", "900"}, 900);

  ASSERT_EQ(win.child->wait(300s), 0) << read_text(win.output);
  ASSERT_EQ(fail.child->wait(120s), 0) << read_text(fail.output);

  std::string log = read_text(win.output);
  std::vector<long> boards = marks(log, "board"), wins = marks(log, "winPage"),
                    homes = marks(log, "home");
  ASSERT_EQ(wins.size(), 4u) << log;
  ASSERT_EQ(homes.size(), 1u) << "a player on level 1 starts in the game scene\n" << log;
  ASSERT_FALSE(boards.empty());
  EXPECT_LT(boards.front(), wins.front());
  EXPECT_LT(wins.back(), homes.front());
  EXPECT_TRUE(marks(log, "failPage").empty());

  StoreSnapshot store = StoreSnapshot::read(win.data);
  EXPECT_EQ(store.problems(), std::vector<std::string>{});
  EXPECT_EQ(store.level(), 5);
  auto box = store.gift_box();
  ASSERT_TRUE(box) << "no gift-box record";
  // Each pair earns a star for each cell of its path, so at least one (even with the last
  // stars still flying when the page books them).
  EXPECT_GE(box->value("curStar", 0), static_cast<int>(marks(log, "pair").size())) << box->dump();
  EXPECT_EQ(box->value("goalStar", 0), 1500) << box->dump();

  std::string fail_log = read_text(fail.output);
  std::vector<long> fails = marks(fail_log, "failPage");
  ASSERT_FALSE(fails.empty()) << fail_log;
  EXPECT_TRUE(marks(fail_log, "winPage").empty());
  EXPECT_EQ(StoreSnapshot::read(fail.data).level(), 1) << "a lost level is played again";

  const std::map<std::string, std::optional<Picture>> shots = {
      {"home", win.first_shot(homes.front() + kSettle, kLastFrame)},
      {"board mid-play", win.first_shot((boards.front() + wins.front()) / 2, wins.front())},
      {"win page", win.first_shot(wins.front() + kSettle, next_after(boards, wins.front()))},
      {"fail page", fail.first_shot(fails.front() + kSettle,
                                    next_after(marks(fail_log, "board"), fails.front()))},
  };
  for (const auto& [what, picture] : shots) expect_not_blank(picture, what);
  for (auto a = shots.begin(); a != shots.end(); ++a)
    for (auto b = std::next(a); b != shots.end(); ++b) {
      if (!a->second || !b->second) continue;
      EXPECT_GT(a->second->difference(*b->second), 0.05) << a->first << " looks like " << b->first;
    }
}

// A returning player on level 3 finds the turntable open by itself on the home screen:
// self-play spins it for free, takes the prize, closes it and wins two more levels.
TEST(Autoplay, GoesOnThroughTheDialogsThatOpenByThemselves) {
  RunFolder folder("e2e", "dialogs");
  fs::path data = folder.path() / "data";
  // The day of the last free spin; the store may hold it empty.
  auto wheel_spun = [](const StoreSnapshot& store) {
    auto day = store.values().find("tavoro_truentable_free_day");
    return day != store.values().end() && !day->second.text.empty();
  };
  auto play_two = [&](const std::string& run, const std::string& seed) {
    fs::path output = folder.path() / (run + ".txt");
    ChildProcess child(kTavoroBinary,
                       {"--headless", "--autoplay", "--autoplay-levels", "2", "--data-dir",
                        data.string(), "--seed", seed},
                       output);
    EXPECT_EQ(child.wait(120s), 0) << read_text(output);
    return read_text(output);
  };

  // A new player wins levels 1 and 2; the run ends on the home screen without touching it.
  std::string first = play_two("first", "3");
  StoreSnapshot before = StoreSnapshot::read(data);
  ASSERT_EQ(before.level(), 3) << first;
  ASSERT_FALSE(wheel_spun(before)) << "the first run spun the wheel\n" << first;

  std::string log = play_two("again", "4");
  std::vector<long> wheel = marks(log, "dialog turnTable"), boards = marks(log, "board");
  ASSERT_FALSE(wheel.empty()) << "the wheel did not open by itself\n" << log;
  ASSERT_FALSE(boards.empty()) << log;
  EXPECT_LT(wheel.front(), boards.front());
  EXPECT_FALSE(marks(log, "free on turnTable").empty()) << log;
  EXPECT_FALSE(marks(log, "dialog awardGetPanel").empty()) << "no prize panel\n" << log;
  EXPECT_EQ(marks(log, "winPage").size(), 2u) << log;
  EXPECT_EQ(log.find("no way on"), std::string::npos) << log;

  StoreSnapshot after = StoreSnapshot::read(data);
  EXPECT_EQ(after.problems(), std::vector<std::string>{});
  EXPECT_EQ(after.level(), 5);
  EXPECT_TRUE(wheel_spun(after)) << "the free spin was not booked";
}

// SIGKILL at random moments of play, again and again on one data folder: every restart
// loads, every value still reads, the level never moves back, coins and props stay >= 0.
TEST(Autoplay, SurvivesBeingKilledAtRandomMoments) {
  RunFolder folder("e2e", "kill");
  fs::path data = folder.path() / "data";
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> moment_ms(0, 1500);
  std::int64_t level = 1;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    fs::path output = folder.path() / ("run" + std::to_string(run) + ".txt");
    ChildProcess child(
        kTavoroBinary,
        {"--headless", "--autoplay", "--data-dir", data.string(), "--seed", std::to_string(run)},
        output);
    bool loaded = child.wait_until(
        [&] {
          std::string log = read_text(output);
          return !marks(log, "board").empty() || !marks(log, "home").empty();
        },
        60s);
    ASSERT_TRUE(loaded) << read_text(output);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment_ms(random)));
    ASSERT_TRUE(child.running()) << read_text(output);
    child.kill();

    StoreSnapshot store = StoreSnapshot::read(data);
    EXPECT_EQ(store.problems(), std::vector<std::string>{});
    ASSERT_TRUE(store.level());
    EXPECT_GE(*store.level(), level) << "the level moved back";
    level = *store.level();
    EXPECT_GE(store.coins().value_or(0), 0);
    for (const auto& [prop, count] : store.props()) EXPECT_GE(count, 0) << prop;
  }
  EXPECT_GT(level, 1) << "the runs never won a level";
}

}  // namespace
