// SdlText: texts drawn with SDL_ttf into textures, cached per (text, font, pixel size,
// colour, wrap width, alignment, line spacing). A texture holds the whole laid-out block;
// its alpha comes from the vertex colour when drawn, so fades reuse it. Entries unused
// for a while are evicted.
//
// Fallback fonts: a code point the text font lacks is drawn with the first fallback font
// that has it (the CJK font carries no Latin letters), at the same size on the same
// baseline. Colour emoji come first from the emoji font (a colour bitmap font, which SDL_ttf
// opens at its fixed size 109), scaled to the line height.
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

// The font files a text may be drawn with.
struct FontFiles {
  std::string text;                    // texts that name no font
  std::vector<std::string> fallbacks;  // for code points a text's font lacks, in order
  std::string emoji;                   // colour emoji; empty: none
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

  // Draws into textures of this renderer with these fonts.
  SdlText(SDL_Renderer* renderer, FontFiles fonts);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // The texture of a text (made on first use, then cached); nullptr when nothing can be drawn.
  const Block* block(std::string_view text, const TextStyle& style, long frame);
  // Size of a text in pixels, as block() would lay it out (estimated when no font opens);
  // cached like the blocks, since a text that moves is measured every frame.
  Vec2 measure(std::string_view text, const TextStyle& style);
  // Destroys the textures not used in the last kEvictAfterFrames frames.
  void evict_unused(long frame);
  // Destroys every text texture (they are made again when drawn again).
  void clear() {
    blocks_.clear();
    measured_.clear();
  }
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
    static KeyView view(const Key& k) {
      return {k.text, k.font, k.size, k.wrap, k.rgb, k.align, k.spacing};
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a) < view(b);
    }
  };
  struct Entry {
    sdl::TexturePtr texture;
    Block block;
    long last_used = 0;
  };
  struct Measured {
    Vec2 size;
    long last_used = 0;
  };
  // What draws a code point: 0 the text font, 1.. a fallback font, or one of these.
  using Face = int;
  static constexpr Face kEmoji = -1;
  static constexpr Face kNone = -2;  // drawn as nothing (joiners, variation selectors)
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
  // The font of a scalable face at the text's size (0: the text font itself).
  TTF_Font* face_font(Face face, TTF_Font* text_font, int pixel_size);
  // The face that draws c.
  Face face_of(char32_t c, TTF_Font* text_font, int pixel_size);
  // Ratio of the text font's height to the emoji font's; 0 without an emoji font.
  float emoji_scale(TTF_Font* text_font);
  bool layout(std::string_view text, TTF_Font* text_font, const TextStyle& style, Layout& out);
  sdl::SurfacePtr render(std::string_view text, TTF_Font* text_font, const TextStyle& style,
                         const Layout& l);
  void render_run(std::string_view text, const Layout& l, size_t begin, size_t end,
                  TTF_Font* text_font, const TextStyle& style, SDL_Surface* target, SDL_Point at);

  SDL_Renderer* renderer_;
  FontFiles files_;
  std::map<std::pair<std::string, int>, sdl::FontPtr> fonts_;  // file, pixel size
  sdl::FontPtr emoji_font_;
  bool emoji_font_tried_ = false;
  // The key of a text in this style (the colour left out when it does not matter).
  KeyView key_of(std::string_view text, const TextStyle& style, bool with_colour) const;
  static Key owned(const KeyView& key);

  std::map<Key, Entry, KeyLess> blocks_;
  std::map<Key, Measured, KeyLess> measured_;
  long frame_ = 0;  // the frame of the last block asked for
  int textures_made_ = 0;
};

}  // namespace eng
