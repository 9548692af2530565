/*
 * Answers a graphic's preferred size with its node's current size.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"

namespace eng {

Vec2 Graphic::preferred_size() const { return node()->size(); }

}  // namespace eng
