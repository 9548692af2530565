#include "src/sdk/store/stored_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/run.h"

#include "engine/core/from_chars.h"

namespace stored_text {
namespace {

std::string_view trim(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The number when from_chars reads the whole text as one.
template <class T>
std::optional<T> parse_whole(std::string_view text) {
  text = trim(text);
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  T value{};
  auto [end, error] = eng::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The fallbacks this run has logged: key, type and stored value.
struct Fields {
  std::set<std::string> logged;
};

// A stored value for a log line: a text quoted and cut short, a number as it reads.
std::string describe(const eng::Settings::Value& stored) {
  if (const auto* text = std::get_if<std::string>(&stored))
    return "the text \"" + eng::log::excerpt(*text) + "\"";
  if (const auto* number = std::get_if<std::int32_t>(&stored))
    return "the int " + std::to_string(*number);
  return "the float " + format_float(std::get<float>(stored));
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::optional<std::int32_t> parse_int(std::string_view text) {
  return parse_whole<std::int32_t>(text);
}

std::optional<float> parse_float(std::string_view text) {
  auto value = parse_whole<float>(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<bool> parse_bool_word(std::string_view text) {
  text = trim(text);
  if (equals_ignoring_case(text, "true")) return true;
  if (equals_ignoring_case(text, "false")) return false;
  return std::nullopt;
}

std::string format_float(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

void log_fallback(std::string_view key, std::string_view type, const eng::Settings::Value& stored,
                  std::string_view fallback) {
  std::string line = eng::log::concat("stored value ", key, " holds ", describe(stored),
                                      ", which does not read as ", type);
  if (!eng::RunFields<Fields>::get().logged.insert(line).second) return;
  eng::log::warn(line, "; read as ", fallback);
}

}  // namespace stored_text
