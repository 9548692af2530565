/*
 * Tests the text layout steps that need no font: decoding UTF-8 into code points with byte
 * offsets, and breaking those into lines from given advances. Advances are supplied by hand, so
 * expected widths and breaks can be counted out.
 */
#include "engine/backend/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines of a UTF-8 text where every character is one unit wide.
std::vector<std::string> lines_of(const std::string& text, float wrap) {
  auto cps = eng::decode_utf8(text);
  std::vector<float> advances(cps.size(), 1.0f);
  std::vector<std::string> out;
  for (const eng::TextLine& line : eng::break_lines(cps, advances, wrap)) {
    // A line's end may be one past the last code point, which has no offset of its own; the text's
    // byte length stands in for it.
    size_t from = line.begin < cps.size() ? cps[line.begin].offset : text.size();
    size_t to = line.end < cps.size() ? cps[line.end].offset : text.size();
    out.push_back(text.substr(from, to - from));
  }
  return out;
}

using Lines = std::vector<std::string>;

// With one unit a character, the wrap width counts characters. "你好，世界" at 2 would put the comma
// first on line two, so 好 moves down with it.
TEST(TextLayout, BreaksLines) {
  struct Case {
    const char* name;
    std::string text;
    float wrap;
    Lines lines;
  } cases[] = {
      {"newlines without wrapping", "ab\ncd\n", 0, {"ab", "cd", ""}},
      {"long line without wrapping", "hello world", 0, {"hello world"}},
      {"at a space", "hello world", 8, {"hello", "world"}},
      {"spaces stay at the end", "ab   cd", 4, {"ab", "cd"}},
      {"a word wider than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"between CJK characters", "你好世界再见", 4, {"你好世界", "再见"}},
      {"closing punctuation never starts a line", "你好，世界", 2, {"你", "好，", "世界"}},
      {"opening punctuation never ends a line", "ab「你好」", 3, {"ab", "「你", "好」"}},
      {"Latin and CJK mixed", "OK你好", 3, {"OK你", "好"}},
      {"around an emoji", "ab🐱cd", 3, {"ab🐱", "cd"}},
      {"exact fit", "abcd", 4, {"abcd"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines_of(c.text, c.wrap), c.lines) << c.name;
}

TEST(TextLayout, WidthLeavesOutTrailingSpaces) {
  auto cps = eng::decode_utf8("ab  \ncde");
  // The spaces are 5 wide each and the newline 0: the first line is 1 + 2 = 3, not 13.
  std::vector<float> advances = {1, 2, 5, 5, 0, 1, 1, 1};
  auto lines = eng::break_lines(cps, advances, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].width, 3);
  EXPECT_EQ(lines[1].width, 3);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
  // One byte for the letter and three for 你 put the emoji at offset 4.
  auto cps = eng::decode_utf8("a\xE4\xBD\xA0\xF0\x9F\x90\xB1");
  ASSERT_EQ(cps.size(), 3u);
  EXPECT_EQ(cps[1].value, U'你');
  EXPECT_EQ(cps[1].offset, 1u);
  EXPECT_EQ(cps[2].value, U'🐱');
  EXPECT_EQ(cps[2].offset, 4u);

  // The literal is split because "\xFFb" would read the b as another hex digit.
  auto broken = eng::decode_utf8(
      "\xFF"
      "b\xE4\xBD");
  // The two bytes of the cut sequence count separately, so with \xFF and b there are four.
  ASSERT_EQ(broken.size(), 4u);
  EXPECT_EQ(broken[0].value, 0xFFFDu);
  EXPECT_EQ(broken[1].value, U'b');
  EXPECT_EQ(broken[2].value, 0xFFFDu) << "a sequence cut short";
}

}  // namespace
