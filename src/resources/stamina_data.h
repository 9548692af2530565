// staminaData: the stamina record, stored as JSON under "stamina_record" (prefixed) with
// its members in declaration order. Times are Unix seconds (UTC), 64-bit: a record of
// 32-bit times reads the same.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

struct staminaData {
  std::int64_t unlimiteTime = 0;      // end of the unlimited period
  std::int32_t val = 5;               // units held
  std::int64_t lastRecorverTime = 0;  // the next unit is counted from here
  std::int32_t defMaxlimit = 5;       // maximum units; recomputed on every read

  // The record of a stored text; members missing from it keep their defaults. None when
  // the text is no JSON object or a member is not an integer of its size.
  static std::optional<staminaData> parse(std::string_view text);
};

void to_json(nlohmann::ordered_json& j, const staminaData& data);
