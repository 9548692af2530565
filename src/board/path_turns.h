// The turn cells of an ordered path, which the path drawing needs.
#pragma once

#include "src/board/board.h"

namespace board {

// The cells of `path` (in path order) where its direction changes: 0, 1 or 2 cells.
CellList getTurnInPath(const CellList& path);

}  // namespace board
