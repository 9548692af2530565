/*
 * Turns a string and a style into one texture, and remembers both textures and measured sizes. A
 * cache miss in block runs layout, which picks a face and an advance for each code point and
 * breaks the lines, then render, which draws runs of equal face into a surface that is uploaded.
 * The measure method stops after layout and keys its cache without the colour. It takes no frame
 * number, so its entries are stamped with the frame last passed to block.
 */
#include "engine/backend/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/text_metrics.h"

namespace eng {
namespace {

constexpr char32_t kVariationSelector = 0xFE0F;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// Packs to 0xRRGGBB, so 255, 128, 0 gives 0xFF8000. Alpha is dropped, and texts that differ only
// in alpha share a texture.
std::uint32_t rgb_of(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

// Sides are raised to at least 1 pixel, and the surface starts fully transparent.
sdl::SurfacePtr blank_surface(int w, int h) {
  return sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                        SDL_PIXELFORMAT_ARGB8888));
}

// A copy of src at w x h: halved while more than twice too big, then bilinear, so that the
// large emoji bitmaps shrink without losing their strokes.
sdl::SurfacePtr scaled(SDL_Surface* src, int w, int h) {
  // The linear stretch needs 32-bit surfaces of one format on both sides, hence the conversion
  // first.
  sdl::SurfacePtr current(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
  // Halving goes on only while the result is still at least twice the target on both sides. From
  // 136 to 30 pixels it halves once to 68, since 34 would be below 60, and the last stretch does
  // the rest.
  while (current && current->w / 2 >= w * 2 && current->h / 2 >= h * 2) {
    sdl::SurfacePtr half = blank_surface(current->w / 2, current->h / 2);
    // On failure the last good size is kept and stretched straight to the target.
    if (!half || SDL_SoftStretchLinear(current.get(), nullptr, half.get(), nullptr) != 0) break;
    current = std::move(half);
  }
  sdl::SurfacePtr out = blank_surface(w, h);
  if (current && out) SDL_SoftStretchLinear(current.get(), nullptr, out.get(), nullptr);
  return out;
}

// Copies src into dst at a point (pixels of the block are written, not blended, so that
// the block keeps straight alpha).
void copy_into(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_Rect at{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &at);
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), files_(std::move(fonts)) {
  if (TTF_Init() != 0) log::error("SDL_ttf: ", TTF_GetError());
}

// Fonts have to be closed before TTF_Quit shuts the library down, so they are released here and
// not left to the member destructors.
SdlText::~SdlText() {
  blocks_.clear();
  fonts_.clear();
  emoji_font_.reset();
  TTF_Quit();
}

// A font that fails to open is stored as null, so the error is logged once per file and size and
// the file is not tried again. Entries stay until destruction, which keeps the returned pointers
// valid.
TTF_Font* SdlText::font(std::string_view file, int pixel_size) {
  if (file.empty()) file = files_.text;
  auto key = std::pair(std::string(file), pixel_size);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    sdl::FontPtr opened(TTF_OpenFont(key.first.c_str(), pixel_size));
    if (!opened) log::error("font \"", key.first, "\" at ", pixel_size, " px: ", TTF_GetError());
    it = fonts_.emplace(std::move(key), std::move(opened)).first;
  }
  return it->second.get();
}

// The flag is set before the attempt, so a missing or broken emoji font is tried only once.
TTF_Font* SdlText::emoji_font() {
  if (!emoji_font_tried_) {
    emoji_font_tried_ = true;
    if (!files_.emoji.empty()) {
      emoji_font_.reset(TTF_OpenFont(files_.emoji.c_str(), kEmojiBitmapSize));
      if (!emoji_font_)
        log::warn("emoji font \"", files_.emoji, "\": ", TTF_GetError(), "; emoji show as boxes");
    }
  }
  return emoji_font_.get();
}

// Face 1 is fallbacks[0]. Callers must handle kEmoji and kNone first, because a negative face
// would index out of range.
TTF_Font* SdlText::face_font(Face face, TTF_Font* text_font, int pixel_size) {
  return face == 0 ? text_font : font(files_.fallbacks[static_cast<size_t>(face - 1)], pixel_size);
}

SdlText::Face SdlText::face_of(char32_t c, TTF_Font* text_font, int pixel_size) {
  if (c == kVariationSelector || c == kZeroWidthJoiner || c == '\n') return kNone;
  if (is_emoji(c) && emoji_font() && TTF_GlyphIsProvided32(emoji_font(), c))
    return kEmoji;  // colour first
  if (TTF_GlyphIsProvided32(text_font, c)) return 0;
  for (size_t i = 0; i < files_.fallbacks.size(); ++i) {
    // Fallback fonts are opened here, on the first code point that gets this far.
    TTF_Font* f = font(files_.fallbacks[i], pixel_size);
    if (f && TTF_GlyphIsProvided32(f, c)) return static_cast<Face>(i + 1);
  }
  return 0;  // the text font's missing-glyph box
}

// With a text height of 36 and an emoji font height of 128 the ratio is 0.28125.
float SdlText::emoji_scale(TTF_Font* text_font) {
  TTF_Font* e = emoji_font();
  return e ? static_cast<float>(TTF_FontHeight(text_font)) / static_cast<float>(TTF_FontHeight(e))
           : 0;
}

// Fills out even when it returns false, which means the text has no area to draw; measure relies
// on that and ignores the result.
bool SdlText::layout(std::string_view text, TTF_Font* text_font, const TextStyle& style,
                     Layout& out) {
  out.code_points = decode_utf8(text);
  size_t n = out.code_points.size();
  // Advances and faces run parallel to code_points. Code points of face kNone keep an advance of 0
  // and take no room.
  out.advances.assign(n, 0);
  out.faces.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    char32_t c = out.code_points[i].value;
    Face face = out.faces[i] = face_of(c, text_font, style.pixel_size);
    if (face == kNone) continue;
    int advance = 0;
    TTF_Font* f = face == kEmoji ? emoji_font() : face_font(face, text_font, style.pixel_size);
    TTF_GlyphMetrics32(f, c, nullptr, nullptr, nullptr, nullptr, &advance);
    // Rounded to whole pixels because drawing adds advances as integers: 136 at 0.28125 is 38.25
    // and becomes 38, so widths and pen positions agree.
    out.advances[i] = face == kEmoji
                          ? std::round(static_cast<float>(advance) * emoji_scale(text_font))
                          : static_cast<float>(advance);
  }
  out.lines = break_lines(out.code_points, out.advances, style.wrap_width);
  out.line_height = static_cast<float>(TTF_FontLineSkip(text_font)) * style.line_spacing;
  float widest = 0;
  for (const TextLine& line : out.lines) widest = std::max(widest, line.width);
  out.width = static_cast<int>(std::ceil(widest));
  out.height = static_cast<int>(std::ceil(out.line_height * static_cast<float>(out.lines.size())));
  return out.width > 0 && out.height > 0;
}

