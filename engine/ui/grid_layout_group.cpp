/*
 * Lays children out in equal cells. column_count() picks the columns from the constraint,
 * block_size() derives the extent of the whole block, and arrange() aligns that block and fills it
 * row by row. preferred_size() is the same block plus padding.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace eng {
namespace {

int ceil_div(int a, int b) { return (a + b - 1) / b; }

// Size of the block of cells for this many children.
Vec2 block_size(const GridLayoutGroup& g, int children) {
  // Capped at the number of children, so that two children in a five-column grid are aligned as a
  // block two cells wide.
  int columns = std::min(g.column_count(children), std::max(children, 1));
  int rows = children > 0 ? ceil_div(children, columns) : 0;
  auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
  return {span(columns, g.cell_size.x, g.spacing.x), span(rows, g.cell_size.y, g.spacing.y)};
}

}  // namespace

int GridLayoutGroup::column_count(int children) const {
  int count = std::max(1, constraint_count);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      // Rounds up so the children fit the rows: 7 children in 3 rows need 3 columns.
      return std::max(1, ceil_div(children, count));
    case GridConstraint::Flexible:
      break;
  }
  float width = inner_rect().w;
  float step = cell_size.x + spacing.x;
  // The last column has no gap after it, hence the added spacing: width 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3.
  return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step))) : 1;
}

void GridLayoutGroup::arrange() {
  const auto& kids = layout_children();
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  int columns = column_count(n);
  Rect inner = inner_rect();
  Vec2 block = block_size(*this, n);
  Vec2 fraction = alignment_fraction(child_alignment);
  float left = inner.x + (inner.w - block.x) * fraction.x;
  float top = inner.y + inner.h - (inner.h - block.y) * fraction.y;
  for (int i = 0; i < n; ++i) {
    float x = left + static_cast<float>(i % columns) * (cell_size.x + spacing.x);
    // The cell height comes off as well, because y is the cell's lower edge.
    float y = top - static_cast<float>(i / columns) * (cell_size.y + spacing.y) - cell_size.y;
    place(*kids[static_cast<size_t>(i)], {x, y, cell_size.x, cell_size.y});
  }
}

Vec2 GridLayoutGroup::preferred_size() const {
  Vec2 block = block_size(*this, static_cast<int>(layout_children().size()));
  return {block.x + padding.left + padding.right, block.y + padding.top + padding.bottom};
}

}  // namespace eng
