// The global state's stored helpers (level, prop stock, wrapped values), start-up prices,
// opening UI pieces and the level analytics.
#include "src/state/global.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "engine/ui/text.h"
#include "tests/state/state_fixture.h"

namespace {

using G = G1_Tavoro_Global;
using state_test::StateTest;

// Checks the stored state helpers by writing raw values to the store, calling a helper, then
// reading both its result and the record it left. The level and the prop stock sit in a wrapper
// such as {"v":5,"data":"1"}, and the stock is itself JSON text inside data. Many reads also
// write, adding a default or correcting a record, so the tests compare the store after the call as
// well. Opening a UI piece takes a frame, so those tests step the harness before they look for it.
constexpr const char* kLevelKey = "tavoro_cur_level";
constexpr const char* kStockKey = "tavoro_level_mode_prop_num";

class GlobalTest : public StateTest {
 protected:
  // The marker tells a missing key apart from a stored empty string.
  std::string stored(const char* key) { return store().get_string(key, "<none>"); }
  void store_stock(const std::string& stockJson) { G::setLinkLocal(kStockKey, stockJson); }
  // Parses twice, because the stock is JSON inside a JSON string: {"v":5,"data":"{\"bomb\":4}"}
  // gives {"bomb":4}. It throws if the key is missing or its value is unreadable.
  nlohmann::json stored_stock() {
    auto item = nlohmann::json::parse(stored(kStockKey));
    return nlohmann::json::parse(item.at("data").get<std::string>());
  }
};

TEST_F(GlobalTest, LevelOnAFreshInstallIsOneAndStoredWrapped) {
  int storageChanges = 0;
  CorvaneSDK_EventCenter::GetInstance().AddEventListener("ON_STORAGE_CHANGE",
                                                         [&] { ++storageChanges; });

  // A missing level counts as 1, and adding 0 still writes it back. The next call makes it 2, and
  // the call without an argument adds nothing.
  EXPECT_EQ(G::addLevel(0), 1);
  EXPECT_EQ(stored(kLevelKey), R"({"v":5,"data":"1"})");
  EXPECT_EQ(G::addLevel(1), 2);
  EXPECT_EQ(G::addLevel(), 2);
  EXPECT_EQ(stored(kLevelKey), R"({"v":5,"data":"2"})");

  // The key is registered for the debug panel on every read, though stored directly.
  EXPECT_EQ(CorvaneSDK_StorageMgr::GetInstance().GetAllKey().at(kLevelKey), "string");
  // Three addLevel calls give three events, although the last one left the value at 2.
  EXPECT_EQ(storageChanges, 3);
  EXPECT_FALSE(store().has_key(std::string("G1_Tavoro") + kLevelKey));
}

TEST_F(GlobalTest, WrappedNumberMayBeAJsonNumber) {
  // The data may be a number or text, but the sum is written back as text: 12 becomes "13".
  G::setLinkLocal(kLevelKey, 12);
  EXPECT_EQ(stored(kLevelKey), R"({"v":5,"data":12})");
  EXPECT_EQ(G::addLevel(1), 13);
  EXPECT_EQ(stored(kLevelKey), R"({"v":5,"data":"13"})");
}

TEST_F(GlobalTest, UnreadableLevelIsReadAsMissingLoggedAndLeavesOtherValuesAlone) {
  using namespace std::string_literals;
  struct Case {
    eng::Settings::Value stored;
    const char* logged;
  };
  // Two kinds of damage: a value that is no wrapper at all, and a wrapper whose data is no 32-bit
  // number, such as 99999999999. The last two rows store a plain int and a plain float where text
  // is expected.
  const Case cases[] = {
      {"abc"s, R"(the text "abc", which does not read as wrapped value; read as missing)"},
      {R"({"v":5,"data":"x"})"s, R"(the text "x", which does not read as number; read as 1)"},
      {R"({"v":5})"s, R"(the text "{"v":5}", which does not read as wrapped value)"},
      {"[1]"s, R"(the text "[1]", which does not read as wrapped value)"},
      {R"({"v":5,"data":"99999999999"})"s,
       R"(the text "99999999999", which does not read as number)"},
      {5, "the int 5, which does not read as wrapped value; read as missing"},
      {2.5f, "the float 2.5, which does not read as wrapped value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Stored anew in each round to show that repairing the level leaves its neighbour alone.
    store_stock(R"({"bomb":2})");
    // The setter has to match the type held by the variant. The last branch takes what remains to
    // be a float, and std::get throws if it is not.
    if (const auto* text = std::get_if<std::string>(&c.stored)) {
      ASSERT_TRUE(store().set_string(kLevelKey, *text));
    } else if (const auto* number = std::get_if<std::int32_t>(&c.stored)) {
      ASSERT_TRUE(store().set_int(kLevelKey, *number));
    } else {
      ASSERT_TRUE(store().set_float(kLevelKey, std::get<float>(c.stored)));
    }
    // Drops what the setup logged, so the single warning counted below comes from addLevel.
    h.clear_log();
    EXPECT_EQ(G::addLevel(0), 1);
    EXPECT_EQ(stored(kLevelKey), R"({"v":5,"data":"1"})");
    EXPECT_EQ(stored_stock(), (nlohmann::json{{"bomb", 2}}));
    std::vector<std::string> warnings = h.logged(eng::log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Searches for a part of the message, since some of the expected texts give only its
    // beginning.
    EXPECT_NE(warnings[0].find(std::string(kLevelKey) + " holds " + c.logged), std::string::npos)
        << warnings[0];
  }
}

TEST_F(GlobalTest, NumberByKeySaturatesAtTheEndsOfItsRange) {
  constexpr std::int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  struct Case {
    std::int32_t stored, add, result;
  };
  // Sums beyond the range stop at its end: the maximum plus 1 stays the maximum. Sums of opposite
  // signs are exact, so the maximum plus the minimum is -1 whichever of them is stored.
  const Case cases[] = {
      {kMax, 1, kMax},  {kMax - 1, 5, kMax},  {kMax, kMax, kMax},
      {kMin, -1, kMin}, {kMin + 1, -5, kMin}, {kMin, kMin, kMin},
      {kMax, kMin, -1}, {kMin, kMax, -1},     {kMax, -1, kMax - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " + " << c.add);
    G::setLinkLocal(kLevelKey, std::to_string(c.stored));
    EXPECT_EQ(G::addNumByKey(c.add, kLevelKey, 1), c.result);
    EXPECT_EQ(G::getLinkLocal(kLevelKey), std::to_string(c.result));
  }
}

TEST_F(GlobalTest, PropStockStartsAtFiveAndIsStoredOnlyOnceItChanges) {
  EXPECT_EQ(G::getPropNumByKey("bomb"), 5);
  EXPECT_FALSE(store().has_key(kStockKey));
  // The second argument is a change to the count, 5 - 1 = 4. Without it the call only reads, which
  // is why no key existed before this line.
  EXPECT_EQ(G::getPropNumByKey("bomb", -1), 4);
  EXPECT_EQ(stored(kStockKey), R"({"v":5,"data":"{\"bomb\":4}"})");

  EXPECT_EQ(G::getPropNumByKey("hint", -2), 3);
  EXPECT_EQ(G::getPropNumByKey("hint", -10), 0) << "never below zero";
  EXPECT_EQ(G::getPropNumByKey("upset", 3), 8);
  // Only props whose count was changed are listed; "frozen" is absent and would still read as 5.
  EXPECT_EQ(stored_stock(), (nlohmann::json{{"bomb", 4}, {"hint", 0}, {"upset", 8}}));
}

TEST_F(GlobalTest, UnreadablePropStockKeepsWhatStillReads) {
  // A bad entry reads as the starting stock and is written back untouched.
  store_stock(R"({"bomb":"x","hint":2})");
  EXPECT_EQ(G::getPropNumByKey("bomb"), 5);
  EXPECT_EQ(G::getPropNumByKey("hint", 1), 3);
  // Adding to "hint" rewrites the whole stock, so the unreadable "bomb" entry has to be carried
  // over as it was.
  EXPECT_EQ(stored_stock(), (nlohmann::json{{"bomb", "x"}, {"hint", 3}}));

  // Out of range or not whole is no count either; a full count stays full.
  store_stock(R"({"bomb":1e30,"upset":2147483648,"frozen":2.5,"hint":2147483647})");
  EXPECT_EQ(G::getPropNumByKey("bomb"), 5);
  // 2147483648 is one above the largest 32-bit count, so it reads as the starting 5 and is not cut
  // down to the maximum.
  EXPECT_EQ(G::getPropNumByKey("upset"), 5);
  EXPECT_EQ(G::getPropNumByKey("frozen"), 5);
  EXPECT_EQ(G::getPropNumByKey("hint", 1), INT32_MAX);
  EXPECT_EQ(stored_stock()["bomb"], 1e30);

  // A stock that is not JSON reads as empty; a pure read does not rewrite it.
  store_stock("{broken");
  EXPECT_EQ(G::getPropNumByKey("hint"), 5);
  EXPECT_EQ(G::getLinkLocal(kStockKey), "{broken");
  EXPECT_TRUE(loggedCount(eng::log::Level::Warning, "prop stock"));
}

// Moving the clock back gives no daily reward twice: a day stored after today counts as
// taken today, and today is stored in its place.
TEST_F(GlobalTest, ADayStoredAfterTodayCountsAsTakenToday) {
  // Built from local time, so the day is 2027-01-04 in whatever time zone the test runs.
  const std::int64_t kNoon = eng::clock::from_local({2027, 1, 4, 12, 0, 0});
  eng::clock::set_source([kNoon] { return kNoon; });
  struct Case {
    const char* what;
    std::string_view key;
    std::string stored;
    std::function<bool()> takenToday;
    bool taken;
    std::string after;  // the record afterwards
  };
  // The helper says whether the free spin is still left, so "taken" is its opposite.
  auto spun = [] { return !G::isFreeTurnTable(); };
  // Only the day that marks the reward as taken is pulled back: the earlier sign-in day, the video
  // count and the vault's createTime stay. A past day or a text that is no date is left as stored
  // and does not block the reward.
  const Case cases[] = {
      {"spun tomorrow", G::localKey::TURNTABLE_FREE_DAY, "2027-01-05", spun, true, "2027-01-04"},
      {"signed tomorrow", G::localKey::SIGN, R"(["2027-01-03","2027-01-05"])",
       [] { return !G::checkCanSignToday(); }, true, R"(["2027-01-03","2027-01-04"])"},
      {"vault taken tomorrow", G::localKey::GIFT_VAULT,
       R"({"getTime":"2027-01-05","videoCount":3,"createTime":"2027-01-05"})",
       [] { return !G::GetGiftVault(0, false).getTime.empty(); }, true,
       R"({"getTime":"2027-01-04","videoCount":3,"createTime":"2027-01-05"})"},
      {"spun yesterday", G::localKey::TURNTABLE_FREE_DAY, "2027-01-03", spun, false, "2027-01-03"},
      {"no date", G::localKey::TURNTABLE_FREE_DAY, "2027-99-zz", spun, false, "2027-99-zz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(store().set_string(c.key, c.stored));
    // Has to run before the record is read, because the check itself replaces the later day.
    EXPECT_EQ(c.takenToday(), c.taken);
    EXPECT_EQ(store().get_string(c.key), c.after);
  }
  // takenDay gets the name without "G1_Tavoro" and finds the record under the prefixed key.
  ASSERT_TRUE(store().set_string("G1_Tavorochall_pass_date", "2027-02-01"));
  EXPECT_EQ(G::takenDay("chall_pass_date", true), "2027-01-04");
  EXPECT_EQ(store().get_string("G1_Tavorochall_pass_date"), "2027-01-04");
  // Removes the fixed noon, which would otherwise stay in force after this test.
  eng::clock::set_source({});
}

TEST_F(GlobalTest, InitReadsTheLevelAndAddsThePricesOnce) {
  G::init();
  EXPECT_EQ(stored(kLevelKey), R"({"v":5,"data":"1"})");
  EXPECT_EQ(G::propPrice, (global_detail::PropPrices{
                              {"bomb", 50}, {"upset", 100}, {"hint", 50}, {"frozen", 150}}));
  // A price that differs from the starting 50 shows whether the second init overwrites it; that
  // init only logs an error.
  G::propPrice["bomb"] = 70;
  G::init();
  EXPECT_EQ(G::propPrice.at("bomb"), 70) << "a second init changes no price";
  EXPECT_TRUE(loggedCount(eng::log::Level::Error, "init ran twice"));
}

TEST_F(GlobalTest, BoolsGoThroughTheStorageManagerWithFixAsThePrefix) {
  // Reading a missing bool returns the default and stores it as "1". With false as the last
  // argument the key has no prefix, while SetBool below adds it by default.
  EXPECT_TRUE(G::GetBool("Key_Sound", true, false));
  EXPECT_EQ(store().get_string("Key_Sound"), "1");
  G::SetBool("isRemovedAD", true);
  EXPECT_EQ(store().get_string("G1_TavoroisRemovedAD"), "1");
  G::SetString("Key_Gold", "30");
  EXPECT_EQ(store().get_string("Key_Gold"), "30");
  EXPECT_FALSE(CorvaneSDK_StorageMgr::GetInstance().GetAllKey().contains("Key_Gold"))
      << "a direct write";
}

TEST_F(GlobalTest, LevelAnalyticsStopAboveLevel300AndInTheChallenge) {
  struct Report {
    void (*send)(std::int32_t);
    const char* statue;  // what the facade keeps for the report
  };
  struct Case {
    int level;
    GameMode mode;
    bool sent;
  };
  // Level 300 is the last one reported and 301 the first left out. Level 1 in the challenge shows
  // that the mode alone is enough to stop a report.
  for (auto [level, mode, sent] :
       {Case{300, GameMode::normal, true}, Case{301, GameMode::normal, false},
        Case{1, GameMode::chall, false}}) {
    G::curGameMode = mode;
    for (auto [send, statue] : {Report{G::gameDotStart, "开始"}, Report{G::gameDotFail, "失败"},
                                Report{G::gameDotFinish, "过关"}}) {
      // Cleared before each report, so a record left by the previous one cannot pass for this one.
      ASSERT_TRUE(store().delete_all());
      send(level);
      EXPECT_EQ(stored("G1_TavorologCurLvStatue"), sent ? statue : "<none>")
          << statue << " " << level;
      EXPECT_EQ(stored("G1_TavorologCurLvModel"), sent ? "level" : "<none>");
      EXPECT_EQ(store().get_int("G1_TavorologCurLv", -1), sent ? level : -1);
    }
  }
}

// Opening UI pieces from a folder of test templates.
class ShowUiPrefabTest : public StateTest {
 protected:
  ShowUiPrefabTest() : StateTest(TAVORO_SOURCE_DIR "/tests/state/data") {
    canvas = h.world().create_root("Canvas");
    other = canvas->add_child("other");
  }
  eng::Node* canvas;
  eng::Node* other;
};

TEST_F(ShowUiPrefabTest, OpensUnderTheCanvasNamedAtScaleOneAndPositionZero) {
  std::vector<eng::Node*> called;
  G::showUiPrefab("testPanel", true, [&](eng::Node* panel) {
    // The callback may rely on the piece already hanging in its final place.
    EXPECT_EQ(panel->parent(), canvas) << "placed before the call";
    called.push_back(panel);
  });
  EXPECT_TRUE(called.empty()) << "loads on a later frame";
  h.step();
  ASSERT_EQ(called.size(), 1u);
  eng::Node* panel = h.find("Canvas/testPanel");
  ASSERT_EQ(panel, called[0]);
  EXPECT_EQ(panel->local_scale(), (eng::Vec2{1, 1}));
  EXPECT_EQ(panel->local_position(), (eng::Vec2{0, 0}));
  EXPECT_EQ(h.text("Canvas/testPanel/title"), "title");
}

TEST_F(ShowUiPrefabTest, GivenParentWinsAndWithoutCanvasThePieceStaysARoot) {
  // The given parent wins although the flag asks for the canvas. With the flag false and no
  // parent, the piece becomes a root.
  G::showUiPrefab("testPanel", true, {}, other);
  G::showUiPrefab("testPanel", false);
  h.step();
  EXPECT_NE(h.find("Canvas/other/testPanel"), nullptr);
  EXPECT_NE(h.find("testPanel"), nullptr);
  EXPECT_EQ(h.find("Canvas/testPanel"), nullptr);
}

TEST_F(ShowUiPrefabTest, ParentGoneWhileLoadingDropsThePiece) {
  bool called = false;
  G::showUiPrefab(
      "testPanel", true, [&](eng::Node*) { called = true; }, other);
  other->destroy();
  // Completes the destruction before the next frame, so the load ends with its parent already
  // gone. The piece must then vanish, not fall back to the canvas or become a root.
  h.world().flush_destroyed();
  h.step();
  EXPECT_FALSE(called);
  EXPECT_EQ(h.find("testPanel"), nullptr);
  EXPECT_EQ(h.find("Canvas/testPanel"), nullptr);
}

TEST_F(ShowUiPrefabTest, TemplateThatDoesNotLoadIsLogged) {
  bool called = false;
  // A template that exists but cannot be read logs an error, while a missing one logs a warning.
  // In neither case is the callback run, so a caller cannot count on being called.
  G::showUiPrefab("brokenPanel", true, [&](eng::Node*) { called = true; });
  G::showUiPrefab("noSuchPanel", true, [&](eng::Node*) { called = true; });
  h.step();
  EXPECT_FALSE(called);
  EXPECT_TRUE(loggedCount(eng::log::Level::Error, "预制体加载失败---"));
  EXPECT_TRUE(loggedCount(eng::log::Level::Warning, "prefab/noSuchPanel资源路径不存在 加载失败"));
}

}  // namespace
