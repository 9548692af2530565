// Downloaded pictures: any bytes give a picture of the size in their header, or fail as not
// a whole PNG file.
#include "engine/assets/resource_store.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Run run;
  std::string file = (tavoro_fuzz::scratch_dir() / "download.png").string();
  std::string why;
  eng::picture_from_png(tavoro_fuzz::text(data, size), file, "fuzz", &why);
  return 0;
}
