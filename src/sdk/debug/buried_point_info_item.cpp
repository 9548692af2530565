#include "src/sdk/debug/buried_point_info_item.h"

#include <cstdint>
#include <utility>

#include "src/sdk/saturating.h"
#include "src/sdk/storage_mgr.h"
#include "src/sdk/stored_text.h"

namespace {

constexpr std::string_view kDelete = "delete";
constexpr std::string_view kToggle = "toggle";

bool isNumber(std::string_view type) { return type == "int" || type == "float"; }

// +1 or -1 for those edits, else 0.
int step(std::string_view how) { return how == "+1" ? 1 : how == "-1" ? -1 : 0; }

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void CorvaneSDK_BuriedPointInfoItem::init(std::string fullKey, std::string type,
                                          std::string_view value) {
  key = std::move(fullKey);
  typeName = std::move(type);
  if (keyLab) keyLab->text = key;
  if (valueLab) valueLab->text = typeName + ": " + shownValue(value);
  if (btnMinus) btnMinus->set_active(isNumber(typeName));
  if (btnPlus) btnPlus->set_active(isNumber(typeName));
  if (btnToggle) btnToggle->set_active(typeName == "bool");
}

void CorvaneSDK_BuriedPointInfoItem::edit(const std::string& how) {
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  if (how == kDelete) {
    storage.DelateKey(key);
    return;
  }
  std::string value = storage.GetValInBuriedPointInfo(typeName, key);
  if (auto edited = editedValue(typeName, value, how)) storage.FixedKey(key, *edited);
}

std::optional<std::string> CorvaneSDK_BuriedPointInfoItem::editedValue(std::string_view type,
                                                                       std::string_view value,
                                                                       std::string_view how) {
  if (type == "bool" && how == kToggle) return value == "True" ? "false" : "true";
  if (step(how) == 0) return std::nullopt;
  if (type == "int") {
    auto number = stored_text::parse_int(value);
    if (!number) return std::nullopt;
    return std::to_string(saturating::to_int32(std::int64_t{*number} + step(how)));
  }
  if (type == "float") {
    auto number = stored_text::parse_float(value);
    if (!number) return std::nullopt;
    return stored_text::format_float(*number + static_cast<float>(step(how)));
  }
  return std::nullopt;
}

std::string CorvaneSDK_BuriedPointInfoItem::shownValue(std::string_view value) {
  if (value.size() <= kValueBytes) return std::string(value);
  std::size_t end = kValueBytes;
  while (end > 0 && continuationByte(value[end])) --end;
  return std::string(value.substr(0, end)) + "...";
}
