// G1_Tavoro_Link: the static board rules. Sections: residue and cleared board; link path
// search (adjacency, straight segment, one-turn path, full rule, path order); shuffle.
#pragma once

#include <functional>
#include <optional>

#include "src/board/board.h"

class G1_Tavoro_Link {
 public:
  // The shuffle's source of chance: each call gives a number drawn uniformly from [0, 1].
  using Draw = std::function<float()>;

  // Number of occupied cells.
  static int getResidue(const Board& link);
  // True when no cell is occupied.
  static bool checkOver(const Board& link);

  // True when A and B are orthogonal neighbours.
  static bool checkAdjoin(const Pos& A, const Pos& B);
  // The cells strictly between two aligned positions, in increasing order; none when one of
  // them is occupied. Neighbours and positions that are not aligned give an empty list.
  static std::optional<CellList> checkLine(int An, int Am, int Bn, int Bm, const Board& link);
  // The cells of an L-shaped path from A to B, corner last (A's row and B's column first);
  // empty when there is none or A and B are aligned.
  static CellList checkOneTurn(int An, int Am, int Bn, int Bm, const Board& link);
  // The cells of a path of at most two turns from tile nda to tile ndb, both included, in no
  // particular order; empty when there is none. Deterministic for an ordered pair.
  static CellList linkCheck(const Pos& nda, const Pos& ndb, const Board& link);
  // The cells of a linkCheck result in path order, from the end with the smaller row.
  static CellList sortPath(CellList arr);

  // Mixes the tiles among the occupied cells in place (fewer than 3 tiles: no change) and
  // returns the board. A tile swaps with a later one when its draw is above 0.5.
  static Board& linkUpset(Board& link, const Draw& draw);
};
