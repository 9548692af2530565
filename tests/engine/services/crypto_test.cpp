/*
 * Compares MD5, PBKDF2, AES and Base64 with fixed expected values, then feeds them lengths and
 * inputs at the edge of what they accept. The functions work on raw bytes held in strings, which
 * the tests turn into hex or Base64 to compare. AES derives its key from a pass phrase and a salt,
 * and two parameter sets that differ only in the mode run the same checks for ECB and CBC.
 */
#include "engine/services/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::crypto {
namespace {

std::string hex(std::string_view bytes) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  // The bytes must be unsigned: a negative char shifted right would index before the table. For
  // 0xa5 the two steps append 'a' and then '5'.
  for (unsigned char c : bytes) {
    text += kHex[c >> 4];
    text += kHex[c & 0xf];
  }
  return text;
}

TEST(CryptoTest, Md5MatchesTheReferenceVectors) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : vectors) {
    EXPECT_EQ(md5_hex(input), digest) << input;
    // The raw digest must agree with the hex form, since the two come from separate calls.
    auto raw = md5(input);
    EXPECT_EQ(hex(std::string(raw.begin(), raw.end())), digest) << input;
  }
}

TEST(CryptoTest, Pbkdf2Sha1MatchesTheReferenceVectors) {
  struct Vector {
    std::string pass, salt;
    int iterations, length;
    const char* key;
  };
  // SHA-1 gives 20 bytes at a time, so the lengths cover exactly one block, 25 bytes that need a
  // second one, and 16 that use part of one. The strings with a zero byte inside are built with an
  // explicit length, as they would otherwise end at that byte.
  const std::vector<Vector> vectors = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
       "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Vector& v : vectors) {
    Result<std::string> key = pbkdf2_sha1(v.pass, v.salt, v.iterations, v.length);
    ASSERT_TRUE(key) << key.error();
    EXPECT_EQ(hex(*key), v.key) << v.pass << " " << v.iterations;
  }
  // Zero iterations and a zero length are refused, not answered with an empty key.
  EXPECT_FALSE(pbkdf2_sha1("p", "s", 0, 20));
  EXPECT_FALSE(pbkdf2_sha1("p", "s", 1, 0));
}

// Cipher texts made with an independent tool from the key PBKDF2-HMAC-SHA1(pass, salt, 1000).
const std::string kPlain = R"({"card":"金卡","n":7})";
const AesParams kEcb{"Tk7+q2Lm9+Xa4Rp1", "tavoro-salt-01", "0123456789abcdef", CipherMode::Ecb};
const AesParams kCbc{"Tk7+q2Lm9+Xa4Rp1", "tavoro-salt-01", "0123456789abcdef", CipherMode::Cbc};
// The 23 bytes of kPlain are padded to two blocks, so each cipher text is 32 bytes, or 44 Base64
// characters.
constexpr const char* kEcbCipher = "IwFaQQP4xCQjSZvCbPCz2g0VZn1QqbL56IlVFFZ+1Kk=";
constexpr const char* kCbcCipher = "R0k0DDJpjnA9yXgkoQoE9qntPSS9bZX6Ka19BUL8Uus=";

TEST(CryptoTest, AesMatchesKnownCipherTextsBothWays) {
  for (auto [params, cipher] : {std::pair{kEcb, kEcbCipher}, std::pair{kCbc, kCbcCipher}}) {
    Result<std::string> encrypted = aes_encrypt(kPlain, params);
    ASSERT_TRUE(encrypted) << encrypted.error();
    EXPECT_EQ(base64_encode(*encrypted), cipher);
    Result<std::string> decrypted = aes_decrypt(base64_decode(cipher).value(), params);
    ASSERT_TRUE(decrypted) << decrypted.error();
    EXPECT_EQ(*decrypted, kPlain);
  }
}

TEST(CryptoTest, AesRoundTripsEveryLengthAroundTheBlockSize) {
  for (const AesParams& params : {kEcb, kCbc}) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 1000u}) {
      std::string plain;
      // Starts with a zero byte and soon passes 127 (4 * 37 = 148), so code that took the data for
      // C strings or ASCII would fail.
      for (std::size_t i = 0; i < length; ++i) plain += static_cast<char>(i * 37);
      Result<std::string> encrypted = aes_encrypt(plain, params);
      ASSERT_TRUE(encrypted) << encrypted.error();
      // Padding adds 1 to 16 bytes, a whole block when the length already fits: 0 and 15 give 16,
      // while 16 and 17 give 32.
      EXPECT_EQ(encrypted->size(), (length / 16 + 1) * 16);
      EXPECT_EQ(aes_decrypt(*encrypted, params).value_or("failed"), plain) << length;
    }
  }
}

TEST(CryptoTest, WrongKeyOrDamagedDataFailsCleanly) {
  std::string cipher = base64_decode(kEcbCipher).value();
  AesParams wrong_pass = kEcb;
  wrong_pass.pass_phrase = "Tk7+q2Lm9+Xa4Rp2";
  AesParams wrong_salt = kEcb;
  wrong_salt.salt = "tavoro-salt-02";
  AesParams short_iv = kCbc;
  short_iv.iv = "short";
  std::string flipped = cipher;
  // ECB decrypts each block by itself, so one flipped bit garbles the whole last block, the one
  // that holds the padding.
  flipped.back() ^= 0x40;

  const std::vector<std::pair<const char*, Result<std::string>>> cases = {
      {"wrong pass phrase", aes_decrypt(cipher, wrong_pass)},
      {"wrong salt", aes_decrypt(cipher, wrong_salt)},
      {"last block damaged", aes_decrypt(flipped, kEcb)},
      {"not whole blocks", aes_decrypt(cipher.substr(0, 20), kEcb)},
      {"empty", aes_decrypt("", kEcb)},
      {"short CBC vector", aes_decrypt(cipher, short_iv)},
  };
  for (const auto& [name, result] : cases) {
    EXPECT_FALSE(result) << name;
    EXPECT_FALSE(result.error().empty()) << name;
  }
  EXPECT_TRUE(aes_decrypt(cipher, AesParams{kEcb.pass_phrase, kEcb.salt, "any iv is unused"}))
      << "ECB ignores the vector";
}

TEST(CryptoTest, Base64FollowsTheStandard) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},
      {"金", "6YeR"},
  };
  // "//79" reaches the end of the alphabet: ff fe fd splits into the 6-bit values 63, 63, 59 and
  // 61.
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(base64_encode(bytes), text);
    EXPECT_EQ(base64_decode(text).value_or("failed"), bytes) << text;
  }
  // Line breaks inside and after the text are skipped.
  EXPECT_EQ(base64_decode("Zm9v\r\nYmFy\n").value_or("failed"), "foobar");
  // These have too little or too much padding, data after the padding, or characters outside the
  // alphabet; "Zm-_" uses the URL variant. "Zm9vY" leaves one character over, whose 6 bits are too
  // few for a byte.
  for (const char* bad : {"Z", "Zg=", "Zg===", "====", "Zg==Zg==", "Zm9v!", "Zm9vY", "Zm-_"}) {
    EXPECT_FALSE(base64_decode(bad)) << bad;
  }
}

}  // namespace
}  // namespace eng::crypto
