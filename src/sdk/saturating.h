// Stored counts and moments are 32-bit: sums are taken wider and saturated at the type's
// ends rather than wrapped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace saturating {

// value, or the nearest end of the 32-bit range.
constexpr std::int32_t to_int32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// a + b, or the nearest end of the 32-bit range.
constexpr std::int32_t add(std::int32_t a, std::int32_t b) { return to_int32(std::int64_t{a} + b); }

// a * b, or the nearest end of the 32-bit range.
constexpr std::int32_t mul(std::int32_t a, std::int32_t b) { return to_int32(std::int64_t{a} * b); }

}  // namespace saturating
