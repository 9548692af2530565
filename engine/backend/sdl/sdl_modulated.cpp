#include "engine/backend/sdl/sdl_modulated.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_plain_copy.h"

namespace eng {
namespace {

// x / 255 for x up to 255 * 255, as SDL's integer division gives it.
constexpr Uint32 div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// A 32-bit layout of 8-bit channels (alpha optional).
bool drawable_into(const SDL_PixelFormat& f) {
  return f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
         (f.Amask == 0 || f.Aloss == 0);
}

struct Modulation {
  Uint32 r, g, b, a;
  bool blend;
};

// One pixel modulated and, when blending, laid over `under` in `into`'s format: the arithmetic
// of SDL's generic blitter, in the same order and rounding.
Uint32 blend_pixel(Uint32 p, Uint32 under, const SDL_PixelFormat& f, Modulation m) {
  Uint32 a = div255((p >> 24) * m.a);
  Uint32 r = div255(((p >> 16) & 0xff) * m.r);
  Uint32 g = div255(((p >> 8) & 0xff) * m.g);
  Uint32 b = div255((p & 0xff) * m.b);
  if (m.blend) {
    // Premultiplied, then over what is there.
    Uint32 rest = 255 - a;
    r = div255(r * a) + div255(rest * ((under >> f.Rshift) & 0xff));
    g = div255(g * a) + div255(rest * ((under >> f.Gshift) & 0xff));
    b = div255(b * a) + div255(rest * ((under >> f.Bshift) & 0xff));
    a += div255(rest * ((under >> f.Ashift) & 0xff));
  }
  if (f.Amask == 0) a = 0;
  return r << f.Rshift | g << f.Gshift | b << f.Bshift | a << f.Ashift;
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, x up to 255 * 255.
[[gnu::always_inline]] inline __m128i div255(__m128i x) {
  __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (as 16-bit lanes B G R A) of blend_pixel into the ARGB layout.
[[gnu::always_inline]] inline __m128i blend_two(__m128i p, __m128i under, __m128i tint,
                                                bool blend) {
  p = div255(_mm_mullo_epi16(p, tint));
  if (!blend) return p;
  __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff);
  // Colours times alpha; alpha stays (times 255).
  __m128i alpha_lane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i times = _mm_or_si128(_mm_andnot_si128(alpha_lane, alpha),
                               _mm_and_si128(alpha_lane, _mm_set1_epi16(255)));
  __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(div255(_mm_mullo_epi16(p, times)), div255(_mm_mullo_epi16(under, rest)));
}

// Four pixels through blend_pixel into the ARGB layout, alpha kept or cleared (`keep`).
[[gnu::always_inline]] inline void blend_four(const Uint32* from, Uint32* to, __m128i tint,
                                              __m128i keep, bool blend) {
  __m128i zero = _mm_setzero_si128();
  __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  // Pixels that let everything through leave what is under them as it is.
  __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(p, 24), zero);
  if (blend && _mm_movemask_epi8(clear) == 0xffff) return;
  __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
  __m128i low = blend_two(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(under, zero), tint, blend);
  __m128i high = blend_two(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(under, zero), tint, blend);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                   _mm_and_si128(_mm_packus_epi16(low, high), keep));
}
#endif

// One row of ARGB8888 pixels through blend_pixel.
template <bool kBlend>
void blend_row(const Uint32* from, Uint32* to, int n, const SDL_PixelFormat& f, Modulation m) {
  int x = 0;
#if defined(__SSE2__)
  if (f.Rshift == 16 && f.Gshift == 8 && f.Bshift == 0 && (f.Amask == 0 || f.Ashift == 24)) {
    auto lane = [](Uint32 v) { return static_cast<short>(v); };
    __m128i tint = _mm_set_epi16(lane(m.a), lane(m.r), lane(m.g), lane(m.b), lane(m.a), lane(m.r),
                                 lane(m.g), lane(m.b));
    __m128i keep = _mm_set1_epi32(f.Amask == 0 ? 0x00ffffff : -1);
    for (; x + 4 <= n; x += 4) blend_four(from + x, to + x, tint, keep, kBlend);
  }
#endif
  for (; x < n; ++x) to[x] = blend_pixel(from[x], to[x], f, m);
}

}  // namespace

bool SdlModulated::draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                        SDL_Color tint, const SDL_Rect& clip) {
  SDL_Surface* into = into_;
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  if (!into || !drawable_into(*into->format) || source.w != target.w || source.h != target.h ||
      SDL_MUSTLOCK(into) || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
      (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE))
    return false;
  const Entry* entry = pixels_of(texture);
  if (!entry) return false;
  int height = static_cast<int>(entry->pixels.size()) / std::max(1, entry->width);
  SDL_Rect inside{0, 0, entry->width, height};
  SDL_Rect whole{0, 0, into->w, into->h}, drawn;
  if (!SDL_IntersectRect(&source, &inside, &drawn) || drawn.w != source.w || drawn.h != source.h)
    return false;  // a source past the texture's edge: SDL's own rules apply
  if (!SDL_IntersectRect(&target, &clip, &drawn) || !SDL_IntersectRect(&drawn, &whole, &drawn))
    return true;  // clipped out
  // An opaque picture faded is blended, as SdlCalls has SDL do it.
  Modulation m{tint.r, tint.g, tint.b, tint.a, mode == SDL_BLENDMODE_BLEND || tint.a < 255};
  int dx = source.x + drawn.x - target.x, dy = source.y + drawn.y - target.y;
  for (int y = 0; y < drawn.h; ++y) {
    const Uint32* from = entry->pixels.data() +
                         static_cast<std::size_t>(dy + y) * static_cast<std::size_t>(entry->width) +
                         dx;
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) +
                                         static_cast<std::ptrdiff_t>(drawn.y + y) * into->pitch) +
               drawn.x;
    if (m.blend)
      blend_row<true>(from, to, drawn.w, *into->format, m);
    else
      blend_row<false>(from, to, drawn.w, *into->format, m);
  }
  return true;
}

const SdlModulated::Entry* SdlModulated::pixels_of(SDL_Texture* texture) {
  if (auto it = entries_.find(texture); it != entries_.end()) {
    it->second.last_used = frame_;
    return &it->second;
  }
  int w = 0, h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  // Beyond the budget SDL draws it: evicting pixels still drawn would read them back again
  // and again.
  if (bytes_ + bytes > kBudgetBytes) return nullptr;
  Entry entry;
  entry.width = w;
  entry.last_used = frame_;
  if (!read_back(texture, w, h, entry.pixels)) return nullptr;
  bytes_ += bytes;
  return &entries_.emplace(texture, std::move(entry)).first->second;
}

bool SdlModulated::read_back(SDL_Texture* texture, int w, int h, std::vector<Uint32>& pixels) {
  sdl::TexturePtr copy(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  return copy && sdl_plain_copy(renderer_, texture, nullptr, copy.get(), pixels);
}

void SdlModulated::forget(SDL_Texture* texture) {
  auto it = entries_.find(texture);
  if (it == entries_.end()) return;
  bytes_ -= it->second.pixels.size() * sizeof(Uint32);
  entries_.erase(it);
}

void SdlModulated::evict_unused(long frame) {
  std::erase_if(entries_, [&](const auto& e) {
    bool old = frame - e.second.last_used > kEvictAfterFrames;
    if (old) bytes_ -= e.second.pixels.size() * sizeof(Uint32);
    return old;
  });
}

}  // namespace eng
