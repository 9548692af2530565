// The side features' stored values of G1_Tavoro_Global: the lucky box's countdown, the prop
// vault, the turntable's free spin and the sign-in series.
#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;
using nlohmann::ordered_json;

void saveVault(const GiftVaultRecord& record) {
  storage().SetString(Global::localKey::GIFT_VAULT, ordered_json(record).dump(), false);
}

// The stored vault record; none when there is none or it does not read (logged).
std::optional<GiftVaultRecord> readVault() {
  std::string text = storage().GetString(Global::localKey::GIFT_VAULT, "", false);
  if (text.empty()) return std::nullopt;
  std::optional<GiftVaultRecord> record = GiftVaultRecord::parse(text);
  if (!record)
    eng::log::warn("gift vault: the stored record does not read and starts again: ",
                   json_member::cut(text));
  return record;
}

// The stored sign-in dates; a record that is no list of at most a week of texts reads as
// empty (logged).
std::vector<std::string> readSign() {
  std::string text = storage().GetString(Global::localKey::SIGN, "", false);
  if (text.empty()) return {};
  auto json = ordered_json::parse(text, nullptr, false);
  std::vector<std::string> dates;
  if (json.size() > Global::kSignDays || !json_member::read_value(json, dates)) {
    eng::log::warn("sign-in: the stored record is no list of dates and starts again: ",
                   json_member::cut(text));
    return {};
  }
  return dates;
}

void saveSign(const std::vector<std::string>& dates) {
  storage().SetString(Global::localKey::SIGN, ordered_json(dates).dump(), false);
}

}  // namespace

std::int32_t G1_Tavoro_Global::getLuckyBox(std::int32_t reduct, bool reset) {
  std::int32_t left = storage().GetInt(localKey::LUCKY_BOX, -1, false);
  if (reduct > 0) {
    // It keeps falling while the gift waits; held at the floor rather than wrapping round.
    left = static_cast<std::int32_t>(std::max<std::int64_t>(
        std::int64_t{left} - reduct, std::numeric_limits<std::int32_t>::min()));
    storage().SetInt(localKey::LUCKY_BOX, left, false);
  }
  if (reset) {
    left = kLuckyBoxSeconds;
    storage().SetInt(localKey::LUCKY_BOX, left, false);
  }
  return left;
}

GiftVaultRecord G1_Tavoro_Global::GetGiftVault(std::int32_t add, bool isGet) {
  std::string today = MO_Tool::getTodayDate();
  auto fresh = [&] {
    GiftVaultRecord made{.getTime = "", .videoCount = 0, .createTime = today};
    saveVault(made);
    return made;
  };
  std::optional<GiftVaultRecord> stored = readVault();
  if (stored && notAfterToday(stored->getTime, today) != stored->getTime) {
    eng::log::warn("gift vault: taken on ", stored->getTime, ", after today ", today,
                   "; taken today");
    stored->getTime = today;
    saveVault(*stored);
  }
  GiftVaultRecord record = stored ? *stored : fresh();
  // Taking comes first: a record of an earlier day that is taken now keeps its count.
  if (isGet) {
    record.getTime = today;
    saveVault(record);
  }
  // A gift taken on an earlier day is available again today, counting from 0.
  if (!record.getTime.empty() && record.getTime != today) record = fresh();
  if (add != 0) {
    record.videoCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{record.videoCount} + add, 0, std::numeric_limits<std::int32_t>::max()));
    saveVault(record);
  }
  return record;
}

std::string G1_Tavoro_Global::notAfterToday(const std::string& stored, const std::string& today) {
  // Only a date is compared: yyyy-MM-dd sorts as the calendar does.
  bool isDate = stored.size() == 10 && stored[4] == '-' && stored[7] == '-' &&
                std::ranges::all_of(std::array{0, 1, 2, 3, 5, 6, 8, 9}, [&stored](int i) {
                  return std::isdigit(static_cast<unsigned char>(stored[i]));
                });
  return isDate && stored > today ? today : stored;
}

std::string G1_Tavoro_Global::takenDay(std::string_view key, bool addPrefix) {
  std::string stored = storage().GetString(key, "", addPrefix);
  std::string today = MO_Tool::getTodayDate();
  std::string day = notAfterToday(stored, today);
  if (day != stored) {
    eng::log::warn(key, " holds ", stored, ", after today ", today, "; taken today");
    storage().SetString(key, day, addPrefix);
  }
  return day;
}

bool G1_Tavoro_Global::isFreeTurnTable() {
  return takenDay(localKey::TURNTABLE_FREE_DAY, false) != MO_Tool::getTodayDate();
}

std::vector<std::string> G1_Tavoro_Global::getSignData(bool add) {
  std::vector<std::string> dates = readSign();
  std::string today = MO_Tool::getTodayDate();
  if (!dates.empty() && notAfterToday(dates.back(), today) != dates.back()) {
    eng::log::warn("sign-in: the last day ", dates.back(), " is after today ", today,
                   "; taken today");
    dates.back() = today;
    saveSign(dates);
  }
  if (dates.size() >= kSignDays && dates.back() != today) {
    dates.clear();
    saveSign(dates);
  }
  if (add) {
    dates.push_back(today);
    saveSign(dates);
  }
  return dates;
}

bool G1_Tavoro_Global::checkCanSignToday() {
  std::vector<std::string> dates = getSignData(false);
  return dates.empty() || dates.back() != MO_Tool::getTodayDate();
}
