// G1_Tavoro_CoinMgr: the coin balance, a decimal text stored directly under "Key_Gold".
// Every change raises "updateCoin" with true so that the counters count to it.
// Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

class G1_Tavoro_CoinMgr {
 public:
  static constexpr std::string_view kUpdateCoin = "updateCoin";
  // The balance when nothing is stored at the time of a read.
  static constexpr std::int32_t kNoRecordBalance = 20;

  // The balance. A stored text that is not a whole number reads as its integer part, or
  // as 0 when it is no number at all (logged, and left as it is until the next change).
  static std::int32_t getVal();
  // Changes the balance by num (negative spends), floored at 0; answers the new balance.
  // Callers check the balance before spending.
  static std::int32_t add(std::int32_t num);
};
