// The texts stored values are read from and written as: decimal integers, floats and
// boolean words. A parse answers nothing for a text that is not wholly of its form;
// blanks around it are allowed. A read that falls back to its default says so in the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/settings.h"

namespace stored_text {

// A decimal 32-bit integer with an optional sign ("12", "-3", " +7 ").
std::optional<std::int32_t> parse_int(std::string_view text);
// A finite decimal float ("1.5", "-2", "3e2").
std::optional<float> parse_float(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> parse_bool_word(std::string_view text);
// The shortest decimal text that reads back as the same float ("1", "0.1", "1e+20").
std::string format_float(float value);

// Logs that the value stored under key does not read as type and that fallback (the
// default, as text) stands in for it: the key and a short printable excerpt of what is
// stored, once per run for each key, type and stored value, however often it is read.
void log_fallback(std::string_view key, std::string_view type, const eng::Settings::Value& stored,
                  std::string_view fallback);

}  // namespace stored_text
