// EventAction<Args...>: a listener with an identity. Copies of one EventAction are the same
// listener, so the holder can remove what it added; two actions made from equal lambdas are
// different listeners. Keep the action in a field to remove it later:
//
//   EventAction<bool> onCoin = [this](bool anima) { refresh(anima); };
//   CorvaneSDK_EventCenter::GetInstance().AddEventListener<bool>("updateCoin", onCoin);
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class... Args>
class EventAction {
 public:
  EventAction() = default;
  // Wraps any callable taking Args (implicit, so lambdas pass straight to listener calls).
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, EventAction> && std::is_invocable_v<F&, Args...>)
      EventAction(F&& fn)
      : fn_(std::make_shared<const std::function<void(Args...)>>(std::forward<F>(fn))) {}

  // Calls the listener (an empty action does nothing).
  void operator()(const Args&... args) const {
    if (fn_) (*fn_)(args...);
  }
  explicit operator bool() const { return fn_ != nullptr; }
  // Same listener: made from the same wrapped callable.
  bool operator==(const EventAction& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<const std::function<void(Args...)>> fn_;
};
