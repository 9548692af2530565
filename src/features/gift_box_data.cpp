/*
 * Reads, writes and advances the star chest's stored record. getGiftBoxData turns the stored text
 * into a GiftBoxData through parse and falls back to a fresh one; spendBox and nextGift change
 * just the object in memory, so the caller has to pass it to saveGiftBoxData to keep the change.
 */
#include "src/features/gift_box_data.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"

std::optional<GiftBoxData> GiftBoxData::parse(std::string_view text) {
  // With exceptions off, broken text gives a discarded value, which is no object and so ends in
  // nullopt.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  GiftBoxData data;
  bool readable = json_member::read_int(j, "curStar", data.curStar) &&
                  json_member::read_int(j, "configIndex", data.configIndex) &&
                  json_member::read_int(j, "goalStar", data.goalStar);
  if (!readable) return std::nullopt;
  if (data.goalStar < 1) {
    eng::log::warn("gift box: goal of ", data.goalStar, " stars read as ", kGoalStar);
    data.goalStar = kGoalStar;
  }
  return data;
}

void GiftBoxData::spendBox(std::size_t gifts) {
  // Stars above the goal carry over: 1700 with a goal of 1500 leaves 200.
  curStar = std::max(0, saturating::to_int32(std::int64_t{curStar} - goalStar));
  nextGift(gifts);
}

void GiftBoxData::nextGift(std::size_t gifts) {
  if (gifts == 0) return;
  // Computed wide and kept in range, so that a stored index outside the table comes back.
  auto count = static_cast<std::int64_t>(gifts);
  // With 5 gifts, index 4 goes to 0, and a stored -8 goes to 3: -7 % 5 is -2, and adding 5 makes
  // it 3.
  configIndex =
      static_cast<std::int32_t>(((std::int64_t{configIndex} + 1) % count + count) % count);
}

void to_json(nlohmann::ordered_json& j, const GiftBoxData& data) {
  j = nlohmann::ordered_json{
      {"curStar", data.curStar}, {"configIndex", data.configIndex}, {"goalStar", data.goalStar}};
}

namespace gift_box {

namespace {}  // namespace

GiftBoxData getGiftBoxData(std::int32_t add) {
  std::string text = storage().GetString(GiftBoxData::kKey, "", false);
  std::optional<GiftBoxData> stored = text.empty() ? GiftBoxData{} : GiftBoxData::parse(text);
  if (!stored)
    eng::log::warn("gift box: the stored record does not read and starts again: ",
                   eng::log::excerpt(text));
  GiftBoxData data = stored.value_or(GiftBoxData{});
  // A zero or negative add only reads, and an unreadable text then stays stored as it is.
  if (add > 0) {
    data.curStar = saturating::to_int32(std::int64_t{data.curStar} + add);
    saveGiftBoxData(data);
  }
  return data;
}

void saveGiftBoxData(const GiftBoxData& data) {
  storage().SetString(GiftBoxData::kKey, nlohmann::ordered_json(data).dump(), false);
}

}  // namespace gift_box