// Every code point from begin up to end must have the face of the first. The position is a copy,
// so render moves its own pen along.
void SdlText::render_run(std::string_view text, const Layout& l, size_t begin, size_t end,
                         TTF_Font* text_font, const TextStyle& style, SDL_Surface* target,
                         SDL_Point at) {
  Face face = l.faces[begin];
  if (face == kNone) return;
  SDL_Color color{style.color.r, style.color.g, style.color.b, 255};
  // Emoji are drawn one by one, since each bitmap has to be shrunk to the text's height.
  if (face == kEmoji) {
    float k = emoji_scale(text_font);
    for (size_t i = begin; i < end; ++i) {
      sdl::SurfacePtr glyph(TTF_RenderGlyph32_Blended(emoji_font(), l.code_points[i].value, color));
      if (!glyph) continue;
      int w = static_cast<int>(std::lround(glyph->w * k)),
          h = static_cast<int>(std::lround(glyph->h * k));
      if (auto small = scaled(glyph.get(), w, h))
        copy_into(small.get(), target, at.x, at.y + (TTF_FontHeight(text_font) - h) / 2);
      at.x += static_cast<int>(l.advances[i]);
    }
    return;
  }
  TTF_Font* f = face_font(face, text_font, style.pixel_size);
  // Offsets count bytes, not code points: in "né!" they are 0, 1 and 3. The last run ends at the
  // end of the text.
  size_t from = l.code_points[begin].offset;
  size_t to = end < l.code_points.size() ? l.code_points[end].offset : text.size();
  // SDL_ttf wants a terminated string, which a slice of a string_view is not.
  std::string run(text.substr(from, to - from));
  sdl::SurfacePtr surface(TTF_RenderUTF8_Blended(f, run.c_str(), color));
  // With ascents of 30 for the text font and 26 for a fallback, the fallback's surface moves down
  // 4 pixels.
  int baseline_shift =
      TTF_FontAscent(text_font) - TTF_FontAscent(f);  // fallbacks share the baseline
  if (surface) copy_into(surface.get(), target, at.x, at.y + baseline_shift);
}

