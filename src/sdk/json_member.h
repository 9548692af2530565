// Reading members of JSON texts that come from outside (native results, online rules): a
// member of the wrong kind or out of range reads as unusable, never as a wrapped number.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

namespace json_member {

// Reads the int member name into field when it is there; false when it is there but is not
// a 32-bit integer (field is then unchanged).
inline bool read_int(const nlohmann::json& j, std::string_view name, std::int32_t& field) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) return false;
  bool fits = it->is_number_unsigned() ? std::in_range<std::int32_t>(it->get<std::uint64_t>())
                                       : std::in_range<std::int32_t>(it->get<std::int64_t>());
  if (fits) field = it->get<std::int32_t>();
  return fits;
}

}  // namespace json_member
