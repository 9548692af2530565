#include "engine/backend/sdl/text_layout.h"

#include <algorithm>

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool is_cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // extension ideographs
}

// Punctuation that must not start a line.
bool is_closing(char32_t c) {
  constexpr std::u32string_view kClosing = U",.!?:;)]}%，。、！？：；）】」』》〉…—～·";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Punctuation that must not end a line.
bool is_opening(char32_t c) {
  constexpr std::u32string_view kOpening = U"([{（【「『《〈";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool breaks_around(char32_t c) { return is_cjk(c) || is_emoji(c); }

// May a wrapped line end just before text[i]?
bool can_break_before(std::span<const CodePoint> text, size_t i) {
  char32_t prev = text[i - 1].value, c = text[i].value;
  if (is_closing(c) || is_opening(prev)) return false;
  return is_space(prev) || breaks_around(prev) || breaks_around(c);
}

// Width of [begin, end) without its trailing spaces; end moves before them.
float trimmed_width(std::span<const CodePoint> text, std::span<const float> advance, size_t begin,
                    size_t& end) {
  while (end > begin && is_space(text[end - 1].value)) --end;
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += advance[i];
  return w;
}

// Length of the UTF-8 sequence a lead byte starts (0: not a lead byte).
int sequence_length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

bool is_emoji(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) ||  // pictographs, emoticons, transport, symbols
         (c >= 0x2600 && c <= 0x27BF) ||    // miscellaneous symbols and dingbats
         (c >= 0x2B00 && c <= 0x2BFF);      // arrows and stars
}

std::vector<CodePoint> decode_utf8(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int n = sequence_length(b);
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    bool ok = n > 0 && i + static_cast<size_t>(n) <= text.size();
    for (int k = 1; ok && k < n; ++k) {
      auto cont = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (cont & 0xC0) == 0x80;
      c = c << 6 | (cont & 0x3F);
    }
    out.push_back({ok ? c : kReplacement, static_cast<std::uint32_t>(i)});
    i += ok ? static_cast<size_t>(n) : 1;
  }
  return out;
}

std::vector<TextLine> break_lines(std::span<const CodePoint> text, std::span<const float> advance,
                                  float wrap_width) {
  std::vector<TextLine> lines;
  auto finish = [&](size_t begin, size_t end) {
    float w = trimmed_width(text, advance, begin, end);
    lines.push_back({begin, end, w});
  };
  const bool wrap = wrap_width > 0;
  size_t start = 0;
  size_t last_break = 0;  // a break opportunity after start (0: none yet)
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i].value == '\n') {
      finish(start, i);
      start = i + 1;
      last_break = 0;
      width = 0;
      continue;
    }
    if (wrap && i > start && can_break_before(text, i)) last_break = i;
    if (wrap && i > start && !is_space(text[i].value) && width + advance[i] > wrap_width) {
      size_t end = last_break > start ? last_break : i;
      finish(start, end);
      start = end;
      while (start < text.size() && is_space(text[start].value)) ++start;
      last_break = 0;
      width = 0;
      i = start - 1;  // lay the rest out again from the new line's start
      continue;
    }
    width += advance[i];
  }
  finish(start, text.size());
  return lines;
}

}  // namespace eng
