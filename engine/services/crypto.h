// crypto: MD5 digests, AES with a key derived from a pass phrase, and standard Base64.
//
// Bytes travel in std::string (any byte values, not necessarily text). Bad input (a wrong
// key, broken padding, bad Base64) gives an error result; nothing throws.
// Threads: any; the calls share no state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/result.h"

namespace eng::crypto {

// The MD5 digest of bytes.
std::array<std::uint8_t, 16> md5(std::string_view bytes);
// The MD5 digest of bytes as 32 lowercase hexadecimal digits.
std::string md5_hex(std::string_view bytes);

// length bytes of PBKDF2 with HMAC-SHA1 over a pass phrase and a salt.
Result<std::string> pbkdf2_sha1(std::string_view pass_phrase, std::string_view salt, int iterations,
                                int length);

enum class CipherMode { Ecb, Cbc };

// How a pass phrase becomes an AES-256 key (PBKDF2-HMAC-SHA1), and the cipher mode.
struct AesParams {
  std::string pass_phrase;
  std::string salt;
  std::string iv;  // 16 bytes for Cbc; taken but unused by Ecb
  CipherMode mode = CipherMode::Ecb;
  int iterations = 1000;
};

// Encrypts bytes with PKCS#7 padding.
Result<std::string> aes_encrypt(std::string_view plain, const AesParams& params);
// Decrypts what aes_encrypt made with the same params; a wrong key or damaged data fails.
Result<std::string> aes_decrypt(std::string_view cipher, const AesParams& params);

// Standard Base64 (RFC 4648, with "=" padding) of bytes.
std::string base64_encode(std::string_view bytes);
// The bytes of standard Base64 text; whitespace is skipped, anything else that is not
// Base64 fails.
Result<std::string> base64_decode(std::string_view text);

}  // namespace eng::crypto
