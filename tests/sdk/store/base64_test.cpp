// The SDK's text encoding: round trips, equality with standard Base64, table errors.
#include "src/sdk/store/base64.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "engine/core/run.h"
#include "src/sdk/store/md5.h"

namespace {

const std::string kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Holds 64 characters in another order, with "_" and "-" in place of "+" and "/". It has no ".",
// which can therefore serve as its pad.
const std::string kOwnTable = "GwYLgjSVXBC2IJK9hzuRp_AWrk3oaldUmi81-5PxyMZtfHNvOnsQFc6D7b0ETq4e";

// UTF-8 lengths 0 to 5 and beyond: every remainder of 3, Chinese and binary bytes included.
const std::vector<std::string> kTexts = {"",
                                         "a",
                                         "ab",
                                         "abc",
                                         "abcd",
                                         "中",
                                         "中文",
                                         "金币数量：12",
                                         std::string("\0\xff\x80 z", 5),
                                         R"({"level":3,"items":[1,2]})"};

TEST(Base64, StandardInstanceEqualsStandardBase64) {
  CorvaneSDK_Base64 standard = CorvaneSDK_Base64::GetStandardBase64();
  for (const std::string& text : kTexts) {
    EXPECT_EQ(standard.Encode(text), CorvaneSDK_Base64::Base64Encrypt(text)) << text;
  }
  // Six bytes fill two groups, so there is no pad. "ab" leaves one byte short: its 16 bits split
  // into 24, 22 and 8, read from the table as Y, W and I, and one "=" completes the group. "a"
  // needs two.
  EXPECT_EQ(standard.Encode("中文"), "5Lit5paH");
  EXPECT_EQ(standard.Encode("ab"), "YWI=");
  EXPECT_EQ(standard.Encode("a"), "YQ==");
}

TEST(Base64, EncodeThenDecodeGivesTheTextBack) {
  auto own = CorvaneSDK_Base64::make(kOwnTable, ".");
  ASSERT_TRUE(own) << own.error();
  // A table longer than 64: the extra characters decode but are never written.
  auto longer = CorvaneSDK_Base64::make(kStandard + "!?", "=");
  // 66 characters pass, since 64 is the least length and not the exact one.
  ASSERT_TRUE(longer) << longer.error();
  for (const CorvaneSDK_Base64* b64 : {&own.value(), &longer.value()}) {
    for (const std::string& text : kTexts) {
      std::string encoded = b64->Encode(text);
      // Padding fills the last group, so the length is a multiple of 4 for every remainder; the
      // empty text gives 0.
      EXPECT_EQ(encoded.size() % 4, 0u);
      auto decoded = b64->Decode(encoded);
      ASSERT_TRUE(decoded) << decoded.error();
      EXPECT_EQ(*decoded, text);
    }
  }
  // A round trip alone would also succeed if the given table were ignored, so the output must
  // differ from the standard one.
  EXPECT_NE(own->Encode("中文"), "5Lit5paH");
}

TEST(Base64, DecodeDropsAPartialGroupAndRejectsForeignCharacters) {
  CorvaneSDK_Base64 standard;
  // Six characters: "YWJj" decodes to "abc", and the two left over are not a full group and are
  // dropped without an error.
  EXPECT_EQ(standard
                .Decode("YWJj"
                        "YW")
                .value(),
            "abc");
  // "*" is not in the table and not the pad, so the whole text is refused.
  auto bad = standard.Decode("YW*j");
  EXPECT_FALSE(bad);
  // A pad run longer than the bytes is damaged data, not a crash.
  EXPECT_EQ(standard.Decode("====").value(), "");
}

// One table and pad with the message that make() must give for them.
struct TableCase {
  std::string table;
  std::string pad;
  std::string error;  // empty: accepted
};

TEST(Base64, UnusableTablesAndPadsFailWithTheirMessages) {
  // Each failing row breaks one rule. The 63 characters plus "G" are long enough but repeat the
  // table's first letter. The last row passes the length check because "中" adds three bytes to 63,
  // and then fails as not ASCII.
  const std::vector<TableCase> cases = {
      {kOwnTable, ".", ""},
      {kOwnTable.substr(0, 63), ".", "密码表长度必须至少为64"},
      {"", ".", "密码表长度必须至少为64"},
      {kOwnTable.substr(0, 63) + "G", ".", "密码表中含有重复字符：G"},
      {kOwnTable, "", "密码表的补码长度必须为1"},
      {kOwnTable, "..", "密码表的补码长度必须为1"},
      {kOwnTable, "G", "密码表中包含了补码字符：G"},
      {kStandard.substr(0, 63) + "中", "=", "code table characters must be ASCII"},
  };
  for (const TableCase& c : cases) {
    auto made = CorvaneSDK_Base64::make(c.table, c.pad);
    // For the accepted row error() is expected to be empty, so one comparison serves both
    // outcomes.
    EXPECT_EQ(made.error(), c.error) << c.table << " / " << c.pad;
  }
  // The setters check against the other half and leave the encoder unchanged on failure.
  CorvaneSDK_Base64 b64;
  EXPECT_EQ(b64.Pad("A").error(), "密码表中包含了补码字符：A");
  // 64 different characters, so length and duplicates pass and the clash with the current pad "="
  // is what remains.
  EXPECT_EQ(b64.CodeTable(kStandard.substr(0, 62) + "+=").error(), "密码表中包含了补码字符：=");
  EXPECT_EQ(b64.CodeTable("short").error(), "密码表长度必须至少为64");
  // After three refused changes the pad, the table and the encoding must be those of a new
  // encoder.
  EXPECT_EQ(b64.Pad(), '=');
  EXPECT_EQ(b64.CodeTable(), kStandard);
  EXPECT_EQ(b64.Encode("ab"), "YWI=");
}

// The shared instance and the settings belong to the run: each test has its own.
class SharedBase64 : public ::testing::Test {
 protected:
  eng::Run run_;
};

TEST_F(SharedBase64, UsesTheConfiguredTableAndPad) {
  ASSERT_TRUE(eng::config::load_folder(TAVORO_SOURCE_DIR "/config"));
  // The expectation is built from the same two settings, so the test keeps working when the
  // configured table changes, as long as it is valid and not the standard one.
  auto expected = CorvaneSDK_Base64::make(eng::config::value<std::string>("sdk.base64Table", ""),
                                          eng::config::value<std::string>("sdk.base64Pad", ""));
  ASSERT_TRUE(expected) << expected.error();
  EXPECT_EQ(CorvaneSDK_Base64::Encrypt("中文a"), expected->Encode("中文a"));
  EXPECT_NE(CorvaneSDK_Base64::Encrypt("中文a"), CorvaneSDK_Base64::Base64Encrypt("中文a"));
  EXPECT_EQ(CorvaneSDK_Base64::Decrypt(CorvaneSDK_Base64::Encrypt("中文a")).value(), "中文a");
}

TEST_F(SharedBase64, FallsBackToTheStandardTableWhenTheSettingIsUnusable) {
  // Three characters fail the length rule. The caller sees no error: the text comes out in
  // standard Base64.
  eng::config::set("sdk.base64Table", "ABC");
  eng::config::set("sdk.base64Pad", "=");
  EXPECT_EQ(CorvaneSDK_Base64::Encrypt("ab"), "YWI=");
}

TEST(MD5, LowercaseHexOfTheUtf8Bytes) {
  // The digest of no bytes is also a full 32-digit text, so empty input is no special case for
  // callers.
  EXPECT_EQ(CorvaneSDK_MD5::MD5Php(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CorvaneSDK_MD5::MD5Php("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
