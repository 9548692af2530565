// Result: the outcome of a service call that can fail, a value or an error text.
// Every service of this folder reports failures this way (Status when there is no value);
// none of them lets an exception escape. The error text is meant for the log.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace eng {

// Why a call failed, in words for the log.
struct Error {
  std::string text;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  // True when the call succeeded and value() may be read.
  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only valid when ok().
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  // The value, or the fallback when the call failed.
  T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }
  T value_or(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

  // The error text; empty when ok().
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(state_).text;
  }

 private:
  std::variant<T, Error> state_;
};

// A call without a value: success by default, or an error.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  // True when the call succeeded.
  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }

  // The error text; empty when ok().
  const std::string& error() const {
    static const std::string none;
    return error_ ? error_->text : none;
  }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace eng
