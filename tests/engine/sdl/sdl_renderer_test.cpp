#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace {

namespace fs = std::filesystem;

// The renderer drawing a world of our own over pictures made here.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavoro-pics-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root_ = pattern;
    auto w = eng::SdlWindow::open({450, 900, true});
    ASSERT_TRUE(w) << w.error();
    window_ = std::move(w).value();
    renderer_ = std::make_unique<eng::SdlRenderer>(*window_, eng::FontFiles{});
    store_ = std::make_unique<eng::ResourceStore>(root_.string());
    world_.make_current();
    eng::Canvas::set_screen_size({450, 900});
    ui_ = std::make_unique<eng::UiSystem>(world_, renderer_.get());
    canvas_ = world_.create_root("Canvas");
    canvas_->add_component<eng::Canvas>();
  }
  void TearDown() override {
    ui_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Writes a plain picture of one colour, with a 9-slice border.
  void write_picture(const char* name, int size, SDL_Color c, int border) {
    write_picture(name, size, size, c, border);
  }
  void write_picture(const char* name, int width, int height, SDL_Color c, int border) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, (root_ / (std::string(name) + ".png")).c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(root_ / (std::string(name) + ".sprite.json"))
        << "{\"border\": [" << border << ", " << border << ", " << border << ", " << border << "]}";
  }
  eng::Image* add_image(const char* picture, eng::Vec2 pos, eng::Vec2 size) {
    eng::Node* n = canvas_->add_child(picture);
    n->rect().anchor_min = n->rect().anchor_max = {0, 0};
    n->rect().anchored_position = pos;
    n->set_size(size);
    auto* image = n->add_component<eng::Image>();
    image->sprite = store_->load_sprite(picture);
    return image;
  }
  void draw() { world_.step(1.0f / 60); }
  SDL_Color pixel(int x, int y) {
    Uint8 rgb[3] = {0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(window_->renderer(), &one, SDL_PIXELFORMAT_RGB24, rgb, 3);
    return {rgb[0], rgb[1], rgb[2], 255};
  }

  fs::path root_;
  std::unique_ptr<eng::SdlWindow> window_;
  std::unique_ptr<eng::SdlRenderer> renderer_;
  eng::Run run_;  // the services belong to the run
  std::unique_ptr<eng::ResourceStore> store_;
  eng::World world_;
  std::unique_ptr<eng::UiSystem> ui_;
  eng::Node* canvas_ = nullptr;
};

TEST_F(SdlRendererTest, SlicedPiecesMeetWithoutSeamsAtAnyPosition) {
  write_picture("red", 32, {230, 20, 20, 255}, 8);
  // Positions and sizes that fall between pixels in different ways (0.625 pixels per unit).
  std::vector<eng::Vec2> centres;
  for (int i = 0; i < 8; ++i) {
    eng::Vec2 at{360.0f + 0.37f * static_cast<float>(i),
                 150.0f + 160.0f * static_cast<float>(i) + 0.29f * i};
    add_image("red", at,
              {333.7f + 0.41f * static_cast<float>(i), 101.3f + 0.53f * static_cast<float>(i)})
        ->type = eng::ImageType::Sliced;
    centres.push_back(eng::Canvas::canvas_to_screen(at));
  }
  draw();
  auto is_red = [](SDL_Color c) { return c.r > 220 && c.g < 30 && c.b < 30; };
  for (eng::Vec2 centre : centres) {
    int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    for (int x = cx - 100; x <= cx + 100; ++x) EXPECT_TRUE(is_red(pixel(x, cy))) << x << ", " << cy;
    for (int y = cy - 28; y <= cy + 28; ++y) EXPECT_TRUE(is_red(pixel(cx, y))) << cx << ", " << y;
  }
}

