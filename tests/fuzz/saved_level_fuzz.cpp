// The saved level: any stored text reads as a level to resume or as absent.
#include "src/play/archive_data.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  tavoro_fuzz::store(ArchiveData::kKey, tavoro_fuzz::text(data, size), false);
  ArchiveData::read();
  return 0;
}
