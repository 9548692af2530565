// AES: the cipher of the game's encrypted configuration texts. AES-256 in ECB mode with
// PKCS#7 padding; the key is derived from a pass phrase by PBKDF2-HMAC-SHA1 with the
// configured salt, initialisation vector and iteration count (build settings "crypto.salt",
// "crypto.iv", "crypto.iterations"). A text encrypted with one set of settings reads back
// only with the same.
//
// Bytes travel in std::string. A wrong pass phrase, damaged data, missing settings or an
// iteration count outside 1..100000 give an error; nothing throws and nothing secret is
// logged. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "engine/services/result.h"

class AES {
 public:
  // The plain bytes of data, encrypted under the pass phrase key.
  static eng::Result<std::string> AESDecrypt(std::string_view data, std::string_view key);
  // data encrypted under the pass phrase key, for AESDecrypt.
  static eng::Result<std::string> AESEncrypt(std::string_view data, std::string_view key);
};
