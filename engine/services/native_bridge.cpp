/*
 * Looks up the handler of a native class by name and runs it, and keeps a queue of messages going
 * the other way. call() in the header goes through invoke(), which turns a missing class or a
 * thrown exception into an Error, and then uses wrong_type() when the answer has another type. The
 * mutex guards the message queue alone; the handler map is used without it.
 */
#include "engine/services/native_bridge.h"
#include "engine/core/run.h"

#include <exception>
#include <utility>

namespace eng {
namespace {

const char* type_name(const NativeValue& value) {
  // Indexed by the alternatives of NativeValue, so the names must keep that order.
  constexpr const char* kNames[] = {"void", "int", "bool", "float", "string"};
  return kNames[value.index()];
}

std::string call_name(std::string_view class_name, std::string_view method) {
  return std::string(class_name) + "." + std::string(method);
}

}  // namespace

NativeBridge& NativeBridge::instance() { return Run::current().get<NativeBridge>(); }

Result<NativeValue> NativeBridge::invoke(std::string_view class_name, std::string_view method,
                                         const std::vector<NativeArg>& args) const {
  auto found = classes_.find(class_name);
  if (found == classes_.end()) {
    return Error{"no native class " + std::string(class_name) + " on this platform"};
  }
  try {
    return found->second(method, args);
  } catch (const std::exception& e) {
    return Error{"native exception in " + call_name(class_name, method) + ": " + e.what()};
  } catch (...) {
    // Catches thrown values that do not derive from std::exception and so carry no text to report.
    return Error{"native exception in " + call_name(class_name, method)};
  }
}

Error NativeBridge::wrong_type(std::string_view class_name, std::string_view method,
                               const NativeValue& answer, const NativeValue& expected) {
  return Error{call_name(class_name, method) + " answered " + type_name(answer) + ", expected " +
               type_name(expected)};
}

void NativeBridge::register_class(std::string class_name, Handler handler) {
  classes_.insert_or_assign(std::move(class_name), std::move(handler));
}

void NativeBridge::unregister_class(std::string_view class_name) {
  if (auto found = classes_.find(class_name); found != classes_.end()) classes_.erase(found);
}

void NativeBridge::post_message(NativeMessage message) {
  std::lock_guard lock(messages_mutex_);
  messages_.push_back(std::move(message));
}

std::vector<NativeMessage> NativeBridge::take_messages() {
  std::lock_guard lock(messages_mutex_);
  // Swaps in an empty queue under the lock, so a message posted meanwhile lands either in this
  // batch or in the next.
  return std::exchange(messages_, {});
}

}  // namespace eng
