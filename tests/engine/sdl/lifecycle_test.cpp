// The phone's lifecycle and back key through SDL events: the app sleeps without frames in
// the background or minimised, drops its caches on low memory, makes again what a lost
// graphics context held and presses the back key.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "demo_app_fixture.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/back_key.h"

namespace sdl_test {
namespace {

using namespace std::chrono_literals;

class Lifecycle : public DemoApp {
 protected:
  static void push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static void push_window(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static void push_key(SDL_Scancode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    event.key.repeat = repeat ? 1 : 0;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
};

// Going away and coming back, as the phone and the desktop report it.
TEST_F(Lifecycle, NoFramesRunWhileAwayAndTheClockHolds) {
  struct Case {
    const char* name;
    std::function<void()> away, back;
  };
  const Case cases[] = {
      {"background", [] { push(SDL_APP_WILLENTERBACKGROUND), push(SDL_APP_DIDENTERBACKGROUND); },
       [] { push(SDL_APP_WILLENTERFOREGROUND), push(SDL_APP_DIDENTERFOREGROUND); }},
      {"minimised", [] { push_window(SDL_WINDOWEVENT_MINIMIZED); },
       [] { push_window(SDL_WINDOWEVENT_RESTORED); }},
  };
  boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long frames = app_->world().frame_count();
    double time = app_->world().time();
    c.away();
    // The app waits for events on this thread; another brings it back.
    std::thread comeback([&] {
      std::this_thread::sleep_for(300ms);
      c.back();
    });
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(app_->frame());
    auto away = std::chrono::steady_clock::now() - start;
    comeback.join();
    EXPECT_GE(away, 300ms) << "the frame ran while away";
    EXPECT_EQ(app_->world().frame_count(), frames + 1);
    ASSERT_TRUE(app_->frame());
    EXPECT_LT(app_->world().time() - time, 0.1) << "the time away reached the clock";
  }
}

TEST_F(Lifecycle, LowMemoryDropsTheCachedTexturesWhichComeBackWhenDrawn) {
  boot();
  eng::SdlRenderer* renderer = app_->sdl_renderer();
  ASSERT_TRUE(renderer);
  int made = renderer->textures_made();
  ASSERT_GT(made, 0);
  app_->frame();
  EXPECT_EQ(renderer->textures_made(), made) << "a steady frame makes no texture";
  push(SDL_APP_LOWMEMORY);
  app_->frame();
  EXPECT_EQ(renderer->textures_made(), made) << "an unchanged screen is not drawn again";
  app_->runtime().ui().redraw();  // the next change on screen
  app_->frame();
  EXPECT_GT(renderer->textures_made(), made);
}

// What a lost GL context takes with it (the window's pixels and, for a device reset, every
// texture) is made again in the next frame, and it looks as before, though nothing changed.
TEST_F(Lifecycle, ALostGraphicsContextIsRebuiltAndTheWholeFrameDrawn) {
  struct Case {
    const char* name;
    Uint32 event;
    bool textures_made_again;
  };
  const Case cases[] = {{"render targets", SDL_RENDER_TARGETS_RESET, false},
                        {"device", SDL_RENDER_DEVICE_RESET, true}};
  boot();
  eng::SdlRenderer* renderer = app_->sdl_renderer();
  ASSERT_TRUE(renderer);
  SDL_Point at = centre_of("Canvas/animal");
  Rgb shown = pixel(at);
  SDL_Renderer* r = app_->window()->renderer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_->frame();
    int made = renderer->textures_made();
    long presented = app_->window()->presented();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);  // the lost pixels
    SDL_RenderClear(r);
    push(c.event);
    app_->frame();
    EXPECT_EQ(app_->window()->presented(), presented + 1) << "the frame was not drawn again";
    EXPECT_EQ(renderer->textures_made() > made, c.textures_made_again);
    EXPECT_TRUE(near(pixel(at), shown, 2)) << pixel(at) << " where " << shown << " was";
  }
}

TEST_F(Lifecycle, BackAndEscapePressTheBackKeyOncePerPress) {
  boot();
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, SDL_FALSE))
      << "on the phone the back key would close the activity";
  int presses = 0;
  eng::BackKey::instance().listen([&] {
    ++presses;
    return true;
  });
  push_key(SDL_SCANCODE_AC_BACK);
  push_key(SDL_SCANCODE_ESCAPE);
  push_key(SDL_SCANCODE_ESCAPE, true);  // held down
  push_key(SDL_SCANCODE_A);
  app_->frame();
  EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace sdl_test
