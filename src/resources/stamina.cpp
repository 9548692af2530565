/*
 * Works out stamina on demand without a timer: a read compares the current second with the stored
 * time, adds the whole periods that have passed and stores the result. GetData is the centre of
 * this. It refreshes the maximum, the unlimited flag and the count, which the other operations use
 * right after calling it, so these statics are only as fresh as the last GetData. With the lives
 * module off, Check lets the action go on and the two granting methods do nothing.
 */
#include "src/resources/stamina.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

constexpr std::int64_t kHour = 3600;

using saturating::to_int32;

std::string two_digits(std::int64_t n) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(n));
  return text;
}

// "h:mm:ss" with unpadded, unwrapped hours.
std::string hours_form(std::int64_t s) {
  return std::to_string(s / kHour) + ":" + two_digits(s % kHour / 60) + ":" + two_digits(s % 60);
}

}  // namespace

std::int64_t G1_Tavoro_Stamina::GetCurSecond() { return MO_Tool::getCurSecond(); }

bool G1_Tavoro_Stamina::lifesOff() { return !G1_Tavoro_Global::module_lifes; }

staminaData G1_Tavoro_Stamina::readRecord() {
  std::string text = storage().GetString(kRecordKey);
  if (text.empty()) return {};
  if (auto data = staminaData::parse(text)) return *data;
  eng::log::warn("stamina_record unreadable, a new record replaces it: ", eng::log::excerpt(text));
  return {};
}

void G1_Tavoro_Stamina::storeRecord(const staminaData& data) {
  storage().SetObject(kRecordKey, data);
  curNum = data.val;
}

bool G1_Tavoro_Stamina::recover(staminaData& data, std::int64_t now) {
  // At the maximum no time is saved up: the start of the period moves to now on each read, and the
  // true result makes GetData store it.
  if (data.val >= maxlimit) {
    data.lastRecorverTime = now;
    return true;
  }
  // A clock set back counts as no time passed.
  std::int64_t elapsed = std::max<std::int64_t>(0, saturating::sub64(now, data.lastRecorverTime));
  if (elapsed < recoverDur) return false;
  // With 1800 seconds per unit, a maximum of 5, 2 units held and 4000 seconds passed, periods is
  // 2, val becomes 4 and the time moves on by 3600, leaving 400 seconds towards the next unit.
  std::int64_t periods = elapsed / recoverDur;
  data.val = to_int32(std::min<std::int64_t>(maxlimit, data.val + periods));
  // The part of a period already run still counts towards the next unit.
  data.lastRecorverTime = data.val < maxlimit ? data.lastRecorverTime + periods * recoverDur : now;
  return true;
}

staminaData G1_Tavoro_Stamina::GetData() {
  staminaData data = readRecord();
  data.defMaxlimit = to_int32(std::int64_t{storage().GetInt(kInviteNumKey)} + kBaseMaxlimit);
  maxlimit = data.defMaxlimit;
  std::int64_t now = GetCurSecond();
  // Has to be read before the flag is overwritten. During an unlimited period recover does not run
  // and the record is stored only as the period is first noticed; afterwards recover counts from
  // the old time, so the seconds of the period count as well.
  bool wasUnlimited = isUnlimited;
  isUnlimited = data.unlimiteTime > now;
  bool changed = isUnlimited ? !wasUnlimited : recover(data, now);
  if (changed) {
    storeRecord(data);
  } else {
    curNum = data.val;
  }
  return data;
}

void G1_Tavoro_Stamina::Check(bool use, const Callback& su, const Callback& fail) {
  if (lifesOff()) {
    if (su) su();
    return;
  }
  // Must come before the tests below, which use the isUnlimited and curNum it refreshes.
  staminaData data = GetData();
  if (!isUnlimited) {
    if (curNum <= 0) {
      if (fail) fail();
      return;
    }
    if (use) {
      // From full stamina the read above has just set lastRecorverTime to now, so the first unit
      // back takes a whole period. The record is stored before su runs, so the callback sees the
      // unit as spent.
      data.val = std::max(0, data.val - 1);
      storeRecord(data);
    }
  }
  if (su) su();
}

void G1_Tavoro_Stamina::Add(std::int32_t val) {
  if (lifesOff()) return;
  staminaData data = GetData();
  // Units above the maximum are lost.
  data.val = to_int32(
      std::min<std::int64_t>(maxlimit, std::max<std::int64_t>(0, std::int64_t{data.val} + val)));
  storeRecord(data);
  // Reads back what was stored; if the units filled the record to the maximum, this also restarts
  // the recovery time.
  GetData();
}

void G1_Tavoro_Stamina::addUnlimit(std::int32_t s) {
  if (lifesOff()) return;
  staminaData data = GetData();
  // The end must lie after now to count, so an s of 0 ends a running period. The flag itself
  // changes only in the GetData call that follows the store.
  data.unlimiteTime = saturating::add64(GetCurSecond(), s);
  storeRecord(data);
  GetData();
}

std::string G1_Tavoro_Stamina::GetRecoverTime() {
  staminaData data = GetData();
  std::int64_t now = GetCurSecond();
  if (isUnlimited) return FormatSecondToDay(saturating::sub64(data.unlimiteTime, now));
  // The next unit is due recoverDur after the last recovery: 700 seconds into a period of 1800,
  // 1100 are left, shown as "18:20".
  if (data.val < maxlimit)
    return FormatSecond(
        saturating::sub64(saturating::add64(recoverDur, data.lastRecorverTime), now));
  return "Max";
}

std::string G1_Tavoro_Stamina::FormatSecond(std::int64_t s) {
  if (s <= 0) return "0:00";
  // Exactly one hour still takes this form and gives "60:00"; FormatSecondToDay turns the same
  // value into "1:00:00".
  if (s <= kHour) return two_digits(s / 60) + ":" + two_digits(s % 60);
  return hours_form(s);
}

std::string G1_Tavoro_Stamina::FormatSecondToDay(std::int64_t s) {
  if (s < kHour) return FormatSecond(s);
  return hours_form(s);
}
