// GiftAwardItem: one gift of the gift box (the gift configuration is a JSON array of them).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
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

// One kind of amount a reward gives: its key (the name of its cell or tile), its field of
// the reward, its entry of the reward icons, and whether the gift-box chest pays it.
struct AwardKind {
  std::string_view key;
  std::int32_t GiftAwardItem::*amount = nullptr;
  std::size_t icon = 0;
  bool inChest = false;
};

// Every kind, in the order rewards show them.
inline constexpr std::array<AwardKind, 5> kAwardKinds{{
    {"bomb", &GiftAwardItem::bomb, 3, true},
    {"coin", &GiftAwardItem::coin, 0, true},
    {"hint", &GiftAwardItem::hint, 1, true},
    {"upset", &GiftAwardItem::upset, 2, true},
    {"frozen", &GiftAwardItem::frozen, 4, false},  // the chest pays props and coins only
}};

// The kinds the gift-box chest pays, in the same order.
inline constexpr std::array<AwardKind, 4> kChestAwardKinds = [] {
  std::array<AwardKind, 4> chest{};
  std::size_t n = 0;
  for (const AwardKind& kind : kAwardKinds)
    if (kind.inChest) chest[n++] = kind;
  return chest;
}();
static_assert(std::ranges::count(kAwardKinds, true, &AwardKind::inChest) ==
              static_cast<std::ptrdiff_t>(kChestAwardKinds.size()));

// The amount of the kind named key in item, among kinds; nullptr when none is so named.
template <std::size_t N>
std::int32_t* awardAmount(const std::array<AwardKind, N>& kinds, GiftAwardItem& item,
                          std::string_view key) {
  auto kind = std::ranges::find(kinds, key, &AwardKind::key);
  return kind == kinds.end() ? nullptr : &(item.*(kind->amount));
}
