// The turntable's free-spin day and the lucky box's count-down: any stored text reads as a
// day or a count, or their defaults. Lines: the day, then the count-down.
#include "src/state/global.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  auto [day, luckyBox] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  tavoro_fuzz::store(G1_Tavoro_Global::localKey::TURNTABLE_FREE_DAY, day, false);
  tavoro_fuzz::store(G1_Tavoro_Global::localKey::LUCKY_BOX, luckyBox, false);
  G1_Tavoro_Global::isFreeTurnTable();
  G1_Tavoro_Global::getLuckyBox(2147483647, false);
  G1_Tavoro_Global::getLuckyBox(-2147483647 - 1, false);
  return 0;
}
