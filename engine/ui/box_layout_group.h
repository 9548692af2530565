// BoxLayoutGroup: stacks the active children on one axis, first child at the top (vertical)
// or at the left (horizontal), with spacing between them. Optionally it sizes the children
// (control_child_*: their preferred size) and spreads free space over them (child_force_expand_*).
#pragma once

#include <vector>

#include "engine/ui/layout_group.h"

namespace eng {

class BoxLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool control_child_width = false;
  bool control_child_height = false;
  bool child_force_expand_width = false;
  bool child_force_expand_height = false;

  void arrange() override;
  Vec2 preferred_size() const override;

 protected:
  explicit BoxLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  // The size a child takes part with, before free space is spread.
  Vec2 child_size(const Node& child) const;
  // Sets the child's size across the stacking axis when the group controls it.
  void size_across(Node& child, float inner_across) const;

  bool vertical_;
  std::vector<Vec2> sizes_;  // reused by arrange()
};

}  // namespace eng
