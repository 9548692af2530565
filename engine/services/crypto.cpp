/*
 * Wraps OpenSSL for MD5, PBKDF2 and AES-256, and does Base64 by hand. Encryption and decryption
 * share aes, which gets its key from key_for: that checks the input first, then derives the key
 * from the pass phrase and salt. Failures come back as an Error, except in md5, which logs them.
 * Binary data travels in std::string throughout, so results may contain null characters.
 */
#include "engine/services/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/log.h"

namespace eng::crypto {
namespace {

constexpr int kAesKeyBytes = 32;
constexpr std::size_t kAesBlockBytes = 16;
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Drops OpenSSL's queued errors so that they do not surface in an unrelated later call.
Error failure(std::string text) {
  ERR_clear_error();
  return Error{std::move(text)};
}

// The AES key of params, once the input and params are known to be usable.
Result<std::string> key_for(std::string_view input, const AesParams& params, bool encrypt) {
  // OpenSSL gets the vector as a bare pointer and reads a whole block from it, so a shorter one
  // would be read past its end. ECB uses none and ignores params.iv.
  if (params.mode == CipherMode::Cbc && params.iv.size() != kAesBlockBytes) {
    return Error{"the CBC initialisation vector must have 16 bytes"};
  }
  // OpenSSL takes lengths as int. Leaving room for one block keeps the padded output within an int
  // too.
  if (input.size() > INT_MAX - kAesBlockBytes) return Error{"data too long"};
  // Padding adds 1 to 16 bytes when encrypting, so 5 bytes become 16, 16 become 32, and even empty
  // text gives one block. Empty cipher text therefore cannot be valid.
  if (!encrypt && (input.empty() || input.size() % kAesBlockBytes != 0)) {
    return Error{"cipher text is not a whole number of blocks"};
  }
  return pbkdf2_sha1(params.pass_phrase, params.salt, params.iterations, kAesKeyBytes);
}

Result<std::string> aes(std::string_view input, const AesParams& params, bool encrypt) {
  Result<std::string> key = key_for(input, params, encrypt);
  if (!key) return key;
  const EVP_CIPHER* cipher = params.mode == CipherMode::Ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
  const unsigned char* iv = params.mode == CipherMode::Ecb ? nullptr : bytes_of(params.iv);
  CipherContext context(EVP_CIPHER_CTX_new());
  // The bool becomes OpenSSL's direction flag: 1 encrypts, 0 decrypts.
  if (!context || !EVP_CipherInit_ex(context.get(), cipher, nullptr, bytes_of(*key), iv, encrypt)) {
    return failure("cannot set up the cipher");
  }
  // The spare block is for what EVP_CipherFinal_ex adds. Encrypting 20 bytes reserves 36: body is
  // 16, tail is 16, and the resize below keeps 32.
  std::string out(input.size() + kAesBlockBytes, '\0');
  auto* write = reinterpret_cast<unsigned char*>(out.data());
  int body = 0, tail = 0;
  if (!EVP_CipherUpdate(context.get(), write, &body, bytes_of(input),
                        static_cast<int>(input.size()))) {
    return failure("cipher failed");
  }
  if (!EVP_CipherFinal_ex(context.get(), write + body, &tail)) {
    return failure(encrypt ? "cipher failed" : "wrong key or damaged data (bad padding)");
  }
  out.resize(body + tail);
  return out;
}

// A character's place in the alphabet is its value: 'A' is 0, 'a' is 26, '/' is 63. Others, '='
// included, give -1.
int base64_value(char c) {
  std::size_t at = kBase64Alphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::array<std::uint8_t, 16> md5(std::string_view bytes) {
  // Starts as zeros, which is what the caller gets if the digest fails.
  std::array<std::uint8_t, 16> digest{};
  if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
    ERR_clear_error();
    log::error("crypto: MD5 is not available");
  }
  return digest;
}

std::string md5_hex(std::string_view bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : md5(bytes)) {
    // High half first, so 0x3f gives "3f" and the text has 32 characters.
    text += kHex[byte >> 4];
    text += kHex[byte & 0xf];
  }
  return text;
}

Result<std::string> pbkdf2_sha1(std::string_view pass_phrase, std::string_view salt, int iterations,
                                int length) {
  if (iterations < 1 || length < 1) return Error{"iterations and length must be positive"};
  // The lengths are cast to int below; a larger one would not survive the cast.
  if (pass_phrase.size() > INT_MAX || salt.size() > INT_MAX) return Error{"input too long"};
  std::string key(length, '\0');
  if (!PKCS5_PBKDF2_HMAC_SHA1(pass_phrase.data(), static_cast<int>(pass_phrase.size()),
                              bytes_of(salt), static_cast<int>(salt.size()), iterations, length,
                              reinterpret_cast<unsigned char*>(key.data()))) {
    return failure("key derivation failed");
  }
  return key;
}

Result<std::string> aes_encrypt(std::string_view plain, const AesParams& params) {
  return aes(plain, params, true);
}

Result<std::string> aes_decrypt(std::string_view cipher, const AesParams& params) {
  return aes(cipher, params, false);
}

std::string base64_encode(std::string_view bytes) {
  std::string text;
  // Four characters for each started group of three: 4 bytes give 6 / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      // char may be signed; without the cast a byte of 0x80 or more would spread its sign over the
      // bits of its neighbours. Missing bytes count as 0.
      group = group << 8 | (i < count ? static_cast<std::uint8_t>(bytes[at + i]) : 0u);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      // count bytes fill count + 1 digits and "=" fills the rest. "M" (0x4d) makes the group
      // 0x4d0000, whose first digits are 19 and 16: "TQ==".
      text += i <= count ? kBase64Alphabet[group >> (18 - 6 * i) & 0x3f] : '=';
    }
  }
  return text;
}

Result<std::string> base64_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int digits = 0, pads = 0;
  for (char c : text) {
    if (is_space(c)) continue;
    if (c == '=') {
      ++pads;
      continue;
    }
    int value = base64_value(c);
    // Once a "=" was seen, only more of them or white space may follow.
    if (value < 0 || pads > 0) return Error{"not Base64: unexpected character"};
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (++digits % 4 == 0) {
      for (int shift : {16, 8, 0}) bytes += static_cast<char>(group >> shift & 0xff);
      group = 0;
    }
  }
  // The last group is whole, or two digits with "==", or three with "=".
  int rest = digits % 4;
  // One leftover digit has 6 bits, too few for a byte. "TQ==" passes with 2 + 2, while "TQ"
  // without padding fails. The limit on pads stops "TWFu====", which the remainder alone would let
  // through.
  if (rest == 1 || pads > 2 || (rest + pads) % 4 != 0) return Error{"not Base64: bad length"};
  // Two digits hold 12 bits, of which the low 4 are filler: "TQ" is 19 * 64 + 16 = 1232, and
  // shifted by 4 gives 77, "M". Three digits hold 18 bits, with 2 of filler.
  if (rest == 2) bytes += static_cast<char>(group >> 4 & 0xff);
  if (rest == 3) {
    bytes += static_cast<char>(group >> 10 & 0xff);
    bytes += static_cast<char>(group >> 2 & 0xff);
  }
  return bytes;
}

}  // namespace eng::crypto
