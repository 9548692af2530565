// Mask: clips what its subtree draws to its node's rectangle (the axis-aligned bounds of it
// on the canvas), and the pointer hits nothing below it outside that rectangle.
#pragma once

#include "engine/core/component.h"

namespace eng {

class Mask : public Component {};

}  // namespace eng
