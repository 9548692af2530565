// AlphaGroup: multiplies the alpha of its whole subtree (nested groups multiply) and
// controls input below it: interactable false stops buttons from clicking (the pointer
// still stops there), blocks_raycasts false lets the pointer pass through the subtree.
// A group that ignores parent groups starts afresh.
#pragma once

#include "engine/core/component.h"

namespace eng {

class Node;

class AlphaGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks_raycasts = true;
  bool ignore_parent_groups = false;

  // Product of the enabled groups' alphas on the node and above it.
  static float alpha_of(const Node& node);
  // False when an enabled group on the node or above it is not interactable.
  static bool allows_interaction(const Node& node);
};

}  // namespace eng
