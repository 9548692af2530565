// The gift-box record: any stored text reads as a record or the default, and a won level's
// stars and an opened box keep it in range.
#include "src/features/gift_box_data.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  tavoro_fuzz::store(GiftBoxData::kKey, tavoro_fuzz::text(data, size), false);
  GiftBoxData box = gift_box::getGiftBoxData(2147483647);
  box.spendBox(3);
  gift_box::saveGiftBoxData(box);
  gift_box::getGiftBoxData(-2147483647 - 1);
  return 0;
}
