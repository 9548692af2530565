// TweenId: the tag of a tween, a number (often an object's instance id) or a text
// ("hitLinkAnima"), so that every tween of one tag can be killed together.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace eng {

class TweenId {
 public:
  // No tag: kill by id never matches it.
  TweenId() = default;
  TweenId(int number) : value_(number) {}
  TweenId(std::string_view text) : value_(std::string(text)) {}
  TweenId(const char* text) : value_(std::string(text)) {}
  TweenId(std::string text) : value_(std::move(text)) {}

  // True for the missing tag.
  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, int, std::string> value_;
};

}  // namespace eng
