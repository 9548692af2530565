// Stored counts are 32-bit: sums are taken wider and saturated at the type's ends rather
// than wrapped. Moments are 64-bit seconds, saturated the same way.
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

// a + b, or the nearest end of the 64-bit range.
constexpr std::int64_t add64(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

// a - b, or the nearest end of the 64-bit range.
constexpr std::int64_t sub64(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

}  // namespace saturating
