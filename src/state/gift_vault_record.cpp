/*
 * Converts the vault record to JSON and back. Reading starts from a default record, so one bad
 * member does not cost the others.
 */
#include "src/state/gift_vault_record.h"

#include "engine/core/log.h"
#include "src/sdk/store/json_member.h"

std::optional<GiftVaultRecord> GiftVaultRecord::parse(std::string_view text) {
  // With exceptions off, broken text gives a discarded value, which is no object either.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  constexpr std::string_view kWhat = "gift vault";
  GiftVaultRecord record;
  json_member::read_or_keep(j, "getTime", record.getTime, kWhat);
  json_member::read_or_keep(j, "videoCount", record.videoCount, kWhat);
  json_member::read_or_keep(j, "createTime", record.createTime, kWhat);
  // A count of -2 reads as a valid number, so it is caught here.
  if (record.videoCount < 0) {
    eng::log::warn("gift vault: \"videoCount\" holds ", record.videoCount,
                   ", which does not read; the default is kept");
    record.videoCount = 0;
  }
  return record;
}

void to_json(nlohmann::ordered_json& j, const GiftVaultRecord& record) {
  j = nlohmann::ordered_json{{"getTime", record.getTime},
                             {"videoCount", record.videoCount},
                             {"createTime", record.createTime}};
}
