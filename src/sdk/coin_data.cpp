/*
 * Keeps the coin count in memory and fills it from stored text, which is parsed as a number.
 */
#include "src/sdk/coin_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "src/sdk/global_value.h"
#include "src/sdk/storage_mgr.h"
#include "src/sdk/stored_text.h"

void CorvaneSDK_CoinData::OnInit() {
  // CoinInitVal is the value for a missing key, so it has to be set before this runs.
  std::string text = CorvaneSDK_StorageMgr::GetInstance().GetString(
      CorvaneSDK_GlobalValue::Key_Gold, CoinInitVal, false);
  if (auto value = stored_text::parse_float(text)) {
    coin_ = *value;
  } else {
    eng::log::warn("coins: Key_Gold holds \"", text, "\", not a number; the coin count stays ",
                   coin_);
  }
}

void CorvaneSDK_CoinData::coin(float value) {
  // A negative value becomes 0, and so does NaN, because std::max keeps its first argument when
  // the comparison fails.
  coin_ = std::max(0.0f, value);
  CorvaneSDK_StorageMgr::GetInstance().GetString(CorvaneSDK_GlobalValue::Key_Gold,
                                                 stored_text::format_float(coin_), false);
}
