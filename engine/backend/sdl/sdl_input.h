// SdlInput: SDL's events for the engine. The mouse's left button and the first finger on
// a touch screen become presses, moves and releases of the pointer in canvas units (the
// core's press and click rules then apply); closing the window or a quit event ends the
// app. Mouse events that SDL makes up from touches are ignored, so a tap counts once.
// Threads: main thread only.
#pragma once

#include <utility>

#include <SDL2/SDL.h>

#include "engine/core/math.h"

namespace eng {

class PointerInput;
class SdlWindow;

class SdlInput {
 public:
  SdlInput(SdlWindow& window, PointerInput& pointer) : window_(window), pointer_(pointer) {}

  // Handles every pending event.
  void poll();
  // True once the window was closed or the app was asked to quit.
  bool quit() const { return quit_; }
  // True once after the window showed again what it had lost (it must be drawn anew).
  bool take_exposed() { return std::exchange(exposed_, false); }

 private:
  void handle(const SDL_Event& event);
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
};

}  // namespace eng
