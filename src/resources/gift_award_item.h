// GiftAwardItem: one gift of the gift box (the gift configuration is a JSON array of them).
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

struct GiftAwardItem {
  std::int32_t id = 0;
  std::int32_t coin = 0;
  std::int32_t hint = 0;
  std::int32_t bomb = 0;
  std::int32_t upset = 0;
  std::int32_t album = 0;  // 1: the gift also gives album pictures
  std::int32_t frozen = 0;
  std::vector<std::int32_t> albumList{};  // pictures given with the gift, filled at run time
};

// By field name; a missing member keeps its default.
void to_json(nlohmann::ordered_json& j, const GiftAwardItem& v);
void from_json(const nlohmann::ordered_json& j, GiftAwardItem& v);
