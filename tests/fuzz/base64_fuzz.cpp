// Base64 with a code table: any table and pad is usable or refused with a reason, any text
// decodes or fails, and what a usable table encodes decodes back to the same bytes. Lines:
// table, pad, then the text (the rest).
#include <cstdlib>

#include "src/sdk/store/base64.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  auto [table, rest] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  auto [pad, text] = tavoro_fuzz::split_line(rest);
  static_cast<void>(CorvaneSDK_Base64::Base64Decrypt(text));
  static_cast<void>(CorvaneSDK_Base64::Decrypt(text));
  auto codec = CorvaneSDK_Base64::make(table, pad);
  if (!codec) return 0;
  static_cast<void>(codec->Decode(text));
  auto back = codec->Decode(codec->Encode(text));
  if (!back || *back != text) std::abort();  // the round trip lost bytes
  return 0;
}
