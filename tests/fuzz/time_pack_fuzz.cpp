// The time pack's record: any stored text reads as a record or a new window, and counting a
// video keeps it in range.
#include "src/features/time_pack_record.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  tavoro_fuzz::store(GiftTimePackRecord::kKey, tavoro_fuzz::text(data, size), false);
  time_pack::getGiftTimePack(-1, 0);
  time_pack::getGiftTimePack(2, 5);
  return 0;
}
