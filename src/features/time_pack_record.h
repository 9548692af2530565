// GiftTimePackRecord: the time pack's 48-hour window. The pack is open for 48 hours from the
// making of its record, closed for the next 48, and the first read after that makes a new
// record with every card available again. Stored as JSON under "tavoro_gifttimepack_record"
// without the game-name prefix; an empty text means no record.
//
//   GiftTimePackRecord pack = time_pack::getGiftTimePack(-1, 0);   // read only
//   time_pack::getGiftTimePack(2, 5);                               // one video for card 2
//
// Times are Unix seconds from eng::clock. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

struct GiftTimePackRecord {
  static constexpr std::string_view kKey = "tavoro_gifttimepack_record";
  static constexpr std::int32_t kOpen = 1;
  static constexpr std::int32_t kClosed = 2;
  static constexpr std::int32_t kTaken = -1;             // a card's entry once it was paid
  static constexpr std::int64_t kOpenSeconds = 172800;   // 48 h
  static constexpr std::int64_t kCycleSeconds = 345600;  // open and closed: 96 h
  static constexpr std::int64_t kLatestCreateTime =
      std::numeric_limits<std::int64_t>::max() - kCycleSeconds;

  std::int32_t status = kOpen;                      // worked out on every read
  std::array<std::int32_t, 3> videoTimes{0, 0, 0};  // videos watched per card, or kTaken
  std::int64_t createTime = 0;

  // The record of a stored text; none when it is no object or its createTime is missing,
  // not a whole number, below 0 or past kLatestCreateTime. Any other member of the wrong
  // kind is logged and keeps its default; the other members are read all the same.
  static std::optional<GiftTimePackRecord> parse(std::string_view text);

  bool isOpen() const { return status == kOpen; }
  // Open with at least one card not taken yet.
  bool hasCardsLeft() const;
  bool operator==(const GiftTimePackRecord&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GiftTimePackRecord& record);

namespace time_pack {

// The record as of now (a new window when there is none or the last one has run out). With
// addIndex 0..2 one video is counted for that card; past `limit` the card becomes taken.
GiftTimePackRecord getGiftTimePack(std::int32_t addIndex, std::int32_t limit);

}  // namespace time_pack
