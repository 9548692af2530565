// Replies of the studio's server: any body of the region check's reply is read or logged as
// unreadable, and the region stays a yes or no.
#include <string>

#include "src/sdk/platform/sdk_base.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::FuzzRun run;
  auto* sdk = run.runtime().world().create_root("sdk")->add_component<CorvaneSDKBase>();
  sdk->onAddrReply(std::string(tavoro_fuzz::text(data, size)));
  return 0;
}
