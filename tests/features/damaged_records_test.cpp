// Damaged or hostile stored records of the side features (crazy gift, time pack, prop vault,
// sign-in): each damaged member reads as its logged default, counts stop at the top of their
// range, and the other records in the store are left as they were.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "src/features/crazy_record.h"
#include "src/features/time_pack_record.h"
#include "src/sdk/store/json_member.h"
#include "src/state/global.h"
#include "tests/features/offer_fixture.h"

namespace {

using offer_test::OfferTest;
using Global = G1_Tavoro_Global;
using Pack = GiftTimePackRecord;
using VideoTimes = std::array<std::int32_t, 3>;

// Feeds damaged texts to the readers of the side features' records and checks three things: the
// value read, the logged message and the untouched neighbours. For each case the test stores a
// sound record of every feature, overwrites one with the damaged text, runs the case's check and
// compares the rest with what was stored. A record carries its key, its text and whether the store
// prefixes the key; writing and reading back must use the same flag, or they reach different
// entries.
struct Stored {
  std::string_view key;
  bool prefixed;
  std::string text;
};

class DamagedRecordsTest : public OfferTest {
 protected:
  // A sound record of every feature, each made today.
  std::vector<Stored> soundRecords() const {
    // The time pack's creation time comes from the test's clock, so its window is still running
    // and a reset can be put down to the damage, not to age.
    std::string createTime = std::to_string(now);
    return {
        {crazy_gift::kRecordKey, true, R"({"1":[1,1],"2":[0,1]})"},
        {crazy_gift::kEndTimeKey, true, std::to_string(crazy_gift::getWeekEndTime())},
        {Pack::kKey, false, R"({"status":1,"videoTimes":[1,0,0],"createTime":)" + createTime + "}"},
        {Global::localKey::GIFT_VAULT, false,
         R"({"getTime":"","videoCount":1,"createTime":"2024-05-15"})"},
        {Global::localKey::SIGN, false, R"(["2024-05-14"])"},
        {"win_rate", true, "[4,2]"},
    };
  }
  void put(const Stored& record) { storage().SetString(record.key, record.text, record.prefixed); }
  std::string text(const Stored& record) {
    return storage().GetString(record.key, "", record.prefixed);
  }
};

TEST_F(DamagedRecordsTest, ADamagedMemberReadsAsItsDefaultAndTheOtherRecordsStay) {
  const std::string today = std::to_string(now);
  // Valid JSON with 100001 numbers where two or three are expected, so the length alone is the
  // fault.
  std::string hugeArray = "[0";
  for (int i = 0; i < 100000; ++i) hugeArray += ",1";
  hugeArray += "]";
  // 100001 dates; the last is added without a comma to keep the text valid JSON.
  std::string hugeSign = "[";
  for (int i = 0; i < 100000; ++i) hugeSign += "\"2024-05-14\",";
  hugeSign += "\"2024-05-15\"]";

  struct Case {
    std::string_view key;
    std::string text;
    std::function<void()> check;
    const char* log;
  };
  // These three read without counting a video, so a check sees just what the damaged text turned
  // into.
  const auto crazy = [] { return crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken); };
  const auto pack = [] { return time_pack::getGiftTimePack(-1, 0); };
  const auto vault = [] { return Global::GetGiftVault(0, false); };
  const Case cases[] = {
      {crazy_gift::kRecordKey, R"({"1":[1,1e30],"2":[1,3]})",
       [&] {
         // 1e30 does not fit a 32-bit count, so card 1 is dropped whole, while card 2 next to it
         // keeps its values.
         EXPECT_EQ(crazy(), (CrazyRecord{{"2", {1, 3}}}));
       },
       "card \"1\" holds"},
      {crazy_gift::kRecordKey, R"({"1":[2147483648,0],"2":["x",1]})",
       [&] { EXPECT_TRUE(crazy().empty()); }, "card \"2\" holds"},
      {crazy_gift::kRecordKey, R"({"1":)" + hugeArray + "}", [&] { EXPECT_TRUE(crazy().empty()); },
       "card \"1\" holds"},
      {crazy_gift::kRecordKey, R"({"3":[0,2147483647]})",
       [&] {
         // 2147483647 is the highest 32-bit value and still a sound count, so it is kept as
         // stored.
         EXPECT_EQ(crazy_gift::getCrazyRecord("3", crazy_gift::kKeepTaken).at("3"),
                   (std::array<std::int32_t, 2>{0, INT_MAX}));
       },
       ""},
      {Pack::kKey, R"({"status":1e30,"videoTimes":[1e30,2,0],"createTime":)" + today + "}",
       [&] {
         // One bad entry resets the whole array: the 2 beside 1e30 is lost as well. The creation
         // time is a separate member and survives.
         EXPECT_EQ(pack().videoTimes, (VideoTimes{0, 0, 0}));
         EXPECT_EQ(pack().createTime, now);
       },
       "time pack: \"videoTimes\" holds"},
      {Pack::kKey, R"({"videoTimes":)" + hugeArray + R"(,"createTime":)" + today + "}",
       [&] {
         EXPECT_EQ(pack().videoTimes, (VideoTimes{0, 0, 0}));
       },
       "time pack: \"videoTimes\""},
      {Pack::kKey, R"({"videoTimes":[0,2147483647,0],"createTime":)" + today + "}",
       [&] { EXPECT_EQ(time_pack::getGiftTimePack(1, INT_MAX).videoTimes[1], INT_MAX); }, ""},
      // A window that cannot be placed in time starts again now, counting the video.
      {Pack::kKey, R"({"videoTimes":[1,1,1],"createTime":1e30})",
       [&] {
         // The three old counts go with the old window, and the video now reported for the first
         // place makes the new one 1, 0, 0.
         EXPECT_EQ(time_pack::getGiftTimePack(0, 5).videoTimes, (VideoTimes{1, 0, 0}));
       },
       "starts again"},
      {Pack::kKey, R"({"videoTimes":[1,1,1],"createTime":9223372036854775807})",
       [&] { EXPECT_EQ(pack().createTime, now); }, "starts again"},
      {Global::localKey::GIFT_VAULT,
       R"({"getTime":"","videoCount":1e30,"createTime":"2024-05-15"})",
       [&] {
         EXPECT_EQ(vault(), (GiftVaultRecord{"", 0, "2024-05-15"}));
       },
       "gift vault: \"videoCount\" holds"},
      {Global::localKey::GIFT_VAULT, R"({"getTime":"","videoCount":2147483648,"createTime":7})",
       [&] {
         // Both members fail on their own: 2147483648 is one above the 32-bit range and 7 is not a
         // text, so each gets its default.
         EXPECT_EQ(vault(), (GiftVaultRecord{"", 0, ""}));
       },
       "gift vault: \"createTime\""},
      {Global::localKey::GIFT_VAULT, R"({"videoCount":-3,"createTime":"2024-05-15"})",
       [&] { EXPECT_EQ(vault().videoCount, 0); }, "gift vault: \"videoCount\" holds -3"},
      {Global::localKey::SIGN, hugeSign, [&] { EXPECT_TRUE(Global::getSignData(false).empty()); },
       "sign-in: the stored record"},
      {Global::localKey::SIGN, R"(["2024-05-14",1e30])",
       [&] { EXPECT_TRUE(Global::getSignData(false).empty()); }, "sign-in: the stored record"},
  };
  for (const Case& c : cases) {
    // Shortens the text, as two of the records would otherwise put 100001 entries into a failure
    // message.
    SCOPED_TRACE(json_member::cut(c.text));
    std::vector<Stored> others;
    // Storing the sound records again for each case also wipes the damage left by the case before.
    for (const Stored& record : soundRecords()) {
      put(record);
      if (record.key != c.key) others.push_back(record);
    }
    // Of the keys used in the cases, the crazy-gift record is the one stored with a prefix. With
    // the wrong flag the damage would land in an entry that the reader never opens.
    const Stored damaged{c.key, c.key == crazy_gift::kRecordKey, c.text};
    put(damaged);
    // The log grows over the cases and some share a message, such as card "1", so the test looks
    // for an increase and not for mere presence.
    int before = loggedCount(c.log);
    c.check();
    if (*c.log) {
      EXPECT_GT(loggedCount(c.log), before);
    }
    // Compares the raw text, so even a harmless rewrite of another feature's record would fail.
    for (const Stored& other : others) EXPECT_EQ(text(other), other.text) << other.key;
  }
}

}  // namespace
