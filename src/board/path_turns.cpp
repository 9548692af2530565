/*
 * Compares the orientation of each step with the one before it (equal columns mean vertical) and
 * keeps the cell between two that differ.
 */
#include "src/board/path_turns.h"

namespace board {

CellList getTurnInPath(const CellList& path) {
  CellList turns;
  if (path.size() <= 2) return turns;
  bool vertical = path[0][1] == path[1][1];
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    bool stepVertical = path[i][1] == path[i + 1][1];
    if (stepVertical != vertical) {
      turns.push_back(path[i]);
      vertical = stepVertical;
    }
  }
  return turns;
}

}  // namespace board
