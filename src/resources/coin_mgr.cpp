/*
 * Reads and changes a coin balance kept as decimal text in the key-value store, with no copy in
 * memory. A change reads the stored text anew, limits the sum, writes it back and only then raises
 * the update event, so a listener that calls getVal finds the new value.
 */
#include "src/resources/coin_mgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/stored_text.h"

namespace {

constexpr std::string_view kCoinKey = CorvaneSDK_GlobalValue::Key_Gold;

std::int32_t clamp_to_balance(double value) {
  return static_cast<std::int32_t>(std::clamp(value, 0.0, static_cast<double>(INT32_MAX)));
}

std::int32_t read_damaged(const std::string& text) {
  std::int32_t balance = 0;
  if (auto number = stored_text::parse_float(text)) balance = clamp_to_balance(std::trunc(*number));
  stored_text::log_fallback(kCoinKey, "whole number", text, std::to_string(balance));
  return balance;
}

}  // namespace

std::int32_t G1_Tavoro_CoinMgr::getVal() {
  std::string text = MO_Tool::GetString(kCoinKey);
  if (text.empty()) {
    // The starting balance is written by the first read, without raising the update event.
    MO_Tool::SetString(kCoinKey, std::to_string(kNoRecordBalance));
    return kNoRecordBalance;
  }
  if (auto balance = stored_text::parse_int(text)) return *balance;
  return read_damaged(text);
}

std::int32_t G1_Tavoro_CoinMgr::add(std::int32_t num) {
  // Summed as double, which holds any sum of two 32-bit integers exactly, so nothing overflows
  // before the clamp: 30 with -50 gives 0.
  std::int32_t balance = clamp_to_balance(static_cast<double>(getVal()) + num);
  MO_Tool::SetString(kCoinKey, std::to_string(balance));
  CorvaneSDK_EventCenter::GetInstance().EventTrigger<bool>(kUpdateCoin, true);
  return balance;
}
