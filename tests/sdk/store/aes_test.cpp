// The configuration cipher: its exact derivation (texts made once must stay readable), the
// settings it reads, and what it does with wrong keys and missing settings.
#include "src/sdk/store/aes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/config.h"
#include "engine/core/run.h"
#include "engine/services/crypto.h"

namespace {

// This is not the AES key itself: PBKDF2 derives the 32-byte key from it and the salt.
constexpr const char* kPassPhrase = "Tavoro+Key123456";
// 23 bytes in UTF-8: four Chinese characters of three bytes each and eleven ASCII characters.
// Padding brings that to two blocks, 32 bytes.
const std::string kPlain = "疯狂礼包 crazy gift";

class AesTest : public ::testing::Test {
 protected:
  // run_ is declared further down but is still constructed before this body, so the settings
  // already have a run to belong to.
  AesTest() {
    eng::config::set("crypto.salt", "SaltOfTheTables1");
    // ECB takes no initialization vector, so of these settings the salt and the count are what
    // shape the known answers.
    eng::config::set("crypto.iv", "InitVectorOf16By");
    eng::config::set("crypto.iterations", 1000);
  }

  eng::Run run_;  // the settings belong to the run

  static std::string encrypted_base64(const std::string& plain,
                                      const std::string& key = kPassPhrase) {
    // A failure is recorded here and the empty text returned, so the caller's comparison fails too
    // and no missing value is read.
    auto cipher = AES::AESEncrypt(plain, key);
    EXPECT_TRUE(cipher) << cipher.error();
    return cipher ? eng::crypto::base64_encode(*cipher) : "";
  }
};

// Known answers of PBKDF2-HMAC-SHA1 (32 bytes) + AES-256-ECB + PKCS#7, made independently of
// this code (with the openssl command line).
TEST_F(AesTest, MatchesTheKnownDerivationAndReadsItsOwnTexts) {
  struct Case {
    std::string plain;
    int iterations;
    std::string base64;
  };
  // The empty text still gives a whole block of padding, 16 bytes or 24 Base64 characters. The
  // last case repeats the first with 2 iterations, which proves that the setting reaches the
  // derivation.
  const Case cases[] = {
      {kPlain, 1000, "q/Y5izskuDx0ki4/H6fLTFCKdMgP7Oxdtju8q96uhHw="},
      {"", 1000, "8x9JaEEf0YZkDTQck8X1FA=="},
      {kPlain, 2, "4ujoitn8dnocqeKSRNzx0EVZIF45mBx8OTvRe5n7vvY="},
  };
  for (const Case& c : cases) {
    eng::config::set("crypto.iterations", c.iterations);
    EXPECT_EQ(encrypted_base64(c.plain), c.base64) << c.iterations;
    auto plain = AES::AESDecrypt(eng::crypto::base64_decode(c.base64).value(), kPassPhrase);
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(*plain, c.plain);
  }
}

TEST_F(AesTest, AnIterationCountThatIsNoWhole32BitNumberReadsAsTheDefault) {
  // Too large, one past the 32-bit maximum, a fraction, and a text. The expected answer is the one
  // for 1000 iterations; reading 2.5 or "2" as 2 would give the other known text.
  for (const nlohmann::json& bad : {nlohmann::json(1e30), nlohmann::json(2147483648u),
                                    nlohmann::json(2.5), nlohmann::json("2")}) {
    eng::config::set("crypto.iterations", bad);
    EXPECT_EQ(encrypted_base64(kPlain), "q/Y5izskuDx0ki4/H6fLTFCKdMgP7Oxdtju8q96uhHw=")
        << bad.dump();
  }
}

TEST_F(AesTest, AnotherPassPhraseOrSaltDoesNotReadTheText) {
  std::string cipher = AES::AESEncrypt(kPlain, kPassPhrase).value();
  // A wrong key usually breaks the padding, which is an error, but by chance the padding can look
  // valid, so a different text is accepted as well.
  auto wrongKey = AES::AESDecrypt(cipher, "Tavoro+Key654321");
  EXPECT_TRUE(!wrongKey || *wrongKey != kPlain);
  eng::config::set("crypto.salt", "AnotherSaltValue");
  auto wrongSalt = AES::AESDecrypt(cipher, kPassPhrase);
  EXPECT_TRUE(!wrongSalt || *wrongSalt != kPlain);
  // Not a whole number of blocks: damaged data.
  EXPECT_FALSE(AES::AESDecrypt(cipher.substr(1), kPassPhrase));
}

TEST(AesSettings, AMissingPassPhraseOrSaltIsAnErrorThatNamesNoSecret) {
  eng::Run run;  // no settings at all
  auto noKey = AES::AESEncrypt(kPlain, "");
  EXPECT_FALSE(noKey);
  // A whole block of 16 bytes, so its length is not the reason for the error.
  auto noSalt = AES::AESDecrypt("0123456789abcdef", kPassPhrase);
  ASSERT_FALSE(noSalt);
  EXPECT_NE(noSalt.error().find("crypto.salt"), std::string::npos);
  EXPECT_EQ(noSalt.error().find(kPassPhrase), std::string::npos);
}

TEST_F(AesTest, AnIterationCountOutsideItsRangeIsAnErrorNotAStall) {
  // These are whole 32-bit numbers, so they are refused and not replaced by the default. 100001 is
  // one past the limit, and the 100000 tried at the end is still accepted.
  for (int iterations : {0, -1, 100001, 2147483647}) {
    eng::config::set("crypto.iterations", iterations);
    auto cipher = AES::AESDecrypt("0123456789abcdef", kPassPhrase);
    ASSERT_FALSE(cipher) << iterations;
    EXPECT_NE(cipher.error().find("crypto.iterations"), std::string::npos);
  }
  eng::config::set("crypto.iterations", 100000);
  EXPECT_TRUE(AES::AESEncrypt(kPlain, kPassPhrase));
}

}  // namespace