sdl::SurfacePtr SdlText::render(std::string_view text, TTF_Font* text_font, const TextStyle& style,
                                const Layout& l) {
  sdl::SurfacePtr block = blank_surface(l.width, l.height);
  if (!block) return nullptr;
  for (size_t li = 0; li < l.lines.size(); ++li) {
    const TextLine& line = l.lines[li];
    SDL_Point at{
        static_cast<int>(std::lround((static_cast<float>(l.width) - line.width) * style.align)),
        static_cast<int>(std::lround(static_cast<float>(li) * l.line_height))};
    for (size_t i = line.begin; i < line.end;) {
      // Faces 0, 0, 1, 1, 0 give three runs.
      size_t j = i + 1;
      while (j < line.end && l.faces[j] == l.faces[i]) ++j;
      render_run(text, l, i, j, text_font, style, block.get(), at);
      for (size_t k = i; k < j; ++k) at.x += static_cast<int>(l.advances[k]);
      i = j;
    }
  }
  return block;
}

// The key only borrows its strings, so it serves for lookups, and owned copies it before it is
// stored. Wrap width is rounded: 300.2 and 300.4 share an entry.
SdlText::KeyView SdlText::key_of(std::string_view text, const TextStyle& style,
                                 bool with_colour) const {
  std::string_view font_file =
      style.font_file.empty() ? std::string_view(files_.text) : style.font_file;
  return {text,
          font_file,
          style.pixel_size,
          static_cast<int>(std::lround(style.wrap_width)),
          with_colour ? rgb_of(style.color) : 0,
          style.align,
          style.line_spacing};
}

SdlText::Key SdlText::owned(const KeyView& key) {
  return {std::string(key.text),
          std::string(key.font),
          key.size,
          key.wrap,
          key.rgb,
          key.align,
          key.spacing};
}

// The returned pointer leads into the map and holds until that entry is evicted or the cache is
// cleared.
const SdlText::Block* SdlText::block(std::string_view text, const TextStyle& style, long frame) {
  frame_ = frame;
  KeyView key = key_of(text, style, true);
  auto it = blocks_.find(key);
  if (it == blocks_.end()) {
    Entry entry;
    TTF_Font* f = font(key.font, style.pixel_size);
    Layout l;
    if (f && layout(text, f, style, l)) {
      if (sdl::SurfacePtr surface = render(text, f, style, l)) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (entry.texture) {
          ++textures_made_;
          SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
          entry.block = {entry.texture.get(), surface->w, surface->h};
        }
      }
    }
    // A text that could not be drawn is stored too, with no texture, so it is not laid out again
    // on every call.
    it = blocks_.emplace(owned(key), std::move(entry)).first;
  }
  it->second.last_used = frame;
  return it->second.block.texture ? &it->second.block : nullptr;
}

Vec2 SdlText::measure(std::string_view text, const TextStyle& style) {
  KeyView key = key_of(text, style, false);
  if (auto it = measured_.find(key); it != measured_.end()) {
    it->second.last_used = frame_;
    return it->second.size;
  }
  TTF_Font* f = font(style.font_file, style.pixel_size);
  // The estimate is not cached.
  if (!f) return estimate_text_size(text, style.pixel_size, style.wrap_width);
  Layout l;
  layout(text, f, style, l);
  Vec2 size{static_cast<float>(l.width), static_cast<float>(l.height)};
  measured_.emplace(owned(key), Measured{size, frame_});
  return size;
}

// An entry last used in frame 100 survives frame 400 and goes at 401. Opened fonts are kept.
void SdlText::evict_unused(long frame) {
  auto unused = [frame](const auto& entry) {
    return frame - entry.second.last_used > kEvictAfterFrames;
  };
  std::erase_if(blocks_, unused);
  std::erase_if(measured_, unused);
}

}  // namespace eng
