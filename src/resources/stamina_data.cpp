/*
 * Converts the stamina record from and to JSON, refusing the whole text if one member cannot be
 * read.
 */
#include "src/resources/stamina_data.h"

#include "src/sdk/store/json_member.h"

std::optional<staminaData> staminaData::parse(std::string_view text) {
  // With exceptions off, broken text gives a discarded value, which is no object and so fails the
  // next check.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  staminaData data;
  bool readable = json_member::read(j, "unlimiteTime", data.unlimiteTime) &&
                  json_member::read_int(j, "val", data.val) &&
                  json_member::read(j, "lastRecorverTime", data.lastRecorverTime) &&
                  json_member::read_int(j, "defMaxlimit", data.defMaxlimit);
  // Members read before the failure are dropped with data.
  if (!readable) return std::nullopt;
  return data;
}

void to_json(nlohmann::ordered_json& j, const staminaData& data) {
  j = nlohmann::ordered_json{{"unlimiteTime", data.unlimiteTime},
                             {"val", data.val},
                             {"lastRecorverTime", data.lastRecorverTime},
                             {"defMaxlimit", data.defMaxlimit}};
}
