// Bundles: any bytes open as a zip bundle or fail, and every entry of an open one reads or
// fails its checksum.
#include "engine/services/bundle.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Run run;
  auto bundle = eng::Bundle::from_bytes(std::string(tavoro_fuzz::text(data, size)), "fuzz.zip");
  if (!bundle) return 0;
  for (const std::string& entry : bundle->entries()) static_cast<void>(bundle->read(entry));
  static_cast<void>(bundle->read("missing"));
  return 0;
}
