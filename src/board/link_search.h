// The decision procedure of G1_Tavoro_Link::linkCheck without its cell lists: which step of
// the rule links two tiles, tried in the rule's order. linkCheck turns the answer into the
// path's cells; the pair search only needs to know that there is one.
#pragma once

#include "src/board/board.h"
#include "src/board/empty_cells.h"

namespace board {

// The step of the link rule that succeeded, with what it chose.
struct LinkShape {
  enum class Kind {
    none,      // no link
    adjacent,  // neighbours
    straight,  // one straight segment
    uColumn,   // same column, around through column `line`
    uRow,      // same row, around through row `line`
    oneTurn,   // one corner
    twoTurns,  // a straight step from the first tile to `candidate`, then one corner
  };
  Kind kind = Kind::none;
  int line = 0;
  Pos candidate{};

  // True when the tiles link.
  explicit operator bool() const { return kind != Kind::none; }
};

// How tile nda links to tile ndb, by the first step of the link rule that succeeds (the order
// and candidates of G1_Tavoro_Link::linkCheck). Both views of the board give the same answer.
LinkShape findLink(const Pos& nda, const Pos& ndb, const BoardCells& cells);
LinkShape findLink(const Pos& nda, const Pos& ndb, const EmptyRuns& cells);

}  // namespace board
