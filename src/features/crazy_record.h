// CrazyRecord: the week's progress on the crazy-gift ladder, card id (as text) ->
// [taken (0 or 1), videos watched]. Stored as a JSON object under "gift_crazy_record" with
// the game-name prefix; the week ends at "gift_crazy_end_time" (Unix seconds as text,
// missing "0"), and the first read after that starts the ladder again. A card whose entry
// does not read as two 32-bit numbers is logged and starts again; the others are kept.
//
//   CrazyRecord week = crazy_gift::getCrazyRecord("", -1);   // read only
//   crazy_gift::getCrazyRecord("7", 1);                       // card 7: one more video, taken
//
// Times come from eng::clock. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/features/video_gift_award.h"

using CrazyRecord = std::map<std::string, std::array<std::int32_t, 2>, std::less<>>;

namespace crazy_gift {

inline constexpr std::string_view kRecordKey = "gift_crazy_record";
inline constexpr std::string_view kEndTimeKey = "gift_crazy_end_time";
// isGet for a call that leaves the taken flag as it is.
inline constexpr std::int32_t kKeepTaken = -1;

// The week's record. With a key, one video is counted for that card (a new entry [0, 1]),
// and an isGet other than kKeepTaken sets its taken flag; the record is stored. A record
// past its week end is cleared first.
CrazyRecord getCrazyRecord(std::string_view key, std::int32_t isGet);
// Unix seconds of the coming Sunday 23:59:59 local time (today's when today is Sunday).
std::int64_t getWeekEndTime();

// Whether the card is taken in the record.
bool isTaken(const CrazyRecord& record, std::int32_t id);
// Videos watched for the card (0 when it has no entry).
std::int32_t videosOf(const CrazyRecord& record, std::int32_t id);
// Whether the ladder still offers a card: the record does not hold as many entries as the
// ladder has cards, or holds one not taken.
bool hasCardsLeft(const CrazyRecord& record, const std::vector<videoGiftAward>& ladder);

}  // namespace crazy_gift
