#include "src/sdk/store/coin_data.h"

#include <algorithm>

#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/store/stored_text.h"

void CorvaneSDK_CoinData::OnInit() {
  std::string text = CorvaneSDK_StorageMgr::GetInstance().GetString(
      CorvaneSDK_GlobalValue::Key_Gold, CoinInitVal, false);
  if (auto value = stored_text::parse_float(text)) {
    coin_ = *value;
  } else {
    stored_text::log_fallback(CorvaneSDK_GlobalValue::Key_Gold, "number", text,
                              stored_text::format_float(coin_));
  }
}

void CorvaneSDK_CoinData::coin(float value) {
  coin_ = std::max(0.0f, value);
  CorvaneSDK_StorageMgr::GetInstance().GetString(CorvaneSDK_GlobalValue::Key_Gold,
                                                 stored_text::format_float(coin_), false);
}
