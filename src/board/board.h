// The board's shapes (position, cell list, board) and small helpers on the whole board.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "src/board/link_data.h"

// A cell address [n, m]: row n (0 = top border row), column m (0 = left border column).
using Pos = std::array<int, 2>;
// A list of positions: a path, or the unordered cells of one.
using CellList = std::vector<Pos>;
// Rows of cells, board[n][m]; yNum + 2 rows of xNum + 2 cells with an empty border ring.
using Board = std::vector<std::vector<linkData>>;

namespace board {

// A board of xNum columns by yNum rows of tiles inside an empty border ring. The tiles are
// numbered 1, 2, 3, ... in row-major order and keep linkData's code 1.
Board make_board(int xNum, int yNum);

// [n, m] of the first occupied cell, in row-major order, whose id is `id`; none when no
// occupied cell carries it.
std::optional<Pos> getIndexById(const Board& link, int id);

}  // namespace board
