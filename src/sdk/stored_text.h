// The texts stored values are read from and written as: decimal integers, floats and
// boolean words. A parse answers nothing for a text that is not wholly of its form;
// blanks around it are allowed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stored_text {

// A decimal 32-bit integer with an optional sign ("12", "-3", " +7 ").
std::optional<std::int32_t> parse_int(std::string_view text);
// A finite decimal float ("1.5", "-2", "3e2").
std::optional<float> parse_float(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> parse_bool_word(std::string_view text);
// The shortest decimal text that reads back as the same float ("1", "0.1", "1e+20").
std::string format_float(float value);

}  // namespace stored_text
