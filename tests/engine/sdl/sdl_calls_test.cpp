#include "engine/backend/sdl/sdl_calls.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"

namespace {

// A software renderer over a surface, with one picture of varied texels.
struct SoftwareCanvas {
  SoftwareCanvas()
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 96, 48, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {
    eng::sdl::SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, 37, 11, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int i = 0; i < picture->w * picture->h; ++i)
      static_cast<Uint32*>(picture->pixels)[i] =
          0x80000000u | (static_cast<Uint32>(i) * 2654435761u >> 8);
    texture.reset(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  std::vector<Uint32> draw(const eng::SdlCalls& calls) {
    SDL_FillRect(surface.get(), nullptr, 0xff203040u);
    calls.run(renderer.get(), {0, 0, surface->w, surface->h});
    SDL_RenderFlush(renderer.get());
    auto* p = static_cast<const Uint32*>(surface->pixels);
    return {p, p + surface->w * surface->h};
  }
  eng::sdl::SurfacePtr surface;
  eng::sdl::RendererPtr renderer;
  eng::sdl::TexturePtr texture;
};

// A bar filled from the left up to `right`, its picture cut there too (a horizontal fill),
// and a plain triangle whose corner moves with it.
eng::SdlCalls fill_to(float right, float top, SDL_Texture* texture) {
  SDL_Color white{255, 255, 255, 255}, tint{200, 90, 40, 180};
  float u = (right - 4.3f) / 80.0f;
  std::array<SDL_Vertex, 4> bar{SDL_Vertex{{4.3f, top}, white, {0, 0}},
                                {{right, top}, white, {u, 0}},
                                {{right, top + 11.6f}, white, {u, 1}},
                                {{4.3f, top + 11.6f}, white, {0, 1}}};
  std::array<SDL_Vertex, 3> corner{
      SDL_Vertex{{2, 30}, tint, {}}, {{right, 46.5f}, tint, {}}, {{2, 46}, tint, {}}};
  constexpr std::array<int, 6> quad{0, 1, 2, 0, 2, 3};
  constexpr std::array<int, 3> one{0, 1, 2};
  eng::SdlCalls calls;
  calls.geometry(texture, bar, quad);
  calls.geometry(nullptr, corner, one);
  return calls;
}

// Software drawing takes whole pixels and texels from triangles: frames whose triangles
// compare the same so must come out the same, and a fill moving by a fraction of a pixel
// mostly does.
TEST(SdlCalls, TrianglesComparedAsSoftwareDrawsThemGiveTheSamePixels) {
  SoftwareCanvas canvas;
  int same = 0, changed = 0;
  for (float top : {3.0f, 3.45f}) {
    eng::SdlCalls before = fill_to(20.0f, top, canvas.texture.get());
    std::vector<Uint32> shown = canvas.draw(before);
    for (float right = 20.07f; right < 84.0f; right += 0.13f) {
      SCOPED_TRACE(testing::Message() << "right " << right << " top " << top);
      eng::SdlCalls now = fill_to(right, top, canvas.texture.get());
      std::vector<Uint32> drawn = canvas.draw(now);
      std::vector<SDL_Rect> areas;
      now.changed_areas(before, areas, true);
      if (areas.empty()) {
        ++same;
        ASSERT_EQ(drawn, shown);
      } else {
        ++changed;
        std::vector<SDL_Rect> exact;
        now.changed_areas(before, exact, false);
        EXPECT_FALSE(exact.empty());
      }
      before = std::move(now);
      shown = std::move(drawn);
    }
  }
  EXPECT_GT(same, changed);
  EXPECT_GT(changed, 20);
}

}  // namespace
