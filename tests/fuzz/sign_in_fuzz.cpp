// The sign-in series: any stored text reads as a series of dates or an empty one, and
// signing today keeps it to seven days.
#include "src/state/global.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  tavoro_fuzz::store(G1_Tavoro_Global::localKey::SIGN, tavoro_fuzz::text(data, size), false);
  G1_Tavoro_Global::checkCanSignToday();
  G1_Tavoro_Global::getSignData(true);
  return 0;
}
