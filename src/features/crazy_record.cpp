#include "src/features/crazy_record.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/services/clock.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"

namespace crazy_gift {

namespace {

constexpr int kSunday = 0;
constexpr int kDaysInWeek = 7;

// The stored record; one that is no JSON object is logged and taken as empty, and a card
// whose entry is not two 32-bit numbers is logged and starts again.
CrazyRecord readRecord() {
  std::string text = storage().GetString(kRecordKey);
  if (text.empty()) return {};
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    eng::log::warn("crazy gift: the stored record does not read and starts again: ",
                   json_member::cut(text));
    return {};
  }
  CrazyRecord record;
  for (auto it = json.begin(); it != json.end(); ++it) {
    std::array<std::int32_t, 2> entry{};
    if (json_member::read_value(it.value(), entry)) {
      record.emplace(it.key(), entry);
    } else {
      eng::log::warn("crazy gift: card \"", it.key(), "\" holds ", json_member::excerpt(it.value()),
                     ", which does not read; the card starts again");
    }
  }
  return record;
}

// The stored week end; a text that is not a number reads as 0, a week long over.
std::int64_t storedWeekEnd() {
  std::string stored = storage().GetString(kEndTimeKey, "0");
  std::int64_t end = 0;
  auto [last, error] = std::from_chars(stored.data(), stored.data() + stored.size(), end);
  return error == std::errc() && last == stored.data() + stored.size() ? end : 0;
}

// Clears the record once the stored week end has passed and sets the next one.
void startWeekWhenOver() {
  std::int64_t end = storedWeekEnd();
  if (end >= MO_Tool::getCurSecond()) return;
  storage().SetString(kRecordKey, "");
  storage().SetString(kEndTimeKey, std::to_string(getWeekEndTime()));
}

const std::array<std::int32_t, 2>* entryOf(const CrazyRecord& record, std::int32_t id) {
  auto it = record.find(std::to_string(id));
  return it == record.end() ? nullptr : &it->second;
}

}  // namespace

CrazyRecord getCrazyRecord(std::string_view key, std::int32_t isGet) {
  startWeekWhenOver();
  CrazyRecord record = readRecord();
  if (key.empty()) return record;
  auto [entry, made] = record.try_emplace(std::string(key), std::array<std::int32_t, 2>{0, 0});
  entry->second[1] = saturating::add(entry->second[1], 1);
  if (isGet != kKeepTaken) entry->second[0] = isGet;
  storage().SetString(kRecordKey, nlohmann::json(record).dump());
  return record;
}

std::int64_t getWeekEndTime() {
  eng::clock::LocalTime today = eng::clock::local(MO_Tool::getCurSecond());
  int daysToSunday = (kDaysInWeek - today.weekday + kSunday) % kDaysInWeek;
  eng::clock::LocalTime end = today;
  end.day += daysToSunday;
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  return eng::clock::from_local(end);
}

bool isTaken(const CrazyRecord& record, std::int32_t id) {
  const auto* entry = entryOf(record, id);
  return entry && (*entry)[0] != 0;
}

std::int32_t videosOf(const CrazyRecord& record, std::int32_t id) {
  const auto* entry = entryOf(record, id);
  return entry ? (*entry)[1] : 0;
}

bool hasCardsLeft(const CrazyRecord& record, const std::vector<videoGiftAward>& ladder) {
  return record.size() != ladder.size() ||
         std::ranges::any_of(record, [](const auto& entry) { return entry.second[0] == 0; });
}

}  // namespace crazy_gift
