/*
 * Checks SdlModulated, which draws tinted and faded copies straight into a software renderer's
 * surface, against SDL's own drawing, and then checks how it accounts for the picture bytes it
 * keeps. For the comparison, two identical drawings get the same recorded calls, one run by SDL
 * alone and one with SdlModulated, and their surfaces must match pixel for pixel. In both tests
 * draw_into names the surface and the frame number before anything is drawn, since eviction goes
 * by frame.
 */
#include "engine/backend/sdl/sdl_modulated.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/sdl_calls.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace {

// Pixels of every kind: colours across the range, alpha from none to full.
eng::sdl::SurfacePtr varied_picture(Uint32 format, int w, int h, bool opaque, Uint32 seed) {
  eng::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The unsigned arithmetic wraps at 32 bits, so a given seed yields the same picture on each
      // run and for both drawings that are compared.
      seed = seed * 1664525u + 1013904223u;
      // Whole rows let everything through, as the margins of a sprite do.
      bool clear = x % 7 == 0 || y % 5 == 0;
      // Columns 0, 7, 14 and so on, and each fifth row, are fully transparent; the column after a
      // clear one is opaque, and the rest take their alpha from the seed's top byte. Both extremes
      // thus lie next to partial values.
      Uint8 alpha = opaque ? 255 : (clear ? 0 : x % 7 == 1 ? 255 : (seed >> 24) & 0xff);
      Uint32 value = SDL_MapRGBA(s->format, (seed >> 8) & 0xff, (seed >> 16) & 0xff,
                                 static_cast<Uint8>(seed * 7), alpha);
      // The pitch counts bytes and may include padding, so it is divided by 4 to step in 32-bit
      // pixels.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = value;
    }
  return s;
}

// One software renderer drawing into a surface of a format, over varied pixels.
struct Drawing {
  // The fixed seed 99 gives two drawings of one format the same background. Only an ARGB8888
  // target starts with varied alpha; others start opaque.
  Drawing(Uint32 format, std::vector<eng::sdl::SurfacePtr>& pictures, std::vector<bool> blended)
      : surface(varied_picture(format, 160, 120, format != SDL_PIXELFORMAT_ARGB8888, 99)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      textures.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), pictures[i].get()));
      SDL_SetTextureBlendMode(textures.back().get(),
                              blended[i] ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
  }
  // Every pixel as the surface's format shows it.
  std::vector<Uint32> pixels() const {
    std::vector<Uint32> all;
    // RGB888 has an alpha mask of 0, so its unused top byte is masked off and cannot count as a
    // difference.
    Uint32 shown = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask |
                   surface->format->Amask;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        all.push_back(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] &
                      shown);
    return all;
  }
  // Destruction runs upwards from the last member: the textures go before their renderer, and the
  // renderer before the surface it draws into.
  eng::sdl::SurfacePtr surface;
  eng::sdl::RendererPtr renderer;
  std::vector<eng::sdl::TexturePtr> textures;
};

// The same copies, tinted and faded, clipped and past the edges, of translucent pictures in
// both byte orders and of an opaque one (faded: blended), drawn by SDL and by SdlModulated.
void record(eng::SdlCalls& calls, const Drawing& d) {
  const SDL_Color tints[] = {{255, 255, 255, 128}, {200, 100, 50, 255}, {10, 250, 128, 77},
                             {255, 255, 255, 0},   {0, 0, 0, 255},      {255, 254, 1, 254}};
  int at = 0;
  for (const eng::sdl::TexturePtr& t : d.textures)
    for (SDL_Color tint : tints) {
      // The 18 copies step by 53 and wrap at 150, moving 25 pixels down each time. The first lands
      // at (-30, -10), over the top left corner; the last has at = 901 and lands at (-29, 140),
      // wholly below the 120 rows.
      SDL_Rect target{at % 150 - 30, at / 150 * 25 - 10, 64, 48};
      calls.copy(t.get(), {3, 5, 64, 48}, target, tint);
      at += 53;
    }
  // The clip comes last because it applies to the calls recorded after it; the one copy under it
  // reaches past the clip on the left and top.
  calls.clip({20, 30, 70, 50});
  calls.copy(d.textures[0].get(), {0, 0, 80, 60}, {10, 20, 80, 60}, {90, 180, 255, 200});
}

