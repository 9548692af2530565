// The time pack's 48-hour window and its card counts, and the crazy gift's weekly record and
// week end, over a clock the tests set.
#include <gtest/gtest.h>

#include <array>

#include "src/features/crazy_record.h"
#include "src/features/time_pack_record.h"
#include "tests/features/offer_fixture.h"

namespace {

using offer_test::OfferTest;
using Pack = GiftTimePackRecord;

constexpr std::int64_t kHour = 3600;

class GiftRecordsTest : public OfferTest {};

// The cases share one stored record and run in time order, so each call sees what the one before
// left behind. The pack stays open for 48 hours from createTime, stays closed for the next 48, and
// the first call after that replaces it with a new one.
TEST_F(GiftRecordsTest, TheTimePackIsOpenFor48HoursClosedFor48AndThenStartsAgain) {
  const std::int64_t first = now;
  // Index -1 counts for no card, so this call only reads the record. With nothing stored yet it
  // also makes one, dated by the test clock.
  Pack made = time_pack::getGiftTimePack(-1, 0);
  EXPECT_EQ(made.createTime, first);
  EXPECT_EQ(made.status, Pack::kOpen);
  // With a need of 1 the first call brings card 0 to 1 video, and the second goes past the need
  // and turns the count into -1, the mark of a taken card.
  time_pack::getGiftTimePack(0, 1);
  time_pack::getGiftTimePack(0, 1);  // card 0 paid and taken

  struct Case {
    std::int64_t hours;
    std::int32_t status;
    std::array<std::int32_t, 3> videos;
    std::int64_t createTime;
  };
  // Both limits belong to the state that is ending: at 48 hours the pack is still open and at 96
  // still closed. The new window starts at the call that finds the old one over, so its createTime
  // is first + 97 hours and not first + 96, and card 0 falls back from -1 to 0.
  for (Case c :
       {Case{47, Pack::kOpen, {-1, 0, 0}, first}, Case{48, Pack::kOpen, {-1, 0, 0}, first},
        Case{49, Pack::kClosed, {-1, 0, 0}, first}, Case{96, Pack::kClosed, {-1, 0, 0}, first},
        Case{97, Pack::kOpen, {0, 0, 0}, first + 97 * kHour}}) {
    SCOPED_TRACE(c.hours);
    now = first + c.hours * kHour;
    Pack pack = time_pack::getGiftTimePack(-1, 0);
    EXPECT_EQ(pack.status, c.status);
    EXPECT_EQ(pack.videoTimes, c.videos);
    EXPECT_EQ(pack.createTime, c.createTime);
  }
  // The new window is the stored one.
  EXPECT_EQ(Pack::parse(storage().GetString(Pack::kKey, "", false))->createTime,
            first + 97 * kHour);
}

TEST_F(GiftRecordsTest, ACardCountsItsVideosAndIsTakenPastItsNeed) {
  std::vector<std::int32_t> seen;
  // Five calls count up to the need of 5 and the sixth marks the card as taken, so a caller makes
  // one call more than there are videos.
  for (int i = 0; i < 6; ++i) seen.push_back(time_pack::getGiftTimePack(2, 5).videoTimes[2]);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3, 4, 5, -1}));
  // A taken card stays taken instead of coming back at 0.
  EXPECT_EQ(time_pack::getGiftTimePack(2, 5).videoTimes[2], -1);
  // An index outside the three cards counts nothing.
  EXPECT_EQ(time_pack::getGiftTimePack(3, 5).videoTimes, (std::array<std::int32_t, 3>{0, 0, -1}));
}

TEST_F(GiftRecordsTest, ADamagedTimePackRecordStartsANewWindow) {
  // Three kinds of damage: text that is no JSON, a field of the wrong type, and an array where an
  // object belongs.
  for (const char* bad : {"not json", R"({"videoTimes": "x"})", R"([1, 2])"}) {
    SCOPED_TRACE(bad);
    storage().SetString(Pack::kKey, bad, false);
    // The call still counts its own video after the damaged record is dropped, so card 1 stands at
    // 1 in the new window.
    Pack pack = time_pack::getGiftTimePack(1, 3);
    EXPECT_EQ(pack.createTime, now);
    EXPECT_EQ(pack.videoTimes, (std::array<std::int32_t, 3>{0, 1, 0}));
  }
}

// A pack made while the clock was ahead would stay open until the clock caught up again.
TEST_F(GiftRecordsTest, ATimePackMadeInTheFutureCountsAsMadeNow) {
  // The stored time lies 30 days ahead of the clock. Only the time is put right on reading: the
  // two videos of card 0 stay counted.
  storage().SetString(Pack::kKey,
                      R"({"status":0,"videoTimes":[2,0,0],"createTime":)" +
                          std::to_string(now + 30 * 24 * kHour) + "}",
                      false);
  Pack pack = time_pack::getGiftTimePack(-1, 0);
  EXPECT_EQ(pack.createTime, now);
  EXPECT_EQ(pack.videoTimes, (std::array<std::int32_t, 3>{2, 0, 0}));
  // 49 hours on, the time first stored is still ahead of the clock. The pack can be closed here
  // only if the earlier read wrote the corrected time back; otherwise it would be dated anew and
  // read as open.
  now += 49 * kHour;
  EXPECT_FALSE(time_pack::getGiftTimePack(-1, 0).isOpen());
}

