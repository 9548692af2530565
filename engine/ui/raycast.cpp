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
    if ((ui_roles(*c) & kGraphicRole) && c->enabled() &&
        static_cast<const Graphic&>(*c).raycast_target)
      return true;
  return false;
}

// Visits the targets in the subtree from the top-most down: children last to first (later
// siblings are on top), then the node itself, which lies under its children. Stops, answering
// true, as soon as visit answers true.
template <class Visit>
bool hits_in(const Node& node, const Affine& parent, Vec2 point, bool parent_blocks, Visit& visit) {
  if (!node.active_self() || node.destroying()) return false;
  Affine m = parent * Affine::trs(node.local_position(), node.rotation(), node.local_scale());
  if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing: no area to hit
  unsigned roles = enabled_ui_roles(node);
  bool blocks = parent_blocks;
  if (roles & kAlphaGroupRole) {
    auto* g = enabled_ui_component<AlphaGroup>(node);
    blocks = (parent_blocks || g->ignore_parent_groups) && g->blocks_raycasts;
  }
  bool inside = node.local_rect().contains(m.inverse().apply(point));
  if (!inside && (roles & kMaskRole)) return false;
  auto& kids = node.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (hits_in(**it, m, point, blocks, visit)) return true;
  bool hit = blocks && inside && (roles & kGraphicRole) && is_raycast_target(node);
  return hit && visit(const_cast<Node*>(&node));
}

// Visits the targets under a point on every canvas, the top-most first.
template <class Visit>
void visit_hits(const World& world, Vec2 canvas_pos, Visit visit) {
  std::vector<Canvas*> canvases;
  Canvas::collect(world, canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (hits_in(*(*it)->node(), Affine{}, canvas_pos, true, visit)) return;
}

}  // namespace

Node* raycast(const World& world, Vec2 canvas_pos) {
  Node* top = nullptr;
  visit_hits(world, canvas_pos, [&](Node* hit) {
    top = hit;
    return true;
  });
  return top;
}

void raycast_all(const World& world, Vec2 canvas_pos, std::vector<Node*>& out) {
  out.clear();
  visit_hits(world, canvas_pos, [&](Node* hit) {
    out.push_back(hit);
    return false;
  });
}

}  // namespace eng
