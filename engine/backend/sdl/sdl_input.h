// SdlInput: SDL's events for the engine. The mouse's left button and the first finger on
// a touch screen become presses, moves and releases of the pointer in canvas units (the
// core's press and click rules then apply); closing the window or a quit event ends the
// app. Mouse events that SDL makes up from touches are ignored, so a tap counts once.
// The phone's back key and Escape press the back key (BackKey); on the phone SDL is told to
// hand the back key to the game rather than close the activity. While a text field has
// the focus (TextEntry) SDL reads text for it (a phone shows its keyboard), and the erase
// and enter keys go to it. The app going to the background (or the window being
// minimised) puts it to sleep until it comes back. A graphics context that lost what it held
// (a phone's GL context while the app was away) is reported for the renderer to make again.
// Between frames the app may wait for events (wait_until): a press, a release, a key, text
// or a change of the window or the app ends the wait, so that the frame that shows it is
// drawn at once; moves do not.
// Threads: main thread only.
#pragma once

#include <chrono>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/core/math.h"

namespace eng {

class PointerInput;
class SdlWindow;

class SdlInput {
 public:
  // What the graphics context lost, worst last.
  enum class Lost { nothing, render_targets, device };

  SdlInput(SdlWindow& window, PointerInput& pointer);

  // Handles every pending event.
  void poll();
  // Waits for the next event and handles it with every other pending one.
  void wait();
  // Handles events as they come until `deadline` or until one that should be seen at once
  // (see above); true for such an event (poll then handles the rest).
  bool wait_until(std::chrono::steady_clock::time_point deadline);
  // True once the window was closed or the app was asked to quit.
  bool quit() const { return quit_; }
  // True once after the window showed again what it had lost (it must be drawn anew).
  bool take_exposed() { return std::exchange(exposed_, false); }
  // True while the app is in the background or its window is minimised.
  bool asleep() const { return background_ || minimised_; }
  // True once after the system reported low memory.
  bool take_low_memory() { return std::exchange(low_memory_, false); }
  // What the graphics context lost since the last call: the pixels of render targets, or
  // every texture.
  Lost take_graphics_loss() { return std::exchange(lost_, Lost::nothing); }

 private:
  void handle(const SDL_Event& event);
  void handle_window(Uint8 change);
  void handle_key(const SDL_KeyboardEvent& key);
  // Starts or stops SDL's text input as a field takes or gives up the focus.
  void follow_text_entry();
  // A mouse position (window points) in canvas units.
  Vec2 mouse_point(int x, int y) const;
  void handle_finger(const SDL_TouchFingerEvent& e);

  SdlWindow& window_;
  PointerInput& pointer_;
  bool mouse_down_ = false;
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
  bool quit_ = false;
  bool exposed_ = false;
  bool background_ = false;
  bool minimised_ = false;
  bool low_memory_ = false;
  Lost lost_ = Lost::nothing;
  bool urgent_ = false;  // an event handled since the last wait should be seen at once
};

}  // namespace eng
