// The prop vault's record: any stored text reads as a record or today's new one, and
// counting videos and taking the gift keep it in range.
#include "src/state/global.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  tavoro_fuzz::store(G1_Tavoro_Global::localKey::GIFT_VAULT, tavoro_fuzz::text(data, size), false);
  G1_Tavoro_Global::GetGiftVault(0, false);
  G1_Tavoro_Global::GetGiftVault(2147483647, false);
  G1_Tavoro_Global::GetGiftVault(1, true);
  return 0;
}
