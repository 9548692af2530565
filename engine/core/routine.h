// Routine: a multi-frame procedure written as a C++20 coroutine and hosted on a component.
//
//   eng::Routine Blink::run() {
//     co_await eng::wait_seconds(0.5f);
//     co_await eng::next_frame();
//     co_await eng::wait_until([&] { return done; });
//   }
//   start_routine(run());
//
// A routine resumes on the main thread, after the components' updates of a frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = int;

class Routine {
 public:
  struct promise_type {
    // Returns true when the routine may resume this frame; empty means resume now.
    std::function<bool(float dt)> wait;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  // True when the coroutine has run to its end (or is empty).
  bool done() const { return !handle_ || handle_.done(); }
  // Advances the routine by one frame: resumes it when its wait is over.
  // Rethrows what the routine threw.
  void tick(float dt);

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitable that parks the routine until `ready(dt)` answers true on a later frame.
struct WaitFor {
  std::function<bool(float dt)> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(ready); }
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
WaitFor next_frame();
// Resumes on the frame where the summed frame time reaches the seconds.
WaitFor wait_seconds(float seconds);
// Resumes after this many frames.
WaitFor wait_frames(int frames);
// Resumes on the first frame where the predicate is true.
WaitFor wait_until(std::function<bool()> predicate);

}  // namespace eng
