// Excerpts of outside texts for log lines: printable characters kept, every other byte
// escaped, the length bounded.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogExcerptTest, KeepsPrintableCharactersAndEscapesEveryOtherByte) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", "abc"},
      {"a\0b"s, "a\\x00b"},
      {"\x01\x1f\x7f\n", "\\x01\\x1f\\x7f\\x0a"},
      {"金币 12", "金币 12"},
      {"\xe9\x87", "\\xe9\\x87"},                // a character cut short
      {"\xc0\x80", "\\xc0\\x80"},                // an overlong NUL
      {"\xc2\x85", "\\xc2\\x85"},                // a C1 control
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},       // a surrogate
      {"\xf0\x9f\x90\xbc", "\xf0\x9f\x90\xbc"},  // a four-byte character
      {"\xff", "\\xff"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::log::excerpt(c.text), c.expected) << c.expected;
}

TEST(LogExcerptTest, ALongTextIsCutAtACharacterAndItsLengthNamed) {
  EXPECT_EQ(eng::log::excerpt(std::string(100, 'a')), std::string(60, 'a') + "... (100 bytes)");
  EXPECT_EQ(eng::log::excerpt(std::string(59, 'a') + "金"),
            std::string(59, 'a') + "... (62 bytes)");
  EXPECT_EQ(eng::log::excerpt(std::string(40, '\0')), [] {
    std::string fifteen;
    for (int i = 0; i < 15; ++i) fifteen += "\\x00";
    return fifteen + "... (40 bytes)";
  }());
  EXPECT_EQ(eng::log::excerpt(std::string(60, 'a')), std::string(60, 'a')) << "not cut";
}

}  // namespace
