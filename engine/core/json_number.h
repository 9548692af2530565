// Numbers of JSON values as C++ numbers without an undefined or wrapping conversion: a value
// outside the type's range, not finite, or (for a whole number) with a fraction does not
// read. The JSON library's own get<int>() of 1e30 is undefined; these answer false.
//
//   int count = 0;
//   if (!eng::json_number::whole(j, count)) ctx.error("expected a whole number");
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace eng::json_number {

// Sets out and returns true when j is a whole number within Int's range; a float counts
// when it has no fraction (3.0). Otherwise out is unchanged.
template <class Int, class J>
bool whole(const J& j, Int& out) {
  static_assert(std::is_signed_v<Int>, "the range check takes a signed type");
  if (j.is_number_unsigned()) {
    auto v = j.template get<std::uint64_t>();
    if (!std::in_range<Int>(v)) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.template get<std::int64_t>();
    if (!std::in_range<Int>(v)) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (j.is_number_float()) {
    double v = j.template get<double>();
    // The ends are -2^k and 2^k - 1: as doubles, -2^k and 2^k are exact where the largest
    // value itself may not be (2^63 - 1 rounds up).
    constexpr double kLow = static_cast<double>(std::numeric_limits<Int>::min());
    if (!std::isfinite(v) || v != std::trunc(v) || v < kLow || v >= -kLow) return false;
    out = static_cast<Int>(v);
    return true;
  }
  return false;
}

// Sets out and returns true when j is a finite number that Float can hold. Otherwise out
// is unchanged.
template <class Float, class J>
bool finite(const J& j, Float& out) {
  if (!j.is_number()) return false;
  double v = j.template get<double>();
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<Float>::max()) return false;
  out = static_cast<Float>(v);
  return true;
}

}  // namespace eng::json_number
