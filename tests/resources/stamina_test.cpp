// Stamina rules: recovery from the stored record, the gate on starting, adding, unlimited
// periods, the countdown texts, the switch, and records that do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "src/resources/stamina.h"
#include "tests/resources/stamina_fixture.h"

namespace {

using Stamina = G1_Tavoro_Stamina;
using stamina_test::kMinute;
using stamina_test::StaminaTest;

// Checks the stamina rules on the stored JSON record without a dialog. GetData reads the record,
// adds the units recovered since and refreshes the static curNum, maxlimit and isUnlimited, which
// the other calls and the countdown work with. A test therefore stores a record, moves now by
// hand, makes a call and compares the returned data, the statics and the stored text. One unit
// takes 30 minutes, and the plain maximum is 5. Comparing the whole text here also fixes the order
// of the record's members.
TEST_F(StaminaTest, FreshInstallReadsFiveOfFiveAndStoresTheRecordInItsFieldOrder) {
  staminaData data = Stamina::GetData();
  EXPECT_EQ(data.val, 5);
  EXPECT_EQ(Stamina::curNum, 5);
  EXPECT_EQ(Stamina::maxlimit, 5);
  EXPECT_EQ(stored_text(),
            R"({"unlimiteTime":0,"val":5,"lastRecorverTime":1700000000,"defMaxlimit":5})");
  EXPECT_EQ(Stamina::GetRecoverTime(), "Max");
}

// One row of the recovery table: the record before a read, and the units, recovery time and
// countdown expected after it.
struct RecoveryCase {
  const char* name;
  std::int32_t units;
  std::int32_t minutesAgo;  // negative: the last recovery lies ahead (clock set back)
  std::int32_t invites;
  std::int32_t wantUnits;
  std::int32_t wantMinutesAgo;  // of lastRecorverTime after the read
  const char* countdown;
};

TEST_F(StaminaTest, ReadCatchesUpWholePeriodsAndKeepsThePartOfAPeriodAlreadyRun) {
  // After 70 minutes two periods of 30 are paid out and 10 minutes stay on the clock, leaving
  // 20:00. Reaching the maximum drops the rest and moves the time to now. With a time 45 minutes
  // ahead nothing is added, and the wait is 45 + 30 minutes.
  const RecoveryCase cases[] = {
      {"capped at the maximum", 2, 100, 0, 5, 0, "Max"},
      {"two periods of 70 minutes", 2, 70, 0, 4, 10, "20:00"},
      {"less than a period", 2, 29, 0, 2, 29, "01:00"},
      {"clock set back", 2, -45, 0, 2, -45, "1:15:00"},
      {"invites raise the maximum", 5, 200, 2, 7, 0, "Max"},
      {"nothing left, one period", 0, 31, 0, 1, 1, "29:00"},
  };
  for (const RecoveryCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::RunFields<Stamina::Fields>::restart();
    eng::clock::set_source([this] { return now; });
    set_invites(c.invites, c.invites);
    store_record(c.units, c.minutesAgo);

    staminaData data = Stamina::GetData();
    EXPECT_EQ(data.val, c.wantUnits);
    EXPECT_EQ(Stamina::curNum, c.wantUnits);
    EXPECT_EQ(Stamina::maxlimit, 5 + c.invites);
    // Had the read set the time to now in each case, the part of a period already run would be
    // lost, and frequent reads could keep a unit from ever arriving.
    EXPECT_EQ(data.lastRecorverTime, now - c.wantMinutesAgo * kMinute);
    EXPECT_EQ(stored_record()["val"], c.wantUnits);
    EXPECT_EQ(stored_record()["lastRecorverTime"], now - c.wantMinutesAgo * kMinute);
    EXPECT_EQ(Stamina::GetRecoverTime(), c.countdown);
  }
}

TEST_F(StaminaTest, ReadWithinAPeriodOrWithTheClockSetBackStoresNothing) {
  for (std::int32_t minutesAgo : {29, -45}) {
    SCOPED_TRACE(minutesAgo);
    // A text this system would never write: a store would change it.
    ASSERT_TRUE(h.settings().set_string(
        "G1_Tavorostamina_record",
        R"({"val": 2, "lastRecorverTime": )" + std::to_string(now - minutesAgo * kMinute) + "}"));
    std::string before = stored_text();
    Stamina::GetData();
    // 29 minutes and 30 seconds is still short of a period, so the second read has nothing to add
    // or store either.
    now += 30;
    Stamina::GetData();
    EXPECT_EQ(stored_text(), before);
    // The next round measures its minutes from now, so the 30 seconds must be taken back.
    now = kNow;
  }
}

TEST_F(StaminaTest, CheckSpendsTheLastUnitThenRefusesAndAPureCheckSpendsNothing) {
  store_record(1, 0);
  std::vector<std::string> calls;
  auto su = [&] { calls.push_back("su"); };
  auto fail = [&] { calls.push_back("fail"); };

  // The first argument decides whether a unit is spent. With false the success callback still
  // runs, but the unit stays for the next call.
  Stamina::Check(false, su, fail);
  EXPECT_EQ(stored_record()["val"], 1);
  Stamina::Check(true, su, fail);
  EXPECT_EQ(stored_record()["val"], 0);
  EXPECT_EQ(Stamina::curNum, 0);
  Stamina::Check(true, su, fail);
  Stamina::Check(false, su, fail);
  EXPECT_EQ(calls, (std::vector<std::string>{"su", "su", "fail", "fail"}));
  EXPECT_EQ(stored_record()["val"], 0);
  // Leaving out both callbacks must be accepted, here on the refusing path as the units are used
  // up.
  Stamina::Check(true);  // no callbacks given
}

TEST_F(StaminaTest, SpendingFromFullStartsTheCountdownAtTheSpend) {
  Stamina::GetData();
  // Three hours pass at the maximum. If the countdown went on from the old time, the unit spent
  // next would be back at once; it has to start at the spend.
  now += 3 * 60 * kMinute;
  Stamina::Check(true);
  EXPECT_EQ(stored_record()["lastRecorverTime"], now);
  EXPECT_EQ(Stamina::GetRecoverTime(), "30:00");
  now += 30 * kMinute;
  EXPECT_EQ(Stamina::GetData().val, 5);
}

// Times are 64-bit: after 2038-01-19 03:14:07 UTC stamina still refills, and unlimited
// stamina bought then still runs; a record of before is read on the other side of the date.
TEST_F(StaminaTest, PastJanuary2038StaminaRefillsAndUnlimitedStaminaRuns) {
  const std::int64_t kLast32 = 2'147'483'647;
  struct Case {
    std::int64_t lastRecovery;  // stored
    std::int64_t now;
    std::int32_t units;
    std::string next;  // until the next unit
  };
  const Case cases[] = {
      {kLast32 - 10 * kMinute, kLast32 + 60 * kMinute, 3, "20:00"},  // two units across the date
      {kLast32 + 100, kLast32 + 100 + 31 * kMinute, 2, "29:00"},
      {4'102'444'800, 4'102'444'800 + 90 * kMinute, 4, "30:00"},  // 2100-01-01
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // store_record counts back from now, so the clock is first put at the moment of the last
    // recovery and then moved to the time of the read.
    now = c.lastRecovery;
    store_record(1, 0);
    now = c.now;
    EXPECT_EQ(Stamina::GetData().val, c.units);
    EXPECT_EQ(Stamina::GetRecoverTime(), c.next);
  }
  now = kLast32 + 5;
  // Starts 5 seconds past the 32-bit limit, so the end of the period lies beyond it too. Halfway
  // through, 1800 of 3600 seconds are left.
  Stamina::addUnlimit(3600);
  EXPECT_TRUE(Stamina::isUnlimited);
  EXPECT_EQ(stored_record()["unlimiteTime"], kLast32 + 5 + 3600);
  now += 1800;
  EXPECT_EQ(Stamina::GetRecoverTime(), "30:00");
  // now equals the stored end exactly, and at that second the period already counts as over.
  now += 1800;
  Stamina::GetData();
  EXPECT_FALSE(Stamina::isUnlimited);
}

TEST_F(StaminaTest, UnlimitedPeriodShowsItsHoursSpendsNothingAndIsReplacedNotExtended) {
  store_record(0, 10);
  Stamina::addUnlimit(86400);
  EXPECT_TRUE(Stamina::isUnlimited);
  EXPECT_EQ(stored_record()["unlimiteTime"], kNow + 86400);
  now += 1;
  EXPECT_EQ(Stamina::GetRecoverTime(), "23:59:59");

  int started = 0;
  // There are 0 units, so the start succeeds because of the period alone, and the count must not
  // drop below 0.
  Stamina::Check(
      true, [&] { ++started; }, [] { ADD_FAILURE() << "refused while unlimited"; });
  EXPECT_EQ(started, 1);
  EXPECT_EQ(stored_record()["val"], 0);

  now = kNow + 3600;
  // The new period runs 600 seconds from now. Extending the old one would leave 82800 + 600
  // seconds instead of 10:00.
  Stamina::addUnlimit(600);
  EXPECT_EQ(Stamina::GetRecoverTime(), "10:00");

  // Once the period is over the units recovered meanwhile count.
  now += 601;
  Stamina::GetData();
  EXPECT_FALSE(Stamina::isUnlimited);
  // The last recovery was 10 minutes before the start, and 4201 seconds have passed since. That
  // makes 80 minutes and 1 second, or two whole periods.
  EXPECT_EQ(Stamina::curNum, 2);
}

TEST_F(StaminaTest, AddKeepsUnitsWithinZeroAndTheMaximum) {
  store_record(2, 10);
  // 2 + 2 = 4 stays below the maximum, so the running countdown keeps its time. After that 4 + 3
  // is held at 5, and 5 - 9 at 0.
  Stamina::Add(2);
  EXPECT_EQ(Stamina::curNum, 4);
  EXPECT_EQ(stored_record()["lastRecorverTime"], now - 10 * kMinute);
  Stamina::Add(3);
  EXPECT_EQ(Stamina::curNum, 5);
  EXPECT_EQ(stored_record()["val"], 5);
  Stamina::Add(-9);
  EXPECT_EQ(Stamina::curNum, 0);
  EXPECT_EQ(stored_record()["val"], 0);
}

TEST_F(StaminaTest, SwitchedOffEveryStartGoesOnAndNothingIsWritten) {
  G1_Tavoro_Global::module_lifes = false;
  store_record(0, 0);
  std::string before = stored_text();
  int started = 0;
  // With no units stored the start must still go on, since the switch turns the gate off.
  // Comparing the text afterwards shows that neither this call nor the two after it touched the
  // record.
  Stamina::Check(
      true, [&] { ++started; }, [] { ADD_FAILURE() << "refused while switched off"; });
  Stamina::Add(3);
  Stamina::addUnlimit(86400);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(stored_text(), before);
}

TEST_F(StaminaTest, UnreadableRecordStartsANewOneAndLeavesOtherKeysAlone) {
  // Broken syntax, an array in place of an object, a text for a number, and two numbers too large
  // for a 32-bit count. Each must lead to a fresh record, not to a partly read or wrapped one.
  const char* damaged[] = {"{not json", "[1, 2]", R"({"val": "abc"})", R"({"val": 1e30})",
                           R"({"val": 3000000000})"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(h.settings().set_string("G1_Tavorostamina_record", text));
    storage().SetInt("tavoro_cur_level", 12);
    // Emptied for each text, so the warning found below belongs to this one and not to an earlier
    // round.
    h.clear_log();

    EXPECT_EQ(Stamina::GetData().val, 5);
    EXPECT_TRUE(loggedCount(eng::log::Level::Warning, "stamina_record unreadable"));
    EXPECT_EQ(stored_record()["val"], 5);
    EXPECT_EQ(storage().GetInt("tavoro_cur_level"), 12);
  }
}

TEST_F(StaminaTest, RecordMembersMissingFromTheTextKeepTheirDefaults) {
  // The text leaves out unlimiteTime and defMaxlimit. Unlike a damaged record it is kept, and the
  // missing members read as 0 and 5.
  ASSERT_TRUE(h.settings().set_string(
      "G1_Tavorostamina_record", R"({"val": 1, "lastRecorverTime": )" + std::to_string(now) + "}"));
  staminaData data = Stamina::GetData();
  EXPECT_EQ(data.val, 1);
  EXPECT_EQ(data.unlimiteTime, 0);
  EXPECT_EQ(data.defMaxlimit, 5);
}

TEST(StaminaFormat, CountdownTexts) {
  struct Case {
    std::int64_t seconds;
    const char* second;
    const char* toDay;
  };
  // The two formats part at exactly one hour: 3600 gives "60:00" in the first and "1:00:00" in the
  // second, and from 3601 they agree again. Negative times show as zero, and 169200 seconds stay
  // 47 hours, with no days split off.
  const Case cases[] = {
      {-5, "0:00", "0:00"},
      {0, "0:00", "0:00"},
      {59, "00:59", "00:59"},
      {1799, "29:59", "29:59"},
      {1800, "30:00", "30:00"},
      {3599, "59:59", "59:59"},
      {3600, "60:00", "1:00:00"},
      {3601, "1:00:01", "1:00:01"},
      {86399, "23:59:59", "23:59:59"},
      {169200, "47:00:00", "47:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(G1_Tavoro_Stamina::FormatSecond(c.seconds), c.second);
    EXPECT_EQ(G1_Tavoro_Stamina::FormatSecondToDay(c.seconds), c.toDay);
  }
}

}  // namespace
