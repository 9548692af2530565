/*
 * Builds a numbered board inside its empty border and finds tiles on it by id.
 */
#include "src/board/board.h"

namespace board {

Board make_board(int xNum, int yNum) {
  Board link;
  link.reserve(yNum + 2);
  int nextId = 1;
  for (int n = 0; n < yNum + 2; ++n) {
    std::vector<linkData>& row = link.emplace_back();
    row.reserve(xNum + 2);
    for (int m = 0; m < xNum + 2; ++m) {
      bool border = n == 0 || n == yNum + 1 || m == 0 || m == xNum + 1;
      // Border cells keep id 0. With xNum 3 and yNum 2, row 1 holds ids 1 to 3 and row 2 holds 4
      // to 6.
      linkData& cell = row.emplace_back(!border);
      if (!border) cell.id = nextId++;
    }
  }
  return link;
}

std::optional<Pos> getIndexById(const Board& link, int id) {
  for (int n = 0; n < static_cast<int>(link.size()); ++n) {
    for (int m = 0; m < static_cast<int>(link[n].size()); ++m) {
      if (link[n][m].valid && link[n][m].id == id) return Pos{n, m};
    }
  }
  return std::nullopt;
}

}  // namespace board
