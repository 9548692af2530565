// NativeBridge: calls of static methods of named native classes, and the messages that
// native code sends back to named scene objects.
//
// Only registered classes answer. On desktop none is registered, so every call fails with an
// error result (nothing is logged: the caller decides) and the caller applies its default.
// A handler that throws stands for a native exception: the call fails with its text.
//
// What a platform provides: a handler per native class name (Android: one that forwards to
// the class through JNI), and post_message() wherever native results arrive. Tests register
// fake classes.
//
// Threads: post_message() from any thread (native results come on threads of their own);
// everything else on the main thread, which takes the messages once a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/services/result.h"

namespace eng {

// An argument of a native call. Pass floats as floats (1.5f); a double does not convert.
using NativeArg = std::variant<std::int32_t, float, bool, std::string>;
// What a native method returned; monostate for void.
using NativeValue = std::variant<std::monostate, std::int32_t, bool, float, std::string>;

// A message from native code to the component on the scene object named `object`.
struct NativeMessage {
  std::string object;
  std::string method;
  std::string text;
  bool operator==(const NativeMessage&) const = default;
};

class NativeBridge {
 public:
  using Handler = std::function<Result<NativeValue>(std::string_view method,
                                                    const std::vector<NativeArg>& args)>;

  // The run's bridge (eng::Run).
  static NativeBridge& instance();

  // Calls the static method of a native class; R is void, std::int32_t, bool, float or
  // std::string, and a method answering another type fails.
  template <class R>
  Result<R> call(std::string_view class_name, std::string_view method,
                 std::vector<NativeArg> args = {});

  // Makes calls of this class go to handler (replacing an earlier one).
  void register_class(std::string class_name, Handler handler);
  // Removes a class; its calls fail again.
  void unregister_class(std::string_view class_name);

  // Queues a message for a scene object (any thread).
  void post_message(NativeMessage message);
  // The queued messages in the order they were posted; the queue is then empty.
  std::vector<NativeMessage> take_messages();

 private:
  Result<NativeValue> invoke(std::string_view class_name, std::string_view method,
                             const std::vector<NativeArg>& args) const;
  static Error wrong_type(std::string_view class_name, std::string_view method,
                          const NativeValue& answer, const NativeValue& expected);

  std::map<std::string, Handler, std::less<>> classes_;
  std::mutex messages_mutex_;
  std::vector<NativeMessage> messages_;
};

template <class R>
Result<R> NativeBridge::call(std::string_view class_name, std::string_view method,
                             std::vector<NativeArg> args) {
  using Stored = std::conditional_t<std::is_void_v<R>, std::monostate, R>;
  Result<NativeValue> answer = invoke(class_name, method, args);
  if (!answer) return Error{answer.error()};
  if (!std::holds_alternative<Stored>(*answer)) {
    return wrong_type(class_name, method, *answer, NativeValue(std::in_place_type<Stored>));
  }
  if constexpr (std::is_void_v<R>) {
    return {};
  } else {
    return std::get<Stored>(std::move(answer).value());
  }
}

}  // namespace eng
