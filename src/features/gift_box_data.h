// GiftBoxData: the star chest's progress. Every won level adds its stars; a full chest
// (curStar >= goalStar) opens the gift box, and closing the box spends goalStar stars and
// moves the gift cycle on. Stored as JSON (members in this order) under
// "tavoro_giftboxdata_record", without prefix or scrambling; an empty text means no record.
//
//   GiftBoxData box = gift_box::getGiftBoxData(G1_Tavoro_Global::curLevelStar);  // a win
//   if (box.isFull()) openGiftBox();
//
// Only gift_box::getGiftBoxData and saveGiftBoxData read and write the record. Main thread
// only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

struct GiftBoxData {
  static constexpr std::string_view kKey = "tavoro_giftboxdata_record";
  static constexpr std::int32_t kGoalStar = 1500;

  std::int32_t curStar = 0;      // stars towards the next box
  std::int32_t configIndex = 0;  // the next gift of the gift table
  std::int32_t goalStar = kGoalStar;

  // The record of a stored text; members missing from it keep their defaults. None when
  // the text is no JSON object or a member is not a 32-bit integer. A goal below one star
  // would open a box after every box, so it reads as the default goal.
  static std::optional<GiftBoxData> parse(std::string_view text);

  bool isFull() const { return curStar >= goalStar; }
  bool operator==(const GiftBoxData&) const = default;
  // A box was opened: goalStar stars are spent (never below 0) and the cycle moves on to
  // the next of `gifts` entries (unchanged when there are none).
  void spendBox(std::size_t gifts);
  // The cycle moves on to the next of `gifts` entries (unchanged when there are none).
  void nextGift(std::size_t gifts);
};

void to_json(nlohmann::ordered_json& j, const GiftBoxData& data);

namespace gift_box {

// The stored record (a new one when there is none; one that does not read is logged and
// taken as none). A positive add is added to curStar and the record stored.
GiftBoxData getGiftBoxData(std::int32_t add);
void saveGiftBoxData(const GiftBoxData& data);

}  // namespace gift_box
