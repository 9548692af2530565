#include "engine/ui/alpha_group.h"

#include "engine/core/node.h"
#include "engine/ui/ui_role.h"

namespace eng {
namespace {

// Calls fn on each enabled group from the node upwards, until one ignores its parents
// or fn answers false.
template <class Fn>
void for_each_group(const Node& node, Fn fn) {
  for (const Node* n = &node; n; n = n->parent()) {
    auto* g = enabled_ui_component<AlphaGroup>(*n);
    if (!g) continue;
    if (!fn(*g) || g->ignore_parent_groups) return;
  }
}

}  // namespace

float AlphaGroup::alpha_of(const Node& node) {
  float alpha = 1;
  for_each_group(node, [&](const AlphaGroup& g) {
    alpha *= g.alpha;
    return true;
  });
  return alpha;
}

bool AlphaGroup::allows_interaction(const Node& node) {
  bool allowed = true;
  for_each_group(node, [&](const AlphaGroup& g) { return allowed = g.interactable; });
  return allowed;
}

}  // namespace eng
