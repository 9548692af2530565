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

std::uint32_t rgb_of(SDL_Color c) {
  return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

sdl::SurfacePtr blank_surface(int w, int h) {
  return sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                        SDL_PIXELFORMAT_ARGB8888));
}

// A copy of src at w x h: halved while more than twice too big, then bilinear, so that the
// large emoji bitmaps shrink without losing their strokes.
sdl::SurfacePtr scaled(SDL_Surface* src, int w, int h) {
  sdl::SurfacePtr current(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
  while (current && current->w / 2 >= w * 2 && current->h / 2 >= h * 2) {
    sdl::SurfacePtr half = blank_surface(current->w / 2, current->h / 2);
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

SdlText::SdlText(SDL_Renderer* renderer, std::string fallback_font, std::string emoji_font)
    : renderer_(renderer), fallback_font_(std::move(fallback_font)), emoji_font_file_(std::move(emoji_font)) {
  if (TTF_Init() != 0) log::error("SDL_ttf: ", TTF_GetError());
}

SdlText::~SdlText() {
  blocks_.clear();
  fonts_.clear();
  emoji_font_.reset();
  TTF_Quit();
}

TTF_Font* SdlText::font(std::string_view file, int pixel_size) {
  if (file.empty()) file = fallback_font_;
  auto key = std::pair(std::string(file), pixel_size);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    sdl::FontPtr opened(TTF_OpenFont(key.first.c_str(), pixel_size));
    if (!opened) log::error("font \"", key.first, "\" at ", pixel_size, " px: ", TTF_GetError());
    it = fonts_.emplace(std::move(key), std::move(opened)).first;
  }
  return it->second.get();
}

TTF_Font* SdlText::emoji_font() {
  if (!emoji_font_tried_) {
    emoji_font_tried_ = true;
    if (!emoji_font_file_.empty()) {
      emoji_font_.reset(TTF_OpenFont(emoji_font_file_.c_str(), kEmojiBitmapSize));
      if (!emoji_font_) log::warn("emoji font \"", emoji_font_file_, "\": ", TTF_GetError(), "; emoji show as boxes");
    }
  }
  return emoji_font_.get();
}

float SdlText::emoji_scale(TTF_Font* text_font) {
  TTF_Font* e = emoji_font();
  return e ? static_cast<float>(TTF_FontHeight(text_font)) / static_cast<float>(TTF_FontHeight(e)) : 0;
}

bool SdlText::layout(std::string_view text, TTF_Font* text_font, const TextStyle& style, Layout& out) {
  out.code_points = decode_utf8(text);
  size_t n = out.code_points.size();
  out.advances.assign(n, 0);
  out.faces.assign(n, Face::Text);
  float emoji_k = emoji_scale(text_font);
  for (size_t i = 0; i < n; ++i) {
    char32_t c = out.code_points[i].value;
    int advance = 0;
    if (c == kVariationSelector || c == kZeroWidthJoiner || c == '\n') {
      out.faces[i] = Face::None;
    } else if (emoji_k > 0 && is_emoji(c) && !TTF_GlyphIsProvided32(text_font, c) &&
               TTF_GlyphIsProvided32(emoji_font(), c)) {
      out.faces[i] = Face::Emoji;
      TTF_GlyphMetrics32(emoji_font(), c, nullptr, nullptr, nullptr, nullptr, &advance);
      out.advances[i] = std::round(advance * emoji_k);
    } else {
      TTF_GlyphMetrics32(text_font, c, nullptr, nullptr, nullptr, nullptr, &advance);
      out.advances[i] = static_cast<float>(advance);
    }
  }
  out.lines = break_lines(out.code_points, out.advances, style.wrap_width);
  out.line_height = static_cast<float>(TTF_FontLineSkip(text_font)) * style.line_spacing;
  float widest = 0;
  for (const TextLine& line : out.lines) widest = std::max(widest, line.width);
  out.width = static_cast<int>(std::ceil(widest));
  out.height = static_cast<int>(std::ceil(out.line_height * static_cast<float>(out.lines.size())));
  return out.width > 0 && out.height > 0;
}

void SdlText::render_run(std::string_view text, const Layout& l, size_t begin, size_t end, TTF_Font* text_font,
                         SDL_Color color, SDL_Surface* target, SDL_Rect at) {
  Face face = l.faces[begin];
  if (face == Face::None) return;
  if (face == Face::Emoji) {
    for (size_t i = begin; i < end; ++i) {
      sdl::SurfacePtr glyph(TTF_RenderGlyph32_Blended(emoji_font(), l.code_points[i].value, color));
      if (!glyph) continue;
      float k = emoji_scale(text_font);
      int w = static_cast<int>(std::lround(glyph->w * k)), h = static_cast<int>(std::lround(glyph->h * k));
      if (auto small = scaled(glyph.get(), w, h)) copy_into(small.get(), target, at.x, at.y + (at.h - h) / 2);
      at.x += static_cast<int>(l.advances[i]);
    }
    return;
  }
  size_t from = l.code_points[begin].offset;
  size_t to = end < l.code_points.size() ? l.code_points[end].offset : text.size();
  std::string run(text.substr(from, to - from));
  sdl::SurfacePtr surface(TTF_RenderUTF8_Blended(text_font, run.c_str(), color));
  if (surface) copy_into(surface.get(), target, at.x, at.y);
}

sdl::SurfacePtr SdlText::render(std::string_view text, TTF_Font* text_font, const TextStyle& style, const Layout& l) {
  sdl::SurfacePtr block = blank_surface(l.width, l.height);
  if (!block) return nullptr;
  SDL_Color color{style.color.r, style.color.g, style.color.b, 255};
  for (size_t li = 0; li < l.lines.size(); ++li) {
    const TextLine& line = l.lines[li];
    SDL_Rect at{static_cast<int>(std::lround((static_cast<float>(l.width) - line.width) * style.align)),
                static_cast<int>(std::lround(static_cast<float>(li) * l.line_height)), 0,
                TTF_FontHeight(text_font)};
    for (size_t i = line.begin; i < line.end;) {
      size_t j = i + 1;
      while (j < line.end && l.faces[j] == l.faces[i]) ++j;
      render_run(text, l, i, j, text_font, color, block.get(), at);
      for (size_t k = i; k < j; ++k) at.x += static_cast<int>(l.advances[k]);
      i = j;
    }
  }
  return block;
}

const SdlText::Block* SdlText::block(std::string_view text, const TextStyle& style, long frame) {
  std::string_view font_file = style.font_file.empty() ? std::string_view(fallback_font_) : style.font_file;
  KeyView key{text, font_file, style.pixel_size, static_cast<int>(std::lround(style.wrap_width)),
              rgb_of(style.color), style.align, style.line_spacing};
  auto it = blocks_.find(key);
  if (it == blocks_.end()) {
    Entry entry;
    TTF_Font* f = font(font_file, style.pixel_size);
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
    Key owned{std::string(text), std::string(font_file), key.size, key.wrap, key.rgb, key.align, key.spacing};
    it = blocks_.emplace(std::move(owned), std::move(entry)).first;
  }
  it->second.last_used = frame;
  return it->second.block.texture ? &it->second.block : nullptr;
}

Vec2 SdlText::measure(std::string_view text, const TextStyle& style) {
  TTF_Font* f = font(style.font_file, style.pixel_size);
  if (!f) return estimate_text_size(text, style.pixel_size, style.wrap_width);
  Layout l;
  layout(text, f, style, l);
  return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

void SdlText::evict_unused(long frame) {
  std::erase_if(blocks_, [frame](const auto& entry) { return frame - entry.second.last_used > kEvictAfterFrames; });
}

}  // namespace eng
