#include "src/board/link_search.h"

#include <algorithm>
#include <cstdlib>

namespace board {
namespace {

using Kind = LinkShape::Kind;

// Whether there is an L-shaped path from A to B (checkOneTurn non-empty): through the corner
// in A's row and B's column, or else the one in B's row and A's column. Each corner must be
// empty with clear segments to both ends; the ends themselves are not looked at.
template <class Cells>
bool hasOneTurn(const Pos& A, const Pos& B, const Cells& cells) {
  const int dn = B[0] - A[0], dm = B[1] - A[1];
  if (dn == 0 || dm == 0) return false;
  const Dir towardB_h = dm > 0 ? Dir::right : Dir::left;
  const Dir towardB_v = dn > 0 ? Dir::down : Dir::up;
  // [A.n, B.m]: A's row up to and including the corner, B's column short of it.
  if (cells.clear(A, towardB_h, std::abs(dm)) &&
      cells.clear(B, opposite(towardB_v), std::abs(dn) - 1))
    return true;
  // [B.n, A.m].
  return cells.clear(A, towardB_v, std::abs(dn)) &&
         cells.clear(B, opposite(towardB_h), std::abs(dm) - 1);
}

template <class Cells>
LinkShape sameColumn(const Pos& nda, const Pos& ndb, const Cells& cells) {
  if (std::abs(nda[0] - ndb[0]) == 1) return {Kind::adjacent};
  const Pos& top = nda[0] < ndb[0] ? nda : ndb;
  const Pos& bottom = nda[0] < ndb[0] ? ndb : nda;
  const int gap = bottom[0] - top[0] - 1;
  if (cells.clear(top, Dir::down, gap)) return {Kind::straight};
  // Around through column c: its corner cells must lie in the empty runs beside both tiles
  // (which also clears the row segments), so columns beyond the shorter run cannot do. The
  // left side is tried first, nearest column first.
  const int m = nda[1];
  for (Dir side : {Dir::left, Dir::right}) {
    const int span = std::min(cells.reach(top, side), cells.reach(bottom, side));
    for (int d = 1; d <= span; ++d) {
      const int c = side == Dir::left ? m - d : m + d;
      if (cells.clear({top[0], c}, Dir::down, gap)) return {Kind::uColumn, c};
    }
  }
  return {};
}

template <class Cells>
LinkShape sameRow(const Pos& nda, const Pos& ndb, const Cells& cells) {
  if (std::abs(nda[1] - ndb[1]) == 1) return {Kind::adjacent};
  const Pos& left = nda[1] < ndb[1] ? nda : ndb;
  const Pos& right = nda[1] < ndb[1] ? ndb : nda;
  const int gap = right[1] - left[1] - 1;
  if (cells.clear(left, Dir::right, gap)) return {Kind::straight};
  // Around through row r, the rows above first, nearest first.
  const int n = nda[0];
  for (Dir side : {Dir::up, Dir::down}) {
    const int span = std::min(cells.reach(left, side), cells.reach(right, side));
    for (int d = 1; d <= span; ++d) {
      const int r = side == Dir::up ? n - d : n + d;
      if (cells.clear({r, left[1]}, Dir::right, gap)) return {Kind::uRow, r};
    }
  }
  return {};
}

// Two turns: candidates on nda's column (below before above at each distance), then on its
// row (right before left). A candidate needs a clear straight segment from nda, so only the
// empty runs beside nda hold candidates that can succeed.
template <class Cells>
LinkShape general(const Pos& nda, const Pos& ndb, const Cells& cells) {
  if (hasOneTurn(nda, ndb, cells)) return {Kind::oneTurn};
  struct Axis {
    Dir first, second;
    int dn, dm;  // step of `first`
  };
  for (Axis axis : {Axis{Dir::down, Dir::up, 1, 0}, Axis{Dir::right, Dir::left, 0, 1}}) {
    const int reachFirst = cells.reach(nda, axis.first);
    const int reachSecond = cells.reach(nda, axis.second);
    for (int d = 1; d <= std::max(reachFirst, reachSecond); ++d) {
      if (d <= reachFirst) {
        Pos cand{nda[0] + d * axis.dn, nda[1] + d * axis.dm};
        if (hasOneTurn(ndb, cand, cells)) return {Kind::twoTurns, 0, cand};
      }
      if (d <= reachSecond) {
        Pos cand{nda[0] - d * axis.dn, nda[1] - d * axis.dm};
        if (hasOneTurn(ndb, cand, cells)) return {Kind::twoTurns, 0, cand};
      }
    }
  }
  return {};
}

template <class Cells>
LinkShape search(const Pos& nda, const Pos& ndb, const Cells& cells) {
  if (nda == ndb) return {};
  if (nda[1] == ndb[1]) return sameColumn(nda, ndb, cells);
  if (nda[0] == ndb[0]) return sameRow(nda, ndb, cells);
  return general(nda, ndb, cells);
}

}  // namespace

LinkShape findLink(const Pos& nda, const Pos& ndb, const BoardCells& cells) {
  return search(nda, ndb, cells);
}

LinkShape findLink(const Pos& nda, const Pos& ndb, const EmptyRuns& cells) {
  return search(nda, ndb, cells);
}

}  // namespace board
