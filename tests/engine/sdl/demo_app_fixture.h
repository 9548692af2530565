// The demo scene running in the desktop runtime, offscreen (software drawing, no display).
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/desktop_app.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/node.h"
#include "engine/services/device.h"
#include "engine/ui/canvas.h"

namespace sdl_test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// True when every channel is within tolerance.
inline bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class DemoApp : public ::testing::Test {
 protected:
  void TearDown() override {
    app_.reset();
    std::error_code ignored;
    if (!data_.empty()) std::filesystem::remove_all(data_, ignored);
  }

  // Boots the demo offscreen at this window size and runs frames.
  void boot(eng::DesktopOptions options = {}, int frames = 2) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavoro-sdl-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    data_ = pattern;
    options.data_dir = data_.string();
    options.scene = "demo_ui";
    if (!options.headless) options.offscreen = true;
    app_ = std::make_unique<eng::DesktopApp>(options, eng::AppSetup{TAVORO_ASSETS_DIR, "", {}, {}});
    ASSERT_TRUE(app_->start());
    for (int i = 0; i < frames; ++i) app_->frame();
  }

  eng::Node* node(const char* path) {
    eng::Node* n = app_->world().find(path);
    EXPECT_TRUE(n) << path;
    return n;
  }

  // Window pixel of a point of a node's local space.
  SDL_Point pixel_of(const eng::Node& n, eng::Vec2 local) {
    eng::Vec2 p = eng::Canvas::canvas_to_screen(n.to_world(local));
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  // Window pixel of the centre of a node's rectangle.
  SDL_Point centre_of(const char* path) {
    eng::Node* n = node(path);
    return n ? pixel_of(*n, n->local_rect().center()) : SDL_Point{};
  }

  // The colour drawn at a window pixel in the last frame.
  Rgb pixel(SDL_Point at) {
    Uint8 rgb[3] = {0, 0, 0};
    SDL_Rect one{at.x, at.y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(app_->window()->renderer(), &one, SDL_PIXELFORMAT_RGB24, rgb, 3),
              0)
        << SDL_GetError();
    return {rgb[0], rgb[1], rgb[2]};
  }

  std::filesystem::path data_;
  std::unique_ptr<eng::DesktopApp> app_;
};

}  // namespace sdl_test
