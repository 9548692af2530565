// Approximate text measure for backends without fonts (headless runs and tests):
// a Latin character is 0.55 of the size wide, a CJK one 1.0; lines are 1.2 sizes high.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace eng {

// Size of text at this size; wrap_width <= 0 keeps it on one line (newlines still break).
Vec2 estimate_text_size(std::string_view utf8, int size, float wrap_width);

}  // namespace eng
