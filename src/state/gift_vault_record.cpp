#include "src/state/gift_vault_record.h"

#include "src/sdk/json_member.h"

namespace {

// Reads the text member name into field when it is there; false when it is not a text.
bool read_text(const nlohmann::json& j, std::string_view name, std::string& field) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_string()) return false;
  field = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<GiftVaultRecord> GiftVaultRecord::parse(std::string_view text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  GiftVaultRecord record;
  bool readable = read_text(j, "getTime", record.getTime) &&
                  json_member::read_int(j, "videoCount", record.videoCount) &&
                  read_text(j, "createTime", record.createTime);
  if (!readable || record.videoCount < 0) return std::nullopt;
  return record;
}

void to_json(nlohmann::ordered_json& j, const GiftVaultRecord& record) {
  j = nlohmann::ordered_json{{"getTime", record.getTime},
                             {"videoCount", record.videoCount},
                             {"createTime", record.createTime}};
}
