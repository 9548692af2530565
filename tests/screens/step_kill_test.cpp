// Stopping the game at every commit of a game step. A child process (fork) plays one step
// through the real scene and dialogs, and dies at the n-th commit of the store; a restart
// on the same data folder (which books the rewards still owed) must then hold the progress
// of before the step or of after it, never a mixture: no reward lost or paid twice, no
// stars lost, no day used up without its reward. n runs from the first commit until the
// child gets through the step without reaching it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/services/clock.h"
#include "engine/services/settings.h"
#include "src/features/crazy_gift_item.h"
#include "src/features/gift_box.h"
#include "src/features/gift_box_data.h"
#include "src/features/lucky_box.h"
#include "src/features/sign_page.h"
#include "src/features/store_page.h"
#include "src/features/time_pack_dia.h"
#include "src/features/turntable.h"
#include "src/play/game.h"
#include "src/play/level_clock.h"
#include "src/play/tutorial.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/get_props.h"
#include "src/resources/pending_awards.h"
#include "src/screens/game_types.h"
#include "src/screens/gameover.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/timer.h"
#include "src/state/global.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;
using Global = G1_Tavoro_Global;
using RecordingPlatform = tavoro_test::RecordingPlatform;

constexpr std::int64_t kNow = 1'700'000'000;
constexpr int kKilled = 9;  // the child's exit code when it stopped at its commit
constexpr int kMostCommits = 60;

// The stored values that a game step may change, as the next start reads them.
using Progress = std::map<std::string, std::string>;

Progress progressOf(const eng::Settings& store) {
  Progress progress;
  for (const char* key :
       {"tavoro_cur_level", "tavoro_level_mode_prop_num", "Key_Gold", "tavoro_giftboxdata_record",
        "G1_Tavoroalbum_unlock_list", "tavoro_truentable_free_day", "tavoro_sign_record",
        "tavoro_giftVault_record", "tavoro_gifttimepack_record", "G1_Tavorogift_crazy_record",
        "tavoro_game_archive_record"}) {
    std::optional<eng::Settings::Value> value = store.find(key);
    if (!value) continue;
    std::string& shown = progress[key];
    if (auto* text = std::get_if<std::string>(&*value)) shown = *text;
    if (auto* number = std::get_if<std::int32_t>(&*value)) shown = std::to_string(*number);
  }
  // The saved level only as far as a step changes it: there, and its clock.
  if (auto archive = progress.find("tavoro_game_archive_record"); archive != progress.end()) {
    auto json = nlohmann::json::parse(archive->second, nullptr, false);
    archive->second = json.is_object() ? std::to_string(json.value("time", 0)) : "";
  }
  // The lucky box's countdown runs by itself; a step only starts it again.
  progress["lucky box started"] =
      std::to_string(store.get_int("tavoro_luckyboxdata_record", -1) > 0);
  return progress;
}

std::string describe(const Progress& progress) {
  std::string text;
  for (const auto& [key, value] : progress) text += "  " + key + " = " + value + "\n";
  return text;
}

// One game step: how its data folder is made, the play that leads up to it, and the step.
struct Step {
  const char* name;
  std::function<void()> prepare;  // on the fresh store
  std::function<void()> lead;     // before the commits are counted
  std::function<void()> play;     // the step
};

class StepKillTest : public tavoro_test::GameTest {
 protected:
  StepKillTest() { boot(); }
  ~StepKillTest() override { eng::clock::set_source({}); }

