/*
 * Walks a node subtree parent first, so a nested group arranges within the size its parent just
 * gave it. The other functions are tools for arrange(): pick children, measure them, find the
 * padded area, place each one. Results are stored in the nodes themselves.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/node.h"
#include "engine/ui/ui_role.h"

namespace eng {
void LayoutGroup::rebuild_now() { rebuild(node()); }

void LayoutGroup::rebuild(Node* root) {
  if (!root || !root->active_self() || root->destroying()) return;
  unsigned roles = enabled_ui_roles(*root);
  // Fits before arranging because inner_rect() reads the node's current size.
  if (roles & kFitterRole) enabled_ui_component<ContentSizeFitter>(*root)->fit();
  if (roles & kLayoutGroupRole) enabled_ui_component<LayoutGroup>(*root)->arrange();
  for (auto& child : root->children()) rebuild(child.get());
}

Vec2 LayoutGroup::preferred_size_of(const Node& node) {
  // The group wins over a graphic on the same node.
  if (auto* group = enabled_ui_component<LayoutGroup>(node)) return group->preferred_size();
  if (auto* graphic = enabled_ui_component<Graphic>(node)) return graphic->preferred_size();
  return {0, 0};
}

// A 100x40 child preferring 60x20, with only its width controlled, gives 60x40.
Vec2 LayoutGroup::layout_size_of(const Node& child, bool control_width, bool control_height) {
  if (auto* fitter = enabled_ui_component<ContentSizeFitter>(child)) {
    control_width |= fitter->horizontal_fit == FitMode::PreferredSize;
    control_height |= fitter->vertical_fit == FitMode::PreferredSize;
  }
  Vec2 size = child.size();
  if (!control_width && !control_height) return size;
  Vec2 preferred = preferred_size_of(child);
  return {control_width ? preferred.x : size.x, control_height ? preferred.y : size.y};
}

// The next call on this group overwrites the returned list.
const std::vector<Node*>& LayoutGroup::layout_children() const {
  children_.clear();
  for (auto& child : node()->children())
    if (child->active_self() && !child->destroying()) children_.push_back(child.get());
  return children_;
}

Rect LayoutGroup::inner_rect() const {
  Rect r = node()->local_rect();
  // Not clamped: padding wider than the rectangle gives a negative size.
  return {r.x + padding.left, r.y + padding.bottom, r.w - padding.left - padding.right,
          r.h - padding.top - padding.bottom};
}

Vec2 LayoutGroup::alignment_fraction(Alignment alignment) {
  static_assert(static_cast<int>(Alignment::MiddleLeft) == 3 &&
                static_cast<int>(Alignment::LowerRight) == 8);
  // LowerCenter is 7: column 1, row 2, giving {0.5, 1}.
  int index = static_cast<int>(alignment);  // rows of three: upper, middle, lower
  return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::place(Node& child, Rect r) {
  Vec2 size{r.w, r.h};
  if (child.size() != size) child.set_size(size);
  // The position is the pivot's: x 10, width 40, pivot 0.5 gives 30.
  Vec2 pivot = child.rect().pivot;
  child.set_local_position({r.x + pivot.x * r.w, r.y + pivot.y * r.h});
}

}  // namespace eng