TEST(SdlModulated, TintedAndFadedCopiesComeOutAsSdlDrawsThem) {
  std::vector<eng::sdl::SurfacePtr> pictures;
  pictures.push_back(varied_picture(SDL_PIXELFORMAT_ABGR8888, 80, 60, false, 1));
  pictures.push_back(varied_picture(SDL_PIXELFORMAT_ARGB8888, 80, 60, false, 2));
  pictures.push_back(varied_picture(SDL_PIXELFORMAT_ABGR8888, 80, 60, true, 3));
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    Drawing by_sdl(format, pictures, {true, true, false});
    Drawing by_us(format, pictures, {true, true, false});
    // Textures belong to the renderer that made them, so the calls are recorded once per drawing
    // instead of being shared.
    eng::SdlCalls sdl_calls, our_calls;
    record(sdl_calls, by_sdl);
    record(our_calls, by_us);
    SDL_Rect whole{0, 0, 160, 120};
    sdl_calls.run(by_sdl.renderer.get(), whole);
    // SDL queues render commands; without the flush the surface could be read before they are
    // carried out.
    SDL_RenderFlush(by_sdl.renderer.get());
    eng::SdlModulated modulated(by_us.renderer.get());
    modulated.draw_into(by_us.surface.get(), 1);
    our_calls.run(by_us.renderer.get(), whole, &modulated);
    SDL_RenderFlush(by_us.renderer.get());
    // 57,600 bytes for three pictures, although each is drawn at least six times.
    EXPECT_EQ(modulated.bytes(), 3u * 80 * 60 * 4) << "each picture read back once";
    std::vector<Uint32> expected = by_sdl.pixels(), drawn = by_us.pixels();
    // Counting gives a failure one number instead of up to 19,200 messages.
    int differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) differing += expected[i] != drawn[i];
    EXPECT_EQ(differing, 0);
  }
}

TEST(SdlModulated, KeepsNoMoreThanItsBudgetAndForgetsWhatIsNotDrawn) {
  eng::sdl::SurfacePtr into(
      SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  eng::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(into.get()));
  eng::sdl::SurfacePtr big(
      SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888));
  // 640,000 bytes a picture; the division below rounds down to the whole pictures that fit.
  constexpr std::size_t kEach = 400 * 400 * 4;
  constexpr std::size_t kFit = eng::SdlModulated::kBudgetBytes / kEach;
  std::vector<eng::sdl::TexturePtr> textures;
  // One texture more than fits, so the last draw in the loop must be refused.
  for (std::size_t i = 0; i <= kFit; ++i)
    textures.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), big.get()));
  eng::SdlModulated modulated(renderer.get());
  SDL_Rect part{0, 0, 8, 8};
  long frame = 1;
  for (std::size_t i = 0; i < textures.size(); ++i) {
    modulated.draw_into(into.get(), frame++);
    EXPECT_EQ(modulated.draw(textures[i].get(), part, part, {255, 255, 255, 100}, part), i < kFit)
        << "beyond the budget SDL draws it";
  }
  EXPECT_EQ(modulated.bytes(), kFit * kEach);
  // The last draw was in frame - 1, so by this frame even the newest picture is past the age
  // limit.
  modulated.evict_unused(frame + eng::SdlModulated::kEvictAfterFrames + 1);
  EXPECT_EQ(modulated.bytes(), 0u);
  modulated.draw_into(into.get(), frame + eng::SdlModulated::kEvictAfterFrames + 2);
  EXPECT_TRUE(modulated.draw(textures.back().get(), part, part, {255, 255, 255, 100}, part))
      << "room made by the eviction";
  modulated.forget(textures.back().get());  // a texture about to be destroyed
  EXPECT_EQ(modulated.bytes(), 0u);
  // Scaled copies are left to SDL.
  EXPECT_FALSE(modulated.draw(textures[0].get(), part, {0, 0, 16, 16}, {255, 255, 255, 100}, part));
}

}  // namespace
