/*
 * Drains SDL's event queue into pointer calls, text, back key presses and flags the app reads
 * later. poll, wait and wait_until all pass events to handle, which notes whether one is urgent
 * and then sends it to its handler; that note is what ends wait_until early. Being asleep or asked
 * to quit is kept as state, while the take_ methods clear what they report. SDL's text input is
 * brought in line with the focus at the start of each poll.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <algorithm>
#include <thread>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/back_key.h"
#include "engine/core/text_entry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"

namespace eng {
namespace {

// Events whose frame should not wait for the next due one; moves only refine a press.
bool wants_frame_at_once(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_APP_LOWMEMORY:
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event != SDL_WINDOWEVENT_ENTER &&
             event.window.event != SDL_WINDOWEVENT_LEAVE &&
             event.window.event != SDL_WINDOWEVENT_MOVED;
    default:
      return false;
  }
}

}  // namespace

SdlInput::SdlInput(SdlWindow& window, PointerInput& pointer) : window_(window), pointer_(pointer) {
  // Else SDL's activity finishes itself on the back key and the game never sees it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void SdlInput::poll() {
  follow_text_entry();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlInput::follow_text_entry() {
  // SDL reads text (and a phone shows its keyboard) only while a field is being edited.
  bool wanted = TextEntry::instance().active();
  // Acts only on a difference, so SDL is not told to start or stop at every poll.
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlInput::wait() {
  SDL_Event event;
  if (SDL_WaitEvent(&event)) handle(event);
  poll();
}

bool SdlInput::wait_until(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  // Cleared here and not in handle, so an urgent event already handled by an earlier poll does not
  // end this wait.
  urgent_ = false;
  while (!urgent_) {
    // Rounded down: with 16.6 ms left SDL waits up to 16, and a remainder under 1 ms leaves the
    // loop. A deadline already past leaves it at once, with events still queued for poll.
    auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) break;
    SDL_Event event;
    // SDL waits in whole milliseconds; the rest of the last one is slept below.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(left.count()))) handle(event);
  }
  if (!urgent_) std::this_thread::sleep_until(deadline);
  return urgent_;
}

void SdlInput::handle_window(Uint8 change) {
  switch (change) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    default:
      break;
  }
}

// SDL gives the mouse in window points, which may be larger than pixels on a dense screen, so the
// position goes through pixels to canvas units.
Vec2 SdlInput::mouse_point(int x, int y) const {
  return Canvas::screen_to_canvas(
      window_.window_to_pixels({static_cast<float>(x), static_cast<float>(y)}));
}

void SdlInput::handle(const SDL_Event& event) {
  // Or-ed, so a plain event handled after an urgent one does not hide it.
  urgent_ = urgent_ || wants_frame_at_once(event);
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      handle_window(event.window.event);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Kept apart from minimised_, so that undoing one does not wake the app while the other
      // still holds.
      background_ = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      break;
    case SDL_APP_LOWMEMORY:
      low_memory_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      // Keeps the worst loss: render targets reset after a device loss do not lower it. This
      // depends on the order of Lost's values.
      lost_ = std::max(lost_, Lost::render_targets);
      break;
    case SDL_RENDER_DEVICE_RESET:
      lost_ = Lost::device;
      break;
    case SDL_KEYDOWN:
      handle_key(event.key);
      break;
    case SDL_TEXTINPUT:
      TextEntry::instance().type(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouse_down_ = true;
      pointer_.press(mouse_point(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
      pointer_.move(mouse_point(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was not taken here is not passed on.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouse_down_)
        break;
      mouse_down_ = false;
      pointer_.release(mouse_point(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handle_finger(event.tfinger);
      break;
    default:
      break;
  }
}

void SdlInput::handle_key(const SDL_KeyboardEvent& key) {
  SDL_Scancode code = key.keysym.scancode;
  // Comes before the repeat test, which drops the repeats of the other keys.
  if (code == SDL_SCANCODE_BACKSPACE) {
    TextEntry::instance().erase();  // held down, it goes on erasing
  } else if (key.repeat) {
    return;
  } else if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
    TextEntry::instance().submit();
  } else if (code == SDL_SCANCODE_AC_BACK || code == SDL_SCANCODE_ESCAPE) {
    BackKey::instance().press();
  }
}

void SdlInput::handle_finger(const SDL_TouchFingerEvent& e) {
  Vec2 pixels = window_.pixel_size();
  Vec2 at = Canvas::screen_to_canvas(
      {e.x * pixels.x, e.y * pixels.y});  // fingers come normalised to 0..1
  if (e.type == SDL_FINGERDOWN) {
    if (finger_down_) return;  // one pointer: later fingers are ignored
    finger_down_ = true;
    // Remembered so that another finger's moves and lift are not taken for this one's.
    finger_ = e.fingerId;
    pointer_.press(at);
  } else if (finger_down_ && e.fingerId == finger_) {
    if (e.type == SDL_FINGERMOTION) {
      pointer_.move(at);
    } else {
      // A second finger still on the screen does not take over; the pointer is pressed again only
      // by a new touch.
      finger_down_ = false;
      pointer_.release(at);
    }
  }
}

}  // namespace eng