  // What the game's start-up sets up, again after each restart.
  void boot() {
    useGame();
    register_game_types();
    useSounds({"click", "btn", "win", "fail", "reward", "zhuanpan", "gift_open", "bonus",
               "box_show", "sucConnection", "little_star", "board_load", "shuffle", "timer_tick"});
    Global::init();
    Global::module_lifes = false;
    // The new player's guide has been shown: its overlay would take the steps' taps.
    for (auto step : {Tutorial::Step::FirstPair, Tutorial::Step::SecondPair, Tutorial::Step::Hint})
      CorvaneSDK_StorageMgr::GetInstance().SetInt(Tutorial::key(step), 1);
    eng::clock::set_source([] { return kNow; });
    eng::random::seed(7);  // the same prizes in every child
    eng::Node* timers = h.world().create_root("timers");
    timers->set_keep_across_scenes(true);
    timers->add_component<CorvaneSDKTimer>();
    installPlatform().videos = RecordingPlatform::Videos::Watched;
    CorvaneSDKManager::GetInstance().platformString = "test";
    h.load_scene("G1_Tavoro_Game");
    h.step();
  }
  void run(float seconds) { h.run_for(seconds); }
  eng::Node* open(std::string_view name, std::function<void(eng::Node*)> fill = {}) {
    eng::Node* opened = nullptr;
    Global::showUiPrefab(name, true, [&](eng::Node* dia) {
      opened = dia;
      if (fill) fill(dia);
    });
    h.step();
    run(0.4f);
    return opened;
  }
  // Takes the reward panel's reward as offered.
  void takeAward() {
    run(0.4f);
    auto* panel = h.component<G1_Tavoro_AwardGetPanel>("Canvas/awardGetPanel");
    if (panel) panel->btnCall("get");
    run(0.5f);
  }

  // The progress after a restart on the folder, once the rewards still owed are booked.
  Progress restartedProgress() {
    h.restart();
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    PendingAwards::grantAll();
    EXPECT_TRUE(PendingAwards::read().empty());
    Progress progress = progressOf(h.settings());
    h.settings().close();
    return progress;
  }

