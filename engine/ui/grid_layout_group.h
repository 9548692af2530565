// GridLayoutGroup: puts the active children in cells of one size, row by row from the
// upper-left corner, and sizes each child to its cell. The block of cells sits inside the
// padded rectangle by child_alignment.
#pragma once

#include "engine/ui/layout_group.h"

namespace eng {

enum class GridConstraint {
  Flexible,          // as many columns as fit the width
  FixedColumnCount,  // constraint_count columns
  FixedRowCount,     // constraint_count rows
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cell_size{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraint_count = 2;

  void arrange() override;
  Vec2 preferred_size() const override;

  // Columns used for this many children (at least 1).
  int column_count(int children) const;
};

}  // namespace eng