// Borders that take a half-transparent picture's whole height leave no middle row to
// stretch; where the drawn rectangle is taller, its middle must neither lay the picture over
// itself nor leave a gap (a line across a counter), at fractional places too.
TEST_F(SdlRendererTest, AMiddleOfNoSizeInThePictureLeavesNoSeam) {
  write_picture("glass", 64, 32, {200, 200, 200, 128}, 16);
  std::vector<eng::Vec2> centres;
  for (int i = 0; i < 8; ++i) {
    eng::Vec2 at{300.0f + 0.37f * static_cast<float>(i),
                 150.0f + 160.0f * static_cast<float>(i) + 0.29f * static_cast<float>(i)};
    eng::Image* glass = add_image("glass", at, {160, 31.0f + 1.3f * static_cast<float>(i)});
    glass->type = eng::ImageType::Sliced;
    glass->color = {0.5f, 0.25f, 0.6f, 1};
    centres.push_back(eng::Canvas::canvas_to_screen(at));
  }
  for (int frame = 0; frame < 3; ++frame) draw();  // drawn again: stretched copies too
  for (eng::Vec2 centre : centres) {
    int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
    SDL_Color inside = pixel(cx, cy - 6);
    EXPECT_NEAR(inside.r, 50, 3) << "half of the tinted grey over black";
    for (int y = cy - 5; y <= cy + 5; ++y)
      EXPECT_EQ(int{pixel(cx, y).r}, int{inside.r}) << cx << ", " << y;
  }
}

TEST_F(SdlRendererTest, TintAndAlphaReachUprightAndTurnedPictures) {
  write_picture("white", 16, {255, 255, 255, 255}, 0);
  eng::Image* upright = add_image("white", {200, 700}, {100, 100});
  upright->color = {1, 0.5f, 0, 0.5f};
  eng::Image* turned = add_image("white", {500, 700}, {100, 100});
  turned->color = {0, 0.5f, 1, 1};
  turned->node()->set_rotation(45);
  draw();
  SDL_Color a = pixel(125, 462), b = pixel(312, 462);  // the two centres
  EXPECT_NEAR(a.r, 128, 3) << "half of the tint over black";
  EXPECT_NEAR(a.g, 64, 3);
  EXPECT_NEAR(a.b, 0, 3);
  EXPECT_NEAR(b.g, 128, 3);
  EXPECT_NEAR(b.b, 255, 3);
  // 45 degrees: the square's corner now lies outside its upright outline, above its centre.
  SDL_Color corner = pixel(312, 462 - 40);
  EXPECT_NEAR(corner.b, 255, 3);
  SDL_Color beside =
      pixel(312 + 28, 462 - 28);  // inside the upright square, outside the turned one
  EXPECT_EQ(beside.b, 0);
}

// A render size below the window's: frames are drawn at that size and stretched over the
// whole window; at or above the window's size they are drawn straight into it.
TEST_F(SdlRendererTest, ASmallerRenderSizeIsDrawnAtThatSizeAndStretchedOverTheWindow) {
  struct Case {
    eng::Vec2 asked, drawn;
  };
  for (const Case& c : {Case{{}, {450, 900}}, Case{{900, 1800}, {450, 900}},
                        Case{{225, 450}, {225, 450}}, Case{{225, 300}, {225, 450}}}) {
    ui_->set_render_size(c.asked);
    draw();
    EXPECT_EQ(renderer_->drawn_size(), c.drawn) << c.asked.x << " x " << c.asked.y;
  }

  // Columns one window pixel wide, alternately white and black, in the lower right corner:
  // drawn at half the size they blend to grey, and still fill the same place.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 255));
  for (int x = 0; x < 64; x += 2) {
    SDL_Rect column{x, 0, 1, 64};
    SDL_FillRect(s, &column, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  }
  ASSERT_EQ(IMG_SavePNG(s, (root_ / "stripes.png").c_str()), 0);
  SDL_FreeSurface(s);
  add_image("stripes", {640, 240}, {102.4f, 102.4f});  // window pixels 368..431 by 718..781
  // The mean brightness and the mean step between neighbours along one row of the stripes.
  auto measure = [&] {
    double sum = 0, steps = 0;
    for (int x = 376; x < 424; ++x) {
      sum += pixel(x, 750).r;
      steps += std::abs(pixel(x + 1, 750).r - pixel(x, 750).r);
    }
    return std::pair{sum / 48, steps / 48};
  };

  ui_->set_render_size({});
  draw();
  auto [full_mean, full_steps] = measure();
  EXPECT_GT(full_steps, 200) << "at the window's size every column shows";
  EXPECT_NEAR(full_mean, 128, 10);

  ui_->set_render_size({225, 450});
  draw();
  auto [half_mean, half_steps] = measure();
  EXPECT_LT(half_steps, 60) << "two columns share a drawn pixel";
  EXPECT_NEAR(half_mean, 128, 40) << "and the picture is stretched into its place";
}

}  // namespace
