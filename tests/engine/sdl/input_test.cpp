/*
 * Drives the demo app with SDL events pushed into the real queue and looks at what comes out:
 * whether the button's sound plays, whether a wait ends early, whether the app closes. A press and
 * its release are pushed one at a time with a frame after each. Tests that loop over cases boot
 * the app afresh where one case would leave its mark on the next.
 */
#include <chrono>
#include <string>

#include "demo_app_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/core/run.h"
#include "engine/services/settings.h"

namespace {

// TouchMadeMouse is the mouse event that SDL makes up beside a finger event; it carries a special
// id in its which field.
enum class Via { Mouse, Finger, TouchMadeMouse };

class DemoInput : public sdl_test::DemoApp {
 protected:
  eng::AudioSource* sound() { return node("Canvas/sound")->get_component<eng::AudioSource>(); }

  // Pushes a press or a release at a window pixel, as SDL would report it.
  void push(Via via, bool down, SDL_Point at) {
    SDL_Event e{};
    if (via == Via::Finger) {
      e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 7;
      e.tfinger.x = static_cast<float>(at.x) / 450.0f;  // fingers are normalised to the window
      e.tfinger.y = static_cast<float>(at.y) / 900.0f;
    } else {
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = via == Via::TouchMadeMouse ? SDL_TOUCH_MOUSEID : 0;
      e.button.x = at.x;
      e.button.y = at.y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // The frame between the two pushes lets the app handle the press before the release is in the
  // queue.
  void click(Via via, SDL_Point down, SDL_Point up) {
    push(via, true, down);
    app_->frame();
    push(via, false, up);
    app_->frame();
  }
};

TEST_F(DemoInput, ClickOnTheButtonCallsItsHandler) {
  struct Case {
    const char* name;
    Via via;
    bool release_on_button;
    bool plays;
  } cases[] = {
      {"mouse click", Via::Mouse, true, true},
      {"finger tap", Via::Finger, true, true},
      {"released elsewhere", Via::Mouse, false, false},
      {"mouse event made up from a touch", Via::TouchMadeMouse, true, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own app, because a sound started by one click would spoil the check that
    // nothing plays yet.
    boot();
    ASSERT_FALSE(sound()->is_playing()) << c.name;
    SDL_Point button = centre_of("Canvas/playButton");
    click(c.via, button, c.release_on_button ? button : SDL_Point{button.x, 60});
    EXPECT_EQ(sound()->is_playing(), c.plays) << c.name;
    TearDown();
  }
}

TEST_F(DemoInput, APressOrAKeyEndsTheWaitForTheNextFrameAndAMoveDoesNot) {
  boot();
  // A second input on the app's window and pointer lets the test call the wait directly; no app
  // frame runs here that could take the events first.
  eng::SdlInput input(*app_->window(), app_->runtime().ui().pointer());
  struct Case {
    const char* name;
    Uint32 type;
    bool at_once;
  } cases[] = {
      {"press", SDL_MOUSEBUTTONDOWN, true},
      {"release", SDL_MOUSEBUTTONUP, true},
      {"key", SDL_KEYDOWN, true},
      {"move", SDL_MOUSEMOTION, false},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.type;
    e.button.button = SDL_BUTTON_LEFT;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    auto start = std::chrono::steady_clock::now();
    auto due = start + std::chrono::milliseconds(20);
    EXPECT_EQ(input.wait_until(due), c.at_once) << c.name;
    if (c.at_once)
      EXPECT_LT(std::chrono::steady_clock::now(), due) << c.name;
    else
      EXPECT_GE(std::chrono::steady_clock::now(), due) << c.name << ": waited to the end";
    // Empties the queue, so that an event of this case cannot end the wait of the next.
    input.poll();
  }
}

TEST_F(DemoInput, ClickBesideTheButtonDoesNothing) {
  boot();
  SDL_Point button = centre_of("Canvas/playButton");
  // Half of 225 px is 112.5, so 130 px from the centre lands about 17 px outside the button.
  SDL_Point beside{button.x + 130, button.y};  // the button is 360 units (225 px) wide
  click(Via::Mouse, beside, beside);
  EXPECT_FALSE(sound()->is_playing());
}

TEST_F(DemoInput, ClosingTheWindowEndsTheRunAndClosesTheStore) {
  // The close code is set in both rounds but has a meaning just for the window event; SDL_QUIT is
  // told by its type alone.
  for (Uint32 type : {Uint32{SDL_QUIT}, Uint32{SDL_WINDOWEVENT}}) {
    boot();
    ASSERT_EQ(eng::Settings::instance().backing(), eng::Settings::Backing::File);
    SDL_Event e{};
    e.type = type;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    EXPECT_FALSE(app_->frame()) << type;
    // The app is destroyed here and not left to TearDown, so that the check after it sees what its
    // end leaves behind.
    app_.reset();
    EXPECT_FALSE(eng::Run::exists()) << "the run and the store it holds go with the app";
    TearDown();
  }
}

}  // namespace
