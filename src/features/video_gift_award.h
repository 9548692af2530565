// videoGiftAward: one card of the time pack or the crazy-gift ladder: the props it gives and
// what it takes. The crazy-gift table is a JSON array of them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

struct videoGiftAward {
  static constexpr std::int32_t kFree = 1;

  std::int32_t id = 1;    // key of the card in the crazy-gift record
  std::int32_t type = 1;  // kFree: taken by a tap; any other value: taken by videos
  std::int32_t hint = 0;
  std::int32_t upset = 0;
  std::int32_t bomb = 0;
  std::int32_t videoCount = 0;  // videos the card takes

  bool isFree() const { return type == kFree; }
};

// By field name; a missing member keeps its default.
void to_json(nlohmann::ordered_json& j, const videoGiftAward& v);
void from_json(const nlohmann::ordered_json& j, videoGiftAward& v);
