// Raycast: which node the pointer hits. The hit is the top-most raycast target (an enabled
// Graphic with raycast_target) whose rectangle holds the point, in drawing order: canvases
// by sort order, then depth first with later siblings on top. Inactive nodes, subtrees
// under an alpha group that does not block raycasts, and points outside a Mask's
// rectangle (for the mask's subtree) are skipped.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

class Node;
class World;

// The node hit at a canvas point, or nullptr.
Node* raycast(const World& world, Vec2 canvas_pos);
// Every node hit at a canvas point, the top-most first, into out (cleared first).
void raycast_all(const World& world, Vec2 canvas_pos, std::vector<Node*>& out);

}  // namespace eng
