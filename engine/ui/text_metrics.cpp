#include "engine/ui/text_metrics.h"

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {

constexpr float kLatinWidth = 0.55f;
constexpr float kWideWidth = 1.0f;
constexpr float kLineHeight = 1.2f;

// Decodes the code point at i and moves i past it (a bad byte counts as one character).
uint32_t next_code_point(std::string_view s, size_t& i) {
  auto byte = static_cast<unsigned char>(s[i++]);
  int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  uint32_t cp = extra ? byte & (0x3F >> extra) : byte;
  for (; extra > 0 && i < s.size(); --extra)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

// CJK ideographs, kana, hangul, full-width forms and emoji take a full em.
bool is_wide(uint32_t cp) { return cp >= 0x2E80; }

// Greedy line breaking: Latin words stay whole, wide characters break anywhere.
class LineBreaker {
 public:
  LineBreaker(float wrap_width, float space_width) : wrap_(wrap_width), space_(space_width) {}

  void add_word(float width, bool space_before) {
    float gap = space_before && line_ > 0 ? space_ : 0;
    if (wrap_ > 0 && line_ > 0 && line_ + gap + width > wrap_) {
      new_line();
      gap = 0;
    }
    line_ += gap + width;
    widest_ = std::max(widest_, line_);
  }
  void new_line() {
    ++lines_;
    line_ = 0;
  }
  Vec2 size(int font_size) const {
    return {widest_, static_cast<float>(lines_) * font_size * kLineHeight};
  }

 private:
  float wrap_;
  float space_;
  float line_ = 0;
  float widest_ = 0;
  int lines_ = 1;
};

}  // namespace

Vec2 estimate_text_size(std::string_view utf8, int size, float wrap_width) {
  if (utf8.empty()) return {0, 0};
  LineBreaker lines(wrap_width, kLatinWidth * size);
  float word = 0;
  bool space_before = false;
  auto flush = [&] {
    if (word == 0) return;
    lines.add_word(word, space_before);
    word = 0;
    space_before = false;
  };
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = next_code_point(utf8, i);
    if (cp == '\n') {
      flush();
      lines.new_line();
      space_before = false;
    } else if (cp == ' ') {
      flush();
      space_before = true;
    } else if (is_wide(cp)) {
      flush();
      lines.add_word(kWideWidth * size, space_before);
      space_before = false;
    } else {
      word += kLatinWidth * size;
    }
  }
  flush();
  return lines.size(size);
}

}  // namespace eng
