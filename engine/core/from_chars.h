// Numbers from text, the same on every platform: std::from_chars for whole numbers, and a
// reader of our own for float, because some C++ libraries (libc++ before 20, the one of the
// Android NDK) have no std::from_chars for floating point, and strtof follows the locale.
//
//   float v = 0;
//   auto [end, error] = eng::from_chars(text.data(), text.data() + text.size(), v);
//
// Threads: any.
#pragma once

#include <charconv>
#include <concepts>

namespace eng {

// Whole numbers: exactly std::from_chars.
template <std::integral T>
std::from_chars_result from_chars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

// Reads a finite decimal number from the start of [first, last) as std::from_chars does in
// its general format (an optional minus, digits with an optional point, an optional
// exponent; no plus, no spaces, no hexadecimal), but "inf" and "nan" do not read. The value
// is the float nearest the text's exact value, ties to even, in every locale. A number
// beyond the largest float, or one that is not zero but rounds to zero, gives
// result_out_of_range; no number gives invalid_argument with ptr == first. value is set on
// success only.
std::from_chars_result from_chars(const char* first, const char* last, float& value);

}  // namespace eng
