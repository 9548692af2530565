/*
 * Boots the demo scene and compares the window's pixels with colours computed from the asset
 * pictures, allowing for filtering and blending. The first tests look at what is drawn: slices,
 * texts, rotation, fills, masks. The later ones also read the running counts of textures made and
 * frames presented, to show that work is skipped when nothing changed and that a partly redrawn
 * window equals a full one. Those counts are compared with a value taken earlier in the same test,
 * so the order of frames and readings matters.
 */
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "demo_app_fixture.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using sdl_test::near;
using sdl_test::Rgb;

// A picture file of the assets, to compare drawn pixels with.
class Picture {
 public:
  explicit Picture(const std::string& path)
      : surface_(IMG_Load((std::string(TAVORO_ASSETS_DIR) + "/" + path + ".png").c_str())) {
    // A failed load is reported but does not stop the test, and the other methods need a surface,
    // so the path has to name an existing picture.
    EXPECT_TRUE(surface_) << path << ": " << IMG_GetError();
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  // The surface is freed in the destructor; a copy would free the same one twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int width() const { return surface_->w; }
  // Colour and alpha at a pixel (x right, y down).
  SDL_Color at(int x, int y) const {
    Uint32 value = 0;
    // Rows are stepped by the pitch, in bytes, because SDL may pad a row beyond width times pixel
    // size.
    auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    // Copying just the pixel's own bytes into a zeroed value works for different pixel sizes and
    // avoids an unaligned read.
    std::memcpy(&value, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
    SDL_Color c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // True when the pixels within two of this one are all opaque and alike, so that where
  // exactly a drawing samples does not matter.
  bool smooth_at(int x, int y) const {
    // The 5 by 5 square around the point is clamped to the picture, so near an edge the border
    // pixels are simply compared more than once.
    SDL_Color c = at(x, y);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        SDL_Color n =
            at(std::clamp(x + dx, 0, surface_->w - 1), std::clamp(y + dy, 0, surface_->h - 1));
        // The three channel differences are added up: 10, 10 and 5 make 25 and fail, though each
        // one is small.
        if (n.a < 250 || std::abs(n.r - c.r) + std::abs(n.g - c.g) + std::abs(n.b - c.b) > 24)
          return false;
      }
    return true;
  }
  // The picture's colour at a pixel, drawn with this alpha over a background.
  Rgb over(int x, int y, float alpha, Rgb background) const {
    SDL_Color c = at(x, y);
    // The picture's own alpha is multiplied by the drawing's. An opaque 200 at alpha 0.5 over 36
    // gives 100 + 18 = 118.
    float a = alpha * static_cast<float>(c.a) / 255.0f;
    auto mix = [a](int src, int dst) {
      return static_cast<int>(std::lround(src * a + dst * (1 - a)));
    };
    return {mix(c.r, background.r), mix(c.g, background.g), mix(c.b, background.b)};
  }

 private:
  SDL_Surface* surface_;
};

constexpr Rgb kBackground{0x24, 0x34, 0x4f};
constexpr int kTolerance = 14;  // linear filtering and 8-bit blending

class DemoRendering : public sdl_test::DemoApp {
 protected:
  // Every pixel of the window, as drawn last.
  std::vector<Uint8> window_pixels() {
    eng::Vec2 size = app_->window()->pixel_size();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Three bytes per pixel with no padding, which is why the pitch passed below is w * 3.
    std::vector<Uint8> rgb(static_cast<size_t>(w * h * 3));
    EXPECT_EQ(SDL_RenderReadPixels(app_->window()->renderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                   rgb.data(), w * 3),
              0);
    return rgb;
  }
  // True when some pixel of the node's rectangle is near the colour.
  bool node_shows(const char* path, Rgb colour, int tolerance = 40) {
    eng::Node* n = node(path);
    eng::Rect r = n->local_rect();
    // Node y runs up and window y runs down, so the rectangle's top left is at r.y + r.h. Two
    // corners are enough only for a node that is not rotated.
    SDL_Point a = pixel_of(*n, {r.x, r.y + r.h}), b = pixel_of(*n, {r.x + r.w, r.y});
    return region_shows({a.x, a.y, b.x - a.x, b.y - a.y}, colour, tolerance);
  }
  bool region_shows(SDL_Rect area, Rgb colour, int tolerance) {
    // The right and bottom bounds are excluded, and an area without width or height shows nothing.
    for (int y = area.y; y < area.y + area.h; y += 1)
      for (int x = area.x; x < area.x + area.w; x += 1)
        if (near(pixel({x, y}), colour, tolerance)) return true;
    return false;
  }
};

TEST_F(DemoRendering, ShowsPanelTextsPicturesFillsAndMask) {
  boot();
  EXPECT_TRUE(near(pixel({4, 896}), kBackground, 3)) << pixel({4, 896});

  Picture frame("G1_Tavoro/res/ui/dialog_frame");
  Rgb inside = frame.over(100, 100, 1, kBackground);
  eng::Node* panel = node("Canvas/panel");
  EXPECT_TRUE(near(pixel(pixel_of(*panel, {0, -200})), inside, 6))
      << "the 9-slice centre fills the panel";
  EXPECT_TRUE(near(pixel(pixel_of(*panel, {-240, -300})), inside, 6)) << "even far from the middle";
  // The left border keeps its width: d units in shows the picture d pixels in, where a
  // stretched picture would show a point nearer its edge.
  int checked = 0;
  // The panel's left edge is at -320, so d units in is -320 + d. Were the picture stretched, 200
  // pixels over 640 units, d = 32 would show picture pixel 10 and not 32.
  for (int d = 4; d < 60; d += 4) {
    Rgb sliced = frame.over(d, 100, 1, kBackground);
    // Skips points that prove nothing: those where the picture varies nearby, and those where a
    // stretched border would look much the same.
    if (!frame.smooth_at(d, 100) ||
        near(frame.over(d * 200 / 640, 100, 1, kBackground), sliced, 60))
      continue;
    EXPECT_TRUE(
        near(pixel(pixel_of(*panel, {-320.0f + static_cast<float>(d), -210})), sliced, kTolerance))
        << d;
    ++checked;
  }
  // Without this the test would pass if the loop had skipped every point.
  EXPECT_GT(checked, 0);

  EXPECT_TRUE(node_shows("Canvas/title", {0xff, 0xe6, 0x80}));
  EXPECT_TRUE(node_shows("Canvas/title", {0x9a, 0x34, 0x12}, 12)) << "its outline";
  // The same colour and tolerance find nothing in a text without an outline, so the match in the
  // title does come from its outline.
  EXPECT_FALSE(node_shows("Canvas/panel/chinese", {0x9a, 0x34, 0x12}, 12)) << "a text without one";
  EXPECT_TRUE(node_shows("Canvas/panel/chinese", {0x5a, 0x3a, 0x1a}));
  EXPECT_TRUE(node_shows("Canvas/panel/english", {0x1a, 0x3a, 0x6a}));
  EXPECT_TRUE(node_shows("Canvas/panel/english", {0xf8, 0xb8, 0x30}, 50)) << "the colour emoji";

  Picture cat("G1_Tavoro/res/album/2");
  Rgb cat_centre = cat.over(64, 64, 1, kBackground);
  EXPECT_TRUE(near(pixel(centre_of("Canvas/animal")), cat_centre, kTolerance))
      << pixel(centre_of("Canvas/animal"));
}

TEST_F(DemoRendering, RotatedImageIsTurnedAndHalfTransparent) {
  boot();
  Picture panda("G1_Tavoro/res/album/8");
  eng::Node* faded = node("Canvas/faded");
  // The picture is drawn 200 units wide; this turns distances in its pixels into node units.
  const float units_per_pixel = 200.0f / static_cast<float>(panda.width());
  // Points of the picture whose colour differs from the point where it would land unturned.
  int checked = 0;
  for (int y = 16; y < 112; y += 4) {
    for (int x = 16; x < 112; x += 4) {
      if (!panda.smooth_at(x, y)) continue;
      // Offsets are taken from pixel 64, the middle of the picture, and y is flipped because
      // picture rows run down while node y runs up.
      eng::Vec2 local{(static_cast<float>(x) - 64) * units_per_pixel,
                      (64 - static_cast<float>(y)) * units_per_pixel};
      // Turning the point gives the picture pixel that an unturned drawing would show at the same
      // place. Where both pixels have nearly the same colour, the point cannot tell the two
      // drawings apart and is passed over.
      eng::Vec2 turned_from = eng::Affine::trs({}, -30, {1, 1}).apply(local);
      int ux = static_cast<int>(64 + turned_from.x / units_per_pixel);
      int uy = static_cast<int>(64 - turned_from.y / units_per_pixel);
      Rgb expected = panda.over(x, y, 0.5f, kBackground);
      if (near(panda.over(ux, uy, 0.5f, kBackground), expected, 60)) continue;  // not telling
      EXPECT_TRUE(near(pixel(pixel_of(*faded, local)), expected, kTolerance + 6))
          << "picture pixel " << x << "," << y << ": drawn " << pixel(pixel_of(*faded, local))
          << ", expected " << expected;
      ++checked;
    }
  }
  EXPECT_GT(checked, 3);
}

TEST_F(DemoRendering, BarIsHalfFilledAndStarThreeQuarters) {
  boot();
  Picture fill("G1_Tavoro/res/ui/bar_loading_fill");
  eng::Node* bar_fill = node("Canvas/bar/fill");
  eng::Rect r = bar_fill->local_rect();
  // A quarter along the picture matches a quarter along the bar, which lies inside the filled
  // half; three quarters along lies outside it.
  Rgb filled = fill.over(fill.width() / 4, 14, 1, kBackground);
  EXPECT_TRUE(near(pixel(pixel_of(*bar_fill, {r.x + r.w * 0.25f, 0})), filled, kTolerance));
  EXPECT_FALSE(near(pixel(pixel_of(*bar_fill, {r.x + r.w * 0.75f, 0})), filled, 40))
      << "the right half is empty";

  // Filled clockwise from the top: the upper-left quarter is left empty.
  Picture star("G1_Tavoro/res/ui/icon_star");
  eng::Node* clock = node("Canvas/clock");
  // Turns a point of the clock node into a pixel of the star picture. With a picture 220 pixels
  // wide k would be 2, and {12, -12} would become pixel (134, 134). The width serves for both
  // axes, so the picture has to be square.
  auto star_pixel = [&](eng::Vec2 local, int& x, int& y) {
    float k = static_cast<float>(star.width()) / 110.0f;  // the star is drawn 110 units wide
    x = star.width() / 2 + static_cast<int>(local.x * k);
    y = star.width() / 2 - static_cast<int>(local.y * k);
  };
  int x = 0, y = 0;
  // Right of and below the centre, in a quarter that the clockwise fill has covered.
  star_pixel({12, -12}, x, y);
  ASSERT_TRUE(star.smooth_at(x, y));
  EXPECT_TRUE(
      near(pixel(pixel_of(*clock, {12, -12})), star.over(x, y, 1, kBackground), kTolerance));
  star_pixel({-12, 12}, x, y);
  // If the picture were transparent here, seeing the background would say nothing about the fill.
  ASSERT_TRUE(star.smooth_at(x, y)) << "the star itself covers the point left empty";
  EXPECT_TRUE(near(pixel(pixel_of(*clock, {-12, 12})), kBackground, 3))
      << pixel(pixel_of(*clock, {-12, 12}));
}

TEST_F(DemoRendering, MaskClipsItsText) {
  boot();
  constexpr Rgb kLineColour{0x9f, 0xe0, 0xff};
  // The line's colour must first be found inside the mask, or its absence outside would prove
  // nothing.
  EXPECT_TRUE(node_shows("Canvas/ticker", kLineColour));
  eng::Node* ticker = node("Canvas/ticker");
  eng::Rect r = ticker->local_rect();
  SDL_Point right_of = pixel_of(*ticker, {r.x + r.w, r.y + r.h});
  SDL_Point bottom = pixel_of(*ticker, {r.x + r.w, r.y});
  // The strip starts one pixel past the mask and ends at the window's right edge. With the mask's
  // edge at 400 it begins at 401 and is 450 - 400 - 1 = 49 pixels wide.
  EXPECT_FALSE(region_shows(
      {right_of.x + 1, right_of.y, 450 - right_of.x - 1, bottom.y - right_of.y}, kLineColour, 40))
      << "the line goes on past the mask but is not drawn there";
}

TEST_F(DemoRendering, SteadyFramesMakeNoTexture) {
  boot();
  auto* renderer = app_->sdl_renderer();
  ASSERT_TRUE(renderer);
  int made = renderer->textures_made();
  // Textures must have been made by now, or an unchanged count after the ten frames would mean
  // little.
  EXPECT_GT(made, 5);
  for (int i = 0; i < 10; ++i) app_->frame();
  EXPECT_EQ(renderer->textures_made(), made);
}

TEST_F(DemoRendering, UnchangedFramesAreNotPresentedButChangesAndScreenshotsAre) {
  boot();
  eng::SdlWindow* window = app_->window();
  long presented = window->presented();
  for (int i = 0; i < 5; ++i) app_->frame();
  EXPECT_EQ(window->presented(), presented) << "the demo screen does not change";

  SDL_Point at = centre_of("Canvas/animal");
  Rgb before = pixel(at);
  node("Canvas/animal")->set_active(false);
  app_->frame();
  EXPECT_EQ(window->presented(), presented + 1);
  EXPECT_FALSE(near(pixel(at), before, 8)) << "the hidden picture is gone from the window";

  std::string shot = (data_ / "steady.png").string();
  // A screenshot needs a presented frame even though the scene is unchanged. The frame after it
  // must not be presented again, which shows that the request is used up.
  window->request_screenshot(shot);
  app_->frame();
  EXPECT_EQ(window->presented(), presented + 2);
  EXPECT_TRUE(std::filesystem::exists(shot));
  app_->frame();
  EXPECT_EQ(window->presented(), presented + 2);

  app_->runtime().ui().redraw();  // as when the window lost its picture
  app_->frame();
  EXPECT_EQ(window->presented(), presented + 3) << "the same frame is shown again";
}

TEST_F(DemoRendering, AStretchedPicturePastTheEdgeShowsItsPixelsAndIsStretchedOnce) {
  boot();
  // A second frame drawn: the pictures at rest are stretched once now.
  app_->runtime().ui().redraw();
  app_->frame();
  // Read after the second drawn frame, so that the one texture expected below can come only from
  // the moved picture.
  int made = app_->sdl_renderer()->textures_made();
  eng::Node* animal = node("Canvas/animal");
  animal->set_local_position({-360, animal->local_position().y});  // its centre on the left edge
  animal->set_local_scale(1.1f);                                   // at a size not drawn before
  app_->frame();
  EXPECT_EQ(app_->sdl_renderer()->textures_made(), made + 1) << "stretched in advance";
  Picture cat("G1_Tavoro/res/album/2");
  eng::Rect r = animal->local_rect();
  int checked = 0;
  // Starts right of the picture's middle, 64, because the left half now lies outside the window.
  for (int u = 72; u < 128; u += 8) {
    for (int v = 16; v < 128; v += 16) {
      if (!cat.smooth_at(u, v)) continue;
      eng::Vec2 local{r.x + r.w * static_cast<float>(u) / 128,
                      r.y + r.h * (1 - static_cast<float>(v) / 128)};
      EXPECT_TRUE(near(pixel(pixel_of(*animal, local)), cat.over(u, v, 1, kBackground), kTolerance))
          << u << "," << v;
      ++checked;
    }
  }
  EXPECT_GT(checked, 3);
  made = app_->sdl_renderer()->textures_made();
  // Each new angle changes the scene and forces a redraw; a picture that had lost its stretched
  // copy would raise the count.
  for (int i = 0; i < 3; ++i) {
    node("Canvas/faded")->set_rotation(static_cast<float>(40 + i));
    app_->frame();
  }
  EXPECT_EQ(app_->sdl_renderer()->textures_made(), made) << "the stretched picture is kept";
}

// An opaque picture is copied without blending, except where it is faded.
TEST_F(DemoRendering, AnOpaquePictureShowsItsPixelsAndFades) {
  boot();
  eng::Node* animal = node("Canvas/animal");
  auto* image = animal->get_component<eng::Image>();
  // Swaps in an opaque picture at the animal's place. The node's rectangle is read afterwards and
  // so fits what is drawn.
  image->sprite = app_->runtime().resources().load_sprite("G1_Tavoro/res/ui/bg_home");
  Picture home("G1_Tavoro/res/ui/bg_home");
  eng::Rect r = animal->local_rect();
  for (float alpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(alpha);
    image->color.a = alpha;
    app_->frame();
    int checked = 0;
    // Samples a grid of 9 by 10 points. Each is turned into a fraction of the 720 by 1560 picture
    // and then into the node's rectangle, so the picture may be drawn at another size.
    for (int u = 40; u < 720; u += 80) {
      for (int v = 40; v < 1560; v += 160) {
        if (!home.smooth_at(u, v)) continue;
        eng::Vec2 local{r.x + r.w * static_cast<float>(u) / 720,
                        r.y + r.h * (1 - static_cast<float>(v) / 1560)};
        EXPECT_TRUE(
            near(pixel(pixel_of(*animal, local)), home.over(u, v, alpha, kBackground), kTolerance))
            << u << "," << v;
        ++checked;
      }
    }
    EXPECT_GT(checked, 3);
  }
}

TEST_F(DemoRendering, AMoveThatLandsOnTheSamePixelsIsNotPresented) {
  boot();
  app_->runtime().ui().redraw();  // the pictures at rest are drawn stretched in advance
  app_->frame();
  eng::SdlWindow* window = app_->window();
  eng::Node* animal = node("Canvas/animal");
  eng::Vec2 at = animal->local_position();
  long presented = window->presented();
  // A unit is 225/360 = 0.625 px, so this is a move of about 0.03 px, while the 8 units further
  // down are 5 px and must be presented.
  animal->set_local_position(at + eng::Vec2{0.05f, 0});  // well under a pixel
  app_->frame();
  EXPECT_EQ(window->presented(), presented);
  EXPECT_FALSE(app_->runtime().ui().drew_last_frame()) << "the frame limiter hears of it";
  animal->set_local_position(at + eng::Vec2{8, 0});
  app_->frame();
  EXPECT_EQ(window->presented(), presented + 1);
}

TEST_F(DemoRendering, APictureIsStretchedInAdvanceOnlyWhenDrawnAgainAtTheSameSize) {
  boot();
  eng::Node* animal = node("Canvas/animal");
  // Draws one frame at this scale and returns the running count of textures made.
  auto frame_at = [&](float scale) {
    animal->set_local_scale(scale);
    app_->frame();
    return app_->sdl_renderer()->textures_made();
  };
  int made = frame_at(1.2f);
  EXPECT_EQ(frame_at(1.3f), made) << "a new size every frame is stretched as it is drawn";
  // The size 1.3 was drawn in between, so a size need not repeat in consecutive frames to count as
  // drawn again.
  EXPECT_EQ(frame_at(1.2f), made + 1) << "a size drawn again is kept";
  EXPECT_EQ(frame_at(1.3f), made + 2);
  EXPECT_EQ(frame_at(1.2f), made + 2);
}

// The largest difference of a colour channel between two pictures of the same size.
int largest_difference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    most = std::max(most, std::abs(a[i] - b[i]));
  // Pictures of different sizes count as wholly different, so a changed window size cannot pass as
  // a match.
  return a.size() == b.size() ? most : 255;
}

TEST_F(DemoRendering, APartRedrawnShowsWhatAWholeFrameWould) {
  boot();
  eng::Node* animal = node("Canvas/animal");
  // The changes pile up: each one starts from the screen the one before it left.
  const std::function<void()> changes[] = {
      [&] {
        animal->set_local_position(animal->local_position() + eng::Vec2{37, 11});
      },
      // Over the panel, whose stretched picture the redrawn part cuts through.
      [&] {
        animal->set_local_position(node("Canvas/panel")->local_position() + eng::Vec2{-101, -203});
      },
      [&] { node("Canvas/faded")->set_rotation(17); },
      [&] {
        node("Canvas/title")->get_component<eng::Text>()->text = "A longer title than before";
      },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    app_->frame();
    // The pixels are taken before the forced redraw, which paints the whole window and would hide
    // anything left over from the last frame.
    std::vector<Uint8> partly = window_pixels();
    app_->runtime().ui().redraw();
    app_->frame();
    // A stretched picture cut at the part's edge may round one level differently.
    EXPECT_LE(largest_difference(partly, window_pixels()), 1)
        << "the part redrawn left no trace of the last frame";
  }
}

TEST_F(DemoRendering, ChangesFarApartAreRedrawnApartAndLikeAWholeFrame) {
  boot();
  eng::Text* title = node("Canvas/title")->get_component<eng::Text>();
  eng::Node* animal = node("Canvas/animal");
  // Pixels sent for a frame with these changes (a text changed at the top, a picture gone
  // lower down), which are then undone (and shown undone).
  auto sent_for = [&](bool top, bool lower) {
    std::string was = title->text;
    if (top) title->text = "Another title";
    animal->set_active(!lower);
    // The window keeps a running total, so the cost of one frame is the difference around it.
    long before = app_->window()->presented_pixels();
    app_->frame();
    long sent = app_->window()->presented_pixels() - before;
    // The undoing gets a frame of its own, so each call starts from the same screen and the three
    // results can be compared.
    title->text = was;
    animal->set_active(true);
    app_->frame();
    return sent;
  };
  long top = sent_for(true, false), lower = sent_for(false, true), both = sent_for(true, true);
  ASSERT_GT(top, 0);
  ASSERT_GT(lower, 0);
  // If the parts cost 10,000 and 20,000 pixels alone, together they may cost 30,000 at most; one
  // rectangle around both would also take in the rows between them.
  EXPECT_LE(both, top + lower) << "the rows between the two are not redrawn";

  title->text = "Another title";
  animal->set_active(false);
  app_->frame();
  std::vector<Uint8> partly = window_pixels();
  app_->runtime().ui().redraw();
  app_->frame();
  EXPECT_LE(largest_difference(partly, window_pixels()), 1) << "each part shows the whole frame";
}

}  // namespace
