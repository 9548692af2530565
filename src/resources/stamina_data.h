// staminaData: the stamina record, stored as JSON under "stamina_record" (prefixed) with
// its members in declaration order. Times are Unix seconds (UTC).
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

struct staminaData {
  std::int32_t unlimiteTime = 0;      // end of the unlimited period
  std::int32_t val = 5;               // units held
  std::int32_t lastRecorverTime = 0;  // the next unit is counted from here
  std::int32_t defMaxlimit = 5;       // maximum units; recomputed on every read

  // The record of a stored text; members missing from it keep their defaults. None when
  // the text is no JSON object or a member is not a 32-bit integer.
  static std::optional<staminaData> parse(std::string_view text);
};

void to_json(nlohmann::ordered_json& j, const staminaData& data);