  // Plays the step in a child that dies at its n-th commit; true when it did die there.
  bool playKilledAt(const Step& step, int n) {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failuresBefore = result->total_part_count();
    pid_t child = fork();
    if (child == 0) {
      h.restart();
      boot();
      step.lead();
      int commits = 0;
      h.settings().set_commit_hook([&commits, n] {
        if (++commits == n) _exit(kKilled);
      });
      step.play();
      _exit(result->total_part_count() == failuresBefore ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << step.name << " ended by a signal at commit " << n;
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(code == 0 || code == kKilled) << step.name << ": the child failed at commit " << n;
    return code == kKilled;
  }

  void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
      fs::copy_file(entry.path(), to / entry.path().filename());
  }

  void check(const Step& step) {
    SCOPED_TRACE(step.name);
    step.prepare();
    h.settings().close();
    fs::path prepared = fs::path(h.data_dir().string() + "-prepared");
    copyFolder(h.data_dir(), prepared);

    std::vector<Progress> seen;
    bool killed = true;
    for (int n = 1; killed && n <= kMostCommits; ++n) {
      copyFolder(prepared, h.data_dir());
      killed = playKilledAt(step, n);
      seen.push_back(restartedProgress());
    }
    fs::remove_all(prepared);
    ASSERT_FALSE(killed) << "the step took more than " << kMostCommits << " commits";
    ASSERT_GE(seen.size(), 2u) << "the step stored nothing";
    const Progress& before = seen.front();
    const Progress& after = seen.back();
    EXPECT_NE(before, after) << "the step changed nothing:\n" << describe(after);
    for (std::size_t n = 1; n + 1 < seen.size(); ++n) {
      EXPECT_TRUE(seen[n] == before || seen[n] == after)
          << "stopped at commit " << n + 1 << " of " << seen.size() - 1 << ":\n"
          << describe(seen[n]) << "before the step:\n"
          << describe(before) << "after it:\n"
          << describe(after);
    }
    h.restart();
    boot();
  }

  G1_Tavoro_Game& game() { return *h.component<G1_Tavoro_Game>("Canvas"); }
};

void setCoins(std::int32_t coins) { MO_Tool::SetString("Key_Gold", std::to_string(coins)); }

void onLevel(std::int32_t level) {
  Global::setLinkLocal(Global::localKey::LEVEL, std::to_string(level));
}

TEST_F(StepKillTest, AWonLevelWithAFullChestAndTheGiftItOpens) {
  auto prepare = [] {
    onLevel(30);
    setCoins(100);
    gift_box::saveGiftBoxData(GiftBoxData{1490, 2, GiftBoxData::kGoalStar});
  };
  auto win = [this] {
    Global::curLevelStar = 40;
    Global::showUiPrefab("winPage");
    h.step();
  };
  check({"won level", prepare, [] {},
         [this, win] {
           win();
           run(0.2f);
         }});
  check({"gift box", prepare,
         [this, win] {
           win();
           run(0.8f);  // the bar fills and the chest opens
         },
         [this] {
           auto* box = h.component<G1_Tavoro_GiftBox>("Canvas/giftBox");
           ASSERT_NE(box, nullptr);
           box->openClick();
           run(G1_Tavoro_GiftBox::kOpenSeconds + 0.2f);
           box->btnCall("get");
           run(0.5f);
         }});
}

TEST_F(StepKillTest, EveryRewardClaim) {
  auto none = [] {};
  const Step steps[] = {
      {"turntable", none, [this] { open("turnTable"); },
       [this] {
         h.component<G1_Tavoro_Turntable>("Canvas/turnTable")->btncall("free");
         run(G1_Tavoro_Turntable::kTurnSeconds + 0.2f);
         takeAward();
       }},
      {"lucky box", none, [this] { open("luckyBox"); },
       [this] {
         h.component<G1_Tavoro_LuckyBox>("Canvas/luckyBox")->btnCall("free");
         takeAward();
       }},
      {"prop vault", [] { Global::GetGiftVault(GiftVaultRecord::kVideos - 1, false); },
       [this] { open("propDiaPropVault"); },
       [this] {
         h.component<G1_Tavoro_LuckyBox>("Canvas/propDiaPropVault")->btnCall("vaultClick");
         takeAward();
       }},
      {"sign-in", none, [this] { open("signPage"); },
       [this] {
         h.component<G1_Tavoro_SignPage>("Canvas/signPage")->btnCall("sign");
         takeAward();
       }},
      {"time-pack card", none,
       [this] {
         open("propDiaTimePack");
         // Every video of the first card but its last.
         auto* pack = h.component<G1_Tavoro_TimePackDia>("Canvas/propDiaTimePack");
         for (std::int32_t v = 1; v < pack->config[0].videoCount; ++v) {
           pack->btnCall("0");
           run(0.3f);
         }
       },
       [this] {
         h.component<G1_Tavoro_TimePackDia>("Canvas/propDiaTimePack")->btnCall("0");
         takeAward();
       }},
      {"crazy-gift card", none, [this] { open("propDiaCrazy"); },
       [this] {
         h.component<G1_Tavoro_CrazyGiftItem>("Canvas/propDiaCrazy/panel/content/slot0")
             ->btnCall("free");
         takeAward();
       }},
      {"store video", none, [this] { open("storePage"); },
       [this] {
         h.component<G1_Tavoro_StorePage>("Canvas/storePage")->btnCall("videogetcoin");
         takeAward();
       }},
      {"prop offer for coins", [] { setCoins(500); },
       [this] {
         open("propGetDia",
              [](eng::Node* dia) { dia->get_component<G1_Tavoro_GetProps>()->initPanel("bomb"); });
       },
       [this] {
         h.component<G1_Tavoro_GetProps>("Canvas/propGetDia")->btnCall("coinBuy");
         takeAward();
       }},
      {"revive for coins", [] { setCoins(500); },
       [this] {
         Global::isPause = false;
         h.component<G1_Tavoro_LevelClock>("Canvas")->setTimeLeft(2);
         run(0.5f);  // the clock runs out and the fail page opens
       },
       [this] {
         h.component<G1_Tavoro_Gameover>("Canvas/failPage")->btnCall("revive_coin");
         run(0.5f);
       }},
  };
  for (const Step& step : steps) check(step);
}

}  // namespace
