/*
 * Stacks children along one axis, with vertical_ choosing which component of a size counts as
 * along, so both directions share the code. arrange() first settles all sizes and their total,
 * then hands out the free space and places each child. preferred_size() adds up the same child
 * sizes without moving anything.
 */
#include "engine/ui/box_layout_group.h"

#include <algorithm>

#include "engine/core/node.h"

namespace eng {
namespace {

// Components of a size along and across the stacking axis.
float along(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
float across(Vec2 v, bool vertical) { return vertical ? v.x : v.y; }
void set_along(Vec2& v, bool vertical, float value) { (vertical ? v.y : v.x) = value; }
void set_across(Vec2& v, bool vertical, float value) { (vertical ? v.x : v.y) = value; }

}  // namespace

Vec2 BoxLayoutGroup::child_size(const Node& child) const {
  return layout_size_of(child, control_child_width, control_child_height);
}

void BoxLayoutGroup::size_across(Node& child, float inner_across) const {
  bool control = vertical_ ? control_child_width : control_child_height;
  if (!control) return;
  bool expand = vertical_ ? child_force_expand_width : child_force_expand_height;
  Vec2 size = child.size();
  // Expanding across gives a child the full inner extent, not a share of it, because the children
  // do not compete on this axis.
  set_across(size, vertical_, expand ? inner_across : across(preferred_size_of(child), vertical_));
  if (size != child.size()) child.set_size(size);
}

void BoxLayoutGroup::arrange() {
  const auto& kids = layout_children();
  if (kids.empty()) return;
  Rect inner = inner_rect();
  Vec2 inner_size{inner.w, inner.h};
  Vec2 fraction = alignment_fraction(child_alignment);  // x from the left, y from the top
  bool control = vertical_ ? control_child_height : control_child_width;
  bool expand = vertical_ ? child_force_expand_height : child_force_expand_width;
  bool control_across = vertical_ ? control_child_width : control_child_height;

  // Across first: a wrapped text's preferred height depends on its width.
  sizes_.clear();
  float total = spacing * static_cast<float>(kids.size() - 1);
  for (Node* kid : kids) {
    size_across(*kid, across(inner_size, vertical_));
    Vec2 size = child_size(*kid);
    // Uses the size that size_across() has just set, which may be the full inner extent instead of
    // the preferred one.
    if (control_across) set_across(size, vertical_, across(kid->size(), vertical_));
    sizes_.push_back(size);
    total += along(size, vertical_);
  }

  // Negative when the children overflow: they are not shrunk, and the alignment decides which side
  // sticks out.
  float free = along(inner_size, vertical_) - total;
  // Inner height 300 with children of 100 and 50 and spacing 10 leaves 140 free: each gets 70, so
  // the cells are 170 and 120.
  float extra = expand && free > 0 ? free / static_cast<float>(kids.size()) : 0;
  float cursor = extra > 0 ? 0 : free * along(fraction, vertical_);  // from the top (left)
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 size = sizes_[i];
    float cell = along(size, vertical_) + extra;
    if (control) set_along(size, vertical_, cell);
    // The term after cursor is nonzero only when a cell got extra space but its child keeps its
    // own size.
    float offset_along = cursor + (cell - along(size, vertical_)) * along(fraction, vertical_);
    float offset_across =
        (across(inner_size, vertical_) - across(size, vertical_)) * across(fraction, vertical_);
    // Offsets count down from the top while y grows upward, so the lower edge is the top minus the
    // offset and the height.
    Rect r = vertical_ ? Rect{inner.x + offset_across, inner.y + inner.h - offset_along - size.y,
                              size.x, size.y}
                       : Rect{inner.x + offset_along, inner.y + inner.h - offset_across - size.y,
                              size.x, size.y};
    place(*kids[i], r);
    cursor += cell + spacing;
  }
}

Vec2 BoxLayoutGroup::preferred_size() const {
  const auto& kids = layout_children();
  float sum = kids.empty() ? 0 : spacing * static_cast<float>(kids.size() - 1);
  float widest = 0;
  for (Node* kid : kids) {
    Vec2 size = child_size(*kid);
    sum += along(size, vertical_);
    widest = std::max(widest, across(size, vertical_));
  }
  Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  Vec2 out;
  set_along(out, vertical_, sum + along(pad, vertical_));
  set_across(out, vertical_, widest + across(pad, vertical_));
  return out;
}

}  // namespace eng
