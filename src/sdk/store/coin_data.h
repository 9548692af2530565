// CorvaneSDK_CoinData: the SDK's coin record over the stored "Key_Gold" (unprefixed).
// SDK start-up and the storage manager's change events make it read the key again.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/run.h"

class CorvaneSDK_CoinData {
 public:
  static constexpr std::string_view ON_COIN_CHANGE = "ON_COIN_CHANGE";
  static constexpr std::string_view kDefaultCoinInitVal = "0";

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::string CoinInitVal{kDefaultCoinInitVal};
    float coin_ = 0;
  };

  // Stored under "Key_Gold" when the key is missing.
  static inline std::string& CoinInitVal = eng::RunFields<Fields>::get().CoinInitVal;

  // Reads "Key_Gold" (storing CoinInitVal when missing); a number becomes the coin count,
  // any other text leaves it as it was (logged).
  static void OnInit();
  // The coin count.
  static float coin() { return coin_; }
  // Sets the count, floored at 0; "Key_Gold" is registered and only written when missing.
  static void coin(float value);

 private:
  static inline float& coin_ = eng::RunFields<Fields>::get().coin_;
};
