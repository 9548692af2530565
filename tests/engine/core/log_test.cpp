// Excerpts of outside texts for log lines: printable characters kept, every other byte
// escaped, the length bounded. The log file: rotated when full, one old file kept; debug
// lines stay out of it.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/temp_folder.h"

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
namespace eng {
namespace {

using testing::read_file;

TEST(LogFile, RotatesPastTheLimitKeepingOneOldFileAndLeavesDebugLinesOut) {
  testing::TempFolder folder;
  std::string path = (folder.path() / "tavoro.log").string();
  testing::write_file(path,
                      std::string(log::kFileLimit + 10, 'o') + "\n");  // a full file of before
  log::set_sink([](log::Level, std::string_view) {});
  log::open_file(path);
  const std::string line(1000, 'a');
  int lines = 0;
  for (; lines < 2500; ++lines) {
    log::info(line, lines);
    log::debug("vibrate: light");
  }
  log::info("last line");
  log::open_file("");
  log::set_sink(nullptr);

  std::string current = read_file(path), old = read_file(path + ".1");
  EXPECT_LT(current.size(), log::kFileLimit);
  EXPECT_LE(old.size(), log::kFileLimit + 1100);
  EXPECT_NE(current.find("I last line"), std::string::npos);
  EXPECT_EQ(old.find('o'), std::string::npos) << "the file of before is the one dropped";
  EXPECT_EQ(current.find("vibrate"), std::string::npos);
  EXPECT_EQ(old.find("vibrate"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

}  // namespace
}  // namespace eng
