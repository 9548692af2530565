/*
 * Runs the whole desktop program from options to exit code, in three ways: offscreen, headless and
 * in a real window. The fixture gives each run a fresh data folder and keeps the app alive after
 * run() returns, so the tests can still look at its world, window and files. Pictures are checked
 * by loading the saved PNG and comparing one pixel near the bottom left corner.
 */
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo_app_fixture.h"
#include "engine/audio/audio_source.h"

namespace {

namespace fs = std::filesystem;

// A file in the temporary folder that no other test process uses.
fs::path temp_file(const std::string& name) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's pictures.
  return fs::temp_directory_path() / ("tavoro-" + std::to_string(getpid()) + "-" + name);
}

class DemoRun : public sdl_test::DemoApp {
 protected:
  // Runs the whole app with these options (offscreen unless said otherwise).
  int run(eng::DesktopOptions options) {
    // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
    // string and is the folder's path only after the call.
    std::string pattern = (fs::temp_directory_path() / "tavoro-run-XXXXXX").string();
    EXPECT_TRUE(mkdtemp(pattern.data()));
    // Stored in the base fixture's member, so that TearDown removes the folder once the app is
    // gone.
    data_ = pattern;
    options.data_dir = data_.string();
    options.scene = "demo_ui";
    eng::AppSetup setup{TAVORO_ASSETS_DIR, "", {}, {}};
    setup.name = "demo";
    setup.title = "Demo Run";
    app_ = std::make_unique<eng::DesktopApp>(options, std::move(setup));
    return app_->run();
  }
  // The colour at a pixel of a PNG file.
  static sdl_test::Rgb png_pixel(const fs::path& file, int x, int y, int* width = nullptr) {
    SDL_Surface* s = IMG_Load(file.c_str());
    EXPECT_TRUE(s) << file << ": " << IMG_GetError();
    if (!s) return {};
    // Whatever pixel format the PNG was loaded in, this gives three bytes per pixel in the order
    // r, g, b.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    // Rows are stepped by pitch rather than width * 3, because a surface may pad its rows.
    auto* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
    sdl_test::Rgb c{p[0], p[1], p[2]};
    if (width) *width = s->w;
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    return c;
  }
};

TEST_F(DemoRun, StopsAfterItsFramesWithTheScreenshotsAsked) {
  eng::DesktopOptions o;
  o.offscreen = true;
  o.frames = 6;
  o.width = 360;
  o.height = 720;
  o.screenshots = {{temp_file("a.png").string(), 2}, {temp_file("b.png").string(), 5}};
  // Old pictures go first, so one that loads afterwards was written by this run.
  for (auto& shot : o.screenshots) fs::remove(shot.path);
  EXPECT_EQ(run(o), 0);
  EXPECT_EQ(app_->world().frame_count(), 6);
  for (auto& shot : o.screenshots) {
    int width = 0;
    EXPECT_TRUE(sdl_test::near(png_pixel(shot.path, 3, 717, &width), {0x24, 0x34, 0x4f}, 3))
        << shot.path;
    EXPECT_EQ(width, 360);
    fs::remove(shot.path);
  }
  EXPECT_TRUE(fs::exists(data_ / "demo.log")) << "the log is named after the program";
}

TEST_F(DemoRun, HeadlessRunsFixedFramesWithoutSdl) {
  eng::DesktopOptions o;
  o.headless = true;
  o.frames = 90;
  EXPECT_EQ(run(o), 0);
  EXPECT_EQ(app_->window(), nullptr);
  // 90 frames at a fixed 1/60 s make 1.5 s, however long the run really takes.
  EXPECT_NEAR(app_->world().time(), 1.5, 1e-4);
  auto* music = app_->world().find("Canvas/music")->get_component<eng::AudioSource>();
  EXPECT_TRUE(music->is_playing()) << "sources play through the null audio backend";
  // The music is expected one frame behind the world's time, and the tolerance is a little more
  // than one frame.
  EXPECT_NEAR(music->time(), 1.5f - 1.0f / 60, 0.02f);
}

TEST_F(DemoRun, UnknownSceneFailsTheStart) {
  eng::DesktopOptions o;
  o.headless = true;
  // Sets up its own folder and app because run() would replace the scene name with demo_ui.
  std::string pattern = (fs::temp_directory_path() / "tavoro-run-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  data_ = pattern;
  o.data_dir = data_.string();
  o.scene = "no_such_scene";
  app_ = std::make_unique<eng::DesktopApp>(o, eng::AppSetup{TAVORO_ASSETS_DIR, "", {}, {}});
  EXPECT_EQ(app_->run(), 1);
}

// The real window, when there is a display (CI runs the tests under Xvfb).
TEST_F(DemoRun, RealWindowDrawsAndSavesItsPicture) {
  const char* display = std::getenv("DISPLAY");
  // A DISPLAY that is set but empty counts as no display.
  if (!display || !*display) GTEST_SKIP() << "no display";
  eng::DesktopOptions o;
  o.frames = 4;
  fs::path shot = temp_file("window.png");
  o.screenshots = {{shot.string(), 3}};
  EXPECT_EQ(run(o), 0);
  ASSERT_NE(app_->window(), nullptr);
  EXPECT_FALSE(app_->window()->offscreen());
  EXPECT_STREQ(SDL_GetWindowTitle(SDL_RenderGetWindow(app_->window()->renderer())), "Demo Run");
  int width = 0;
  EXPECT_TRUE(sdl_test::near(png_pixel(shot, 3, 890, &width), {0x24, 0x34, 0x4f}, 3));
  EXPECT_EQ(width, 450) << "no high-DPI scaling under Xvfb";
  fs::remove(shot);
}

}  // namespace
