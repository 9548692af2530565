#include "src/features/time_pack_record.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"

namespace {

void save(const GiftTimePackRecord& record) {
  storage().SetString(GiftTimePackRecord::kKey, nlohmann::ordered_json(record).dump(), false);
}

// The stored record, or a new one made now and stored; one that does not read starts again.
GiftTimePackRecord readOrMake(std::int64_t now) {
  std::string text = storage().GetString(GiftTimePackRecord::kKey, "", false);
  std::optional<GiftTimePackRecord> stored;
  if (!text.empty()) {
    stored = GiftTimePackRecord::parse(text);
    if (!stored)
      eng::log::warn("time pack: the stored record does not read and starts again: ",
                     json_member::cut(text));
  }
  if (stored) return *stored;
  GiftTimePackRecord made;
  made.createTime = now;
  save(made);
  return made;
}

}  // namespace

std::optional<GiftTimePackRecord> GiftTimePackRecord::parse(std::string_view text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  constexpr std::string_view kWhat = "time pack";
  GiftTimePackRecord record;
  json_member::read_or_keep(j, "status", record.status, kWhat);
  json_member::read_or_keep(j, "videoTimes", record.videoTimes, kWhat);
  // The window is reckoned from createTime: a record without a usable one has no window.
  bool placed = j.contains("createTime") && json_member::read(j, "createTime", record.createTime);
  if (!placed || record.createTime < 0 || record.createTime > kLatestCreateTime)
    return std::nullopt;
  return record;
}

bool GiftTimePackRecord::hasCardsLeft() const {
  return isOpen() && std::ranges::any_of(videoTimes, [](std::int32_t v) { return v >= 0; });
}

void to_json(nlohmann::ordered_json& j, const GiftTimePackRecord& record) {
  j = nlohmann::ordered_json{{"status", record.status},
                             {"videoTimes", record.videoTimes},
                             {"createTime", record.createTime}};
}

namespace time_pack {

GiftTimePackRecord getGiftTimePack(std::int32_t addIndex, std::int32_t limit) {
  std::int64_t now = MO_Tool::getCurSecond();
  GiftTimePackRecord record = readOrMake(now);
  if (record.createTime > now) {
    // Made while the clock was ahead: its window would stay open until the clock catches up.
    eng::log::warn("time pack: created at ", record.createTime, ", after now ", now,
                   "; counted as created now");
    record.createTime = now;
    save(record);
  }
  if (record.createTime + GiftTimePackRecord::kOpenSeconds >= now) {
    record.status = GiftTimePackRecord::kOpen;
  } else if (record.createTime + GiftTimePackRecord::kCycleSeconds >= now) {
    record.status = GiftTimePackRecord::kClosed;
  } else {
    // The closed half has passed too: a new window starts now, and nothing is counted in it.
    storage().SetString(GiftTimePackRecord::kKey, "", false);
    return readOrMake(now);
  }
  if (addIndex < 0 || addIndex >= static_cast<std::int32_t>(record.videoTimes.size()))
    return record;
  std::int32_t& times = record.videoTimes[static_cast<std::size_t>(addIndex)];
  // A taken card stays taken: counted again it would come back at 0 and pay twice.
  if (times == GiftTimePackRecord::kTaken) return record;
  times = saturating::add(times, 1);
  if (times > limit) times = GiftTimePackRecord::kTaken;
  save(record);
  return record;
}

}  // namespace time_pack