TEST_F(GiftRecordsTest, TheWeekEndsOnSundayAt235959LocalTime) {
  struct Case {
    std::int64_t at;
    std::int64_t end;
  };
  // Monday at midnight is the first second of its week and Sunday at 23:59:59 the last, which is
  // its own end. Monday 2024-12-30 has its Sunday in the next year, on 2025-01-05.
  for (Case c : {Case{at(2024, 5, 13, 0, 0, 0), at(2024, 5, 19, 23, 59, 59)},  // Monday
                 Case{at(2024, 5, 15), at(2024, 5, 19, 23, 59, 59)},           // Wednesday
                 Case{at(2024, 5, 19, 8), at(2024, 5, 19, 23, 59, 59)},        // Sunday
                 Case{at(2024, 5, 19, 23, 59, 59), at(2024, 5, 19, 23, 59, 59)},
                 Case{at(2024, 12, 30), at(2025, 1, 5, 23, 59, 59)}}) {  // across years
    now = c.at;
    EXPECT_EQ(crazy_gift::getWeekEndTime(), c.end) << c.at;
  }
}

TEST_F(GiftRecordsTest, EveryCallWithAKeyCountsAVideoAndMayMarkTheCardTaken) {
  // An empty key reads the record without counting a video or adding an entry.
  EXPECT_TRUE(crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken).empty());
  crazy_gift::getCrazyRecord("4", crazy_gift::kKeepTaken);
  crazy_gift::getCrazyRecord("4", crazy_gift::kKeepTaken);
  // An entry holds the taken mark first and the video count second. Marking the card also counts
  // as a call, so after two plain calls the third gives {1, 3}.
  CrazyRecord record = crazy_gift::getCrazyRecord("4", 1);
  EXPECT_EQ(record.at("4"), (std::array<std::int32_t, 2>{1, 3}));
  record = crazy_gift::getCrazyRecord("1", 1);
  EXPECT_EQ(record.at("1"), (std::array<std::int32_t, 2>{1, 1}));
  // A plain read gives back the record the last call returned, which shows that each change was
  // stored and that card 4 was kept when card 1 was added.
  EXPECT_EQ(crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken), record);
  EXPECT_TRUE(crazy_gift::isTaken(record, 4));
  // A card without an entry reads as not taken and with 0 videos, so callers need not look for the
  // key first.
  EXPECT_FALSE(crazy_gift::isTaken(record, 2));
  EXPECT_EQ(crazy_gift::videosOf(record, 2), 0);
  // The fixture's clock stands on Wednesday 2024-05-15. The end of that week is stored beside the
  // record as decimal text.
  EXPECT_EQ(storage().GetString(crazy_gift::kEndTimeKey),
            std::to_string(at(2024, 5, 19, 23, 59, 59)));
}

TEST_F(GiftRecordsTest, OnMondayLastWeeksRecordIsGone) {
  now = at(2024, 5, 19, 23, 59, 59);  // Sunday's last second still belongs to the week
  crazy_gift::getCrazyRecord("1", 1);
  EXPECT_EQ(crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken).size(), 1u);
  // One second later the stored week end has passed, and even a plain read drops the record.
  now = at(2024, 5, 20, 0, 0, 0);
  EXPECT_TRUE(crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken).empty());
  // The same read also stored the end of the new week, seven days after the old one.
  EXPECT_EQ(storage().GetString(crazy_gift::kEndTimeKey),
            std::to_string(at(2024, 5, 26, 23, 59, 59)));
}

TEST_F(GiftRecordsTest, ADamagedCrazyRecordOrWeekEndReadsAsANewWeek) {
  // The record itself reads well here, but without a week end that is a number it cannot be placed
  // in the current week, so it counts as old.
  storage().SetString(crazy_gift::kEndTimeKey, "soon");
  storage().SetString(crazy_gift::kRecordKey, R"({"1": [1, 1]})");
  EXPECT_TRUE(crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken).empty());
  storage().SetString(crazy_gift::kRecordKey, R"({"1": "taken"})");
  // The call adds an entry for card 2. A size of 1 therefore means that the unreadable entry of
  // card 1 was not kept.
  EXPECT_EQ(crazy_gift::getCrazyRecord("2", 1).size(), 1u)
      << "a record that does not read starts again";
}

TEST_F(GiftRecordsTest, TheLadderHasCardsLeftUntilEveryCardHasATakenEntry) {
  useLadder(3);
  // useLadder fills this static list with the ids 1 to 3; the record's keys are the same ids as
  // text.
  const auto& ladder = G1_Tavoro_AlbumMgr::crazyConfig;
  EXPECT_TRUE(crazy_gift::hasCardsLeft({}, ladder));
  EXPECT_TRUE(crazy_gift::hasCardsLeft({{"1", {1, 1}}, {"2", {1, 2}}}, ladder));
  // Card 3 has an entry with one video but its taken mark is 0, so it still counts as left. Having
  // an entry is not enough.
  EXPECT_TRUE(crazy_gift::hasCardsLeft({{"1", {1, 1}}, {"2", {1, 2}}, {"3", {0, 1}}}, ladder));
  EXPECT_FALSE(crazy_gift::hasCardsLeft({{"1", {1, 1}}, {"2", {1, 2}}, {"3", {1, 1}}}, ladder));
}

}  // namespace
