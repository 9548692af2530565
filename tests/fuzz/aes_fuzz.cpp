// AES decryption of the configuration texts: any bytes under any pass phrase decrypt or
// fail, and what is encrypted decrypts back to the same bytes. Lines: the pass phrase,
// then the data (the rest).
#include <cstdlib>

#include "src/sdk/store/aes.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  tavoro_fuzz::load_game_config();
  auto [key, bytes] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  static_cast<void>(AES::AESDecrypt(bytes, key));
  auto cipher = AES::AESEncrypt(bytes, key);
  if (!cipher) return 0;
  auto back = AES::AESDecrypt(*cipher, key);
  if (!back || *back != bytes) std::abort();  // the round trip lost bytes
  return 0;
}
