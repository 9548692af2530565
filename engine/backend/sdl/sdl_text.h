// SdlText: texts drawn with SDL_ttf into textures, cached per (text, font, pixel size,
// colour, wrap width, alignment, line spacing). A texture holds the whole laid-out block;
// its alpha comes from the vertex colour when drawn, so fades reuse it. Entries unused
// for a while are evicted.
//
// Colour emoji: code points the text font lacks are drawn from the emoji font (a colour
// bitmap font, which SDL_ttf opens at its fixed size 109) scaled to the line height.
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/text_layout.h"
#include "engine/core/math.h"

namespace eng {

// How a text is laid out and coloured, apart from its string.
struct TextStyle {
  std::string_view font_file;  // empty: the fallback font
  int pixel_size = 30;
  float wrap_width = 0;  // pixels; <= 0: one line per newline
  float align = 0;       // 0 left, 0.5 centred, 1 right
  float line_spacing = 1;
  SDL_Color color{255, 255, 255, 255};  // alpha ignored
};

class SdlText {
 public:
  static constexpr int kEmojiBitmapSize = 109;  // the only size a colour bitmap font opens at
  static constexpr long kEvictAfterFrames = 300;

  // A laid-out text as a texture (pixels).
  struct Block {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // Draws into textures of this renderer; fonts are files on disk (emoji: may be empty).
  SdlText(SDL_Renderer* renderer, std::string fallback_font, std::string emoji_font);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The texture of a text (made on first use, then cached); nullptr when nothing can be drawn.
  const Block* block(std::string_view text, const TextStyle& style, long frame);
  // Size of a text in pixels, as block() would lay it out (estimated when no font opens).
  Vec2 measure(std::string_view text, const TextStyle& style);
  // Destroys the textures not used in the last kEvictAfterFrames frames.
  void evict_unused(long frame);
  // Textures made so far (tests and benchmarks watch that a steady frame makes none).
  int textures_made() const { return textures_made_; }
  // Texts cached now.
  size_t cached() const { return blocks_.size(); }

 private:
  struct KeyView {
    std::string_view text, font;
    int size, wrap;
    std::uint32_t rgb;
    float align, spacing;
    auto operator<=>(const KeyView&) const = default;
  };
  struct Key {
    std::string text, font;
    int size, wrap;
    std::uint32_t rgb;
    float align, spacing;
  };
  struct KeyLess {
    using is_transparent = void;
    static KeyView view(const KeyView& k) { return k; }
    static KeyView view(const Key& k) { return {k.text, k.font, k.size, k.wrap, k.rgb, k.align, k.spacing}; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return view(a) < view(b); }
  };
  struct Entry {
    sdl::TexturePtr texture;
    Block block;
    long last_used = 0;
  };
  enum class Face : std::uint8_t { Text, Emoji, None };
  struct Layout {
    std::vector<CodePoint> code_points;
    std::vector<float> advances;
    std::vector<Face> faces;
    std::vector<TextLine> lines;
    float line_height = 0;
    int width = 0;
    int height = 0;
  };

  TTF_Font* font(std::string_view file, int pixel_size);
  TTF_Font* emoji_font();
  // Ratio of the text font's height to the emoji font's; 0 without an emoji font.
  float emoji_scale(TTF_Font* text_font);
  bool layout(std::string_view text, TTF_Font* text_font, const TextStyle& style, Layout& out);
  sdl::SurfacePtr render(std::string_view text, TTF_Font* text_font, const TextStyle& style, const Layout& l);
  void render_run(std::string_view text, const Layout& l, size_t begin, size_t end, TTF_Font* text_font,
                  SDL_Color color, SDL_Surface* target, SDL_Rect at);

  SDL_Renderer* renderer_;
  std::string fallback_font_;
  std::string emoji_font_file_;
  std::map<std::pair<std::string, int>, sdl::FontPtr> fonts_;  // file, pixel size
  sdl::FontPtr emoji_font_;
  bool emoji_font_tried_ = false;
  std::map<Key, Entry, KeyLess> blocks_;
  int textures_made_ = 0;
};

}  // namespace eng
