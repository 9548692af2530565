// G1_Tavoro_Stamina: the stamina that starting a level costs. One unit comes back every
// recoverDur seconds up to the maximum (5 plus one per friend counted in
// "lifes_invite_num"), and a period of unlimited stamina can be granted. Every read catches
// the record up from lastRecorverTime, so units recovered while the game was closed count.
// A clock set back recovers nothing. With G1_Tavoro_Global::module_lifes off nothing costs.
//
//   G1_Tavoro_Stamina::Check(true, [] { startLevel(); }, [] { openStaminaDialog(); });
//   label->text = G1_Tavoro_Stamina::GetRecoverTime();   // "29:59", "23:59:59" or "Max"
//
// Everything is static. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/run.h"
#include "src/resources/stamina_data.h"

class G1_Tavoro_Stamina {
 public:
  using Callback = std::function<void()>;
  static constexpr std::string_view kRecordKey = "stamina_record";
  static constexpr std::string_view kInviteNumKey = "lifes_invite_num";
  static constexpr std::string_view kInviteAwardKey = "lifes_invite_num_award_record";
  static constexpr std::int32_t kBaseMaxlimit = 5;

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::int32_t recoverDur = 1800;
    std::int32_t maxlimit = kBaseMaxlimit;
    bool isUnlimited = false;
    std::int32_t curNum = 0;
  };

  static inline std::int32_t& recoverDur =
      eng::RunFields<Fields>::get().recoverDur;  // seconds per recovered unit
  static inline std::int32_t& maxlimit =
      eng::RunFields<Fields>::get().maxlimit;  // as of the last read
  static inline bool& isUnlimited =
      eng::RunFields<Fields>::get().isUnlimited;  // as of the last read
  static inline std::int32_t& curNum =
      eng::RunFields<Fields>::get().curNum;  // units held, as of the last read

  // The record, caught up to now and stored when it changed; refreshes the statics. A
  // stored text that does not read is logged and replaced by a new record.
  static staminaData GetData();
  // Gates an action: su when it may go on (spending a unit when use and stamina is
  // limited), fail when no unit is left.
  static void Check(bool use, const Callback& su = {}, const Callback& fail = {});
  // Adds units (negative removes), kept within 0..maxlimit.
  static void Add(std::int32_t val);
  // Unlimited stamina for s seconds from now, replacing a running period.
  static void addUnlimit(std::int32_t s);
  // The widgets' countdown: the unlimited time left, the time to the next unit, or "Max".
  static std::string GetRecoverTime();
  // "0:00" at or below 0; "mm:ss" up to an hour (1799 gives "29:59"); "h:mm:ss" above.
  static std::string FormatSecond(std::int64_t s);
  // As FormatSecond, but an hour or more in the hours form (3600 gives "1:00:00"; hours
  // do not wrap into days).
  static std::string FormatSecondToDay(std::int64_t s);
  // Unix time in whole seconds (UTC).
  static std::int64_t GetCurSecond();

 private:
  static bool lifesOff();
  // The stored record, or a new one when there is none or it does not read.
  static staminaData readRecord();
  static void storeRecord(const staminaData& data);
  // Brings val and lastRecorverTime up to now; false when nothing changed.
  static bool recover(staminaData& data, std::int64_t now);
};
