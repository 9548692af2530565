// Text layout without a font library: UTF-8 decoding and line breaking over glyph
// advances. Lines break at newlines and, when wrapping, after spaces and around CJK
// characters and emoji (never before closing or after opening punctuation); a word wider
// than the line is cut between characters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

struct CodePoint {
  char32_t value = 0;
  std::uint32_t offset = 0;  // byte offset in the UTF-8 text
};

struct TextLine {
  size_t begin = 0;  // index of the first code point
  size_t end = 0;    // one past the last (trailing spaces and the newline excluded)
  float width = 0;   // sum of the advances of [begin, end)
};

// Code points of UTF-8 text; a malformed byte decodes as U+FFFD.
std::vector<CodePoint> decode_utf8(std::string_view text);

// True for code points drawn with an emoji font when the text font has no glyph.
bool is_emoji(char32_t c);

// Breaks text into lines; advance[i] is the width of text[i]; wrap_width <= 0: no wrapping.
std::vector<TextLine> break_lines(std::span<const CodePoint> text, std::span<const float> advance,
                                  float wrap_width);

}  // namespace eng
