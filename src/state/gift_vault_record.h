// GiftVaultRecord: the prop vault's progress. Videos watched towards the vault gift are
// counted until the gift is taken (getTime is then that day); the next day a fresh record
// starts at 0. Stored as JSON (members in this order) under "tavoro_giftVault_record",
// without prefix or scrambling; an empty text means no record.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

struct GiftVaultRecord {
  static constexpr std::int32_t kVideos = 3;  // videos that open the vault

  std::string getTime;          // "yyyy-MM-dd" of the day the gift was taken; empty before
  std::int32_t videoCount = 0;  // videos watched towards the gift
  std::string createTime;       // "yyyy-MM-dd" of the day the record was made

  // The record of a stored text; none when the text is no JSON object. A member that is
  // missing, of the wrong kind or a negative count keeps its default (logged); the other
  // members are read all the same.
  static std::optional<GiftVaultRecord> parse(std::string_view text);

  bool operator==(const GiftVaultRecord&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GiftVaultRecord& record);
