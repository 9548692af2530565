#include "engine/ui/raycast.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_role.h"

namespace eng {
namespace {

bool is_raycast_target(const Node& node) {
  for (auto& c : node.components())
    if ((ui_roles(*c) & kGraphicRole) && c->enabled() && static_cast<const Graphic&>(*c).raycast_target) return true;
  return false;
}

// Top-most target in the subtree: children last to first (later siblings are on top),
// then the node itself, which lies under its children.
Node* hit_in(const Node& node, const Affine& parent, Vec2 point, bool parent_blocks) {
  if (!node.active_self() || node.destroying()) return nullptr;
  Affine m = parent * Affine::trs(node.local_position(), node.rotation(), node.local_scale());
  if (m.a * m.d - m.b * m.c == 0) return nullptr;  // scaled to nothing: no area to hit
  unsigned roles = enabled_ui_roles(node);
  bool blocks = parent_blocks;
  if (roles & kAlphaGroupRole) {
    auto* g = enabled_ui_component<AlphaGroup>(node);
    blocks = (parent_blocks || g->ignore_parent_groups) && g->blocks_raycasts;
  }
  bool inside = node.local_rect().contains(m.inverse().apply(point));
  if (!inside && (roles & kMaskRole)) return nullptr;
  auto& kids = node.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Node* hit = hit_in(**it, m, point, blocks)) return hit;
  return blocks && inside && (roles & kGraphicRole) && is_raycast_target(node) ? const_cast<Node*>(&node) : nullptr;
}

}  // namespace

Node* raycast(const World& world, Vec2 canvas_pos) {
  std::vector<Canvas*> canvases;
  Canvas::collect(world, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Node* hit = hit_in(*(*it)->node(), Affine{}, canvas_pos, true)) return hit;
  return nullptr;
}

}  // namespace eng
