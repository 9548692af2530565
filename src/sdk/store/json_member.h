// Reading members of JSON texts that come from outside or from storage (native results,
// online rules, stored records, tables): a value of the wrong kind or out of range reads as
// unusable, never as a wrapped number or an undefined float-to-int conversion.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json_number.h"
#include "engine/core/log.h"

namespace json_member {

// Each read_value sets out from j and returns true when j holds a T; otherwise out is
// unchanged and the result is false. Containers read their elements through these too.
template <class J>
bool read_value(const J& j, J& out);
template <class J, class T>
bool read_value(const J& j, std::vector<T>& out);
template <class J, class T, std::size_t N>
bool read_value(const J& j, std::array<T, N>& out);
template <class J, class T, class Less>
bool read_value(const J& j, std::map<std::string, T, Less>& out);
template <class J, class T>
requires std::is_class_v<T>
bool read_value(const J& j, T& out);

template <class J>
bool read_value(const J& j, std::int32_t& out) {
  return eng::json_number::whole(j, out);
}

template <class J>
bool read_value(const J& j, std::int64_t& out) {
  return eng::json_number::whole(j, out);
}

template <class J>
bool read_value(const J& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.template get<bool>();
  return true;
}

template <class J>
bool read_value(const J& j, float& out) {
  return eng::json_number::finite(j, out);
}

template <class J>
bool read_value(const J& j, double& out) {
  return eng::json_number::finite(j, out);
}

template <class J>
bool read_value(const J& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.template get<std::string>();
  return true;
}

// Any value, as it is.
template <class J>
bool read_value(const J& j, J& out) {
  out = j;
  return true;
}

template <class J, class T>
bool read_value(const J& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> items(j.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!read_value(j[i], items[i])) return false;
  out = std::move(items);
  return true;
}

// Exactly N elements.
template <class J, class T, std::size_t N>
bool read_value(const J& j, std::array<T, N>& out) {
  if (!j.is_array() || j.size() != N) return false;
  std::array<T, N> items{};
  for (std::size_t i = 0; i < N; ++i)
    if (!read_value(j[i], items[i])) return false;
  out = std::move(items);
  return true;
}

template <class J, class T, class Less>
bool read_value(const J& j, std::map<std::string, T, Less>& out) {
  if (!j.is_object()) return false;
  std::map<std::string, T, Less> items;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!read_value(it.value(), items[it.key()])) return false;
  out = std::move(items);
  return true;
}

// Any other type reads through its own from_json, which reads its members with read().
template <class J, class T>
requires std::is_class_v<T>
bool read_value(const J& j, T& out) {
  if (!j.is_object()) return false;
  T value;
  from_json(j, value);
  out = std::move(value);
  return true;
}

// Reads the member name into field when it is there; false when it is there but does not
// read (field is then unchanged).
template <class J, class T>
bool read(const J& j, std::string_view name, T& field) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  T value{field};
  if (!read_value(*it, value)) return false;
  field = std::move(value);
  return true;
}

// A text for a log line, printable and cut short after 80 bytes.
inline std::string cut(std::string_view text) { return eng::log::excerpt(text, 80); }

// The JSON text of a value for a log line, cut short as above.
template <class J>
std::string excerpt(const J& j) {
  return cut(j.dump(-1, ' ', false, J::error_handler_t::replace));
}

// As read, and a member that does not read is logged under what and keeps field's value.
template <class J, class T>
void read_or_keep(const J& j, std::string_view name, T& field, std::string_view what) {
  if (read(j, name, field)) return;
  eng::log::warn(what, ": \"", name, "\" holds ", excerpt(*j.find(name)),
                 ", which does not read; the default is kept");
}

// The int reader of the records that existed before the generic one.
template <class J>
bool read_int(const J& j, std::string_view name, std::int32_t& field) {
  return read(j, name, field);
}

}  // namespace json_member
