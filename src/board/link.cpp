/*
 * Applies the board rules: counting tiles, finding and ordering the path between two tiles, and
 * shuffling. For a path, findLink first decides which shape joins the tiles, linkCheck then lists
 * that shape's cells using checkLine and checkOneTurn, and sortPath puts the unordered list into
 * walking order. The functions keep no state, so the board passed in is all they depend on.
 */
#include "src/board/link.h"

#include <algorithm>
#include <cstdlib>

#include "src/board/link_search.h"

namespace {

void append(CellList& to, const CellList& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

int G1_Tavoro_Link::getResidue(const Board& link) {
  int residue = 0;
  for (const auto& row : link) {
    for (const linkData& cell : row) residue += cell.valid ? 1 : 0;
  }
  return residue;
}

bool G1_Tavoro_Link::checkOver(const Board& link) { return getResidue(link) == 0; }

// A position is not its own neighbour, since the distance must be exactly 1; sortPath relies on
// this when it compares a cell with the whole list.
bool G1_Tavoro_Link::checkAdjoin(const Pos& A, const Pos& B) {
  return (A[0] == B[0] && std::abs(A[1] - B[1]) == 1) ||
         (A[1] == B[1] && std::abs(A[0] - B[0]) == 1);
}

// An empty list means nothing lies between the ends, while nullopt means a tile is in the way, so
// callers must test the optional and not the list. The ends are not inspected: for columns 2 and 5
// only 3 and 4 are read.
std::optional<CellList> G1_Tavoro_Link::checkLine(int An, int Am, int Bn, int Bm,
                                                  const Board& link) {
  if (checkAdjoin({An, Am}, {Bn, Bm})) return CellList{};
  CellList cells;
  if (An == Bn) {
    for (int c = std::min(Am, Bm) + 1; c <= std::max(Am, Bm) - 1; ++c) {
      if (link[An][c].valid) return std::nullopt;
      cells.push_back({An, c});
    }
  } else if (Am == Bm) {
    for (int r = std::min(An, Bn) + 1; r <= std::max(An, Bn) - 1; ++r) {
      if (link[r][Am].valid) return std::nullopt;
      cells.push_back({r, Am});
    }
  }
  return cells;
}

CellList G1_Tavoro_Link::checkOneTurn(int An, int Am, int Bn, int Bm, const Board& link) {
  if (An == Bn || Am == Bm) return {};
  for (const Pos& corner : {Pos{An, Bm}, Pos{Bn, Am}}) {
    // checkLine skips its end cells, so the corner needs its own test.
    if (link[corner[0]][corner[1]].valid) continue;
    auto fromA = checkLine(An, Am, corner[0], corner[1], link);
    auto fromB = checkLine(Bn, Bm, corner[0], corner[1], link);
    if (fromA && fromB) {
      CellList cells = *fromA;
      append(cells, *fromB);
      cells.push_back(corner);
      return cells;
    }
  }
  return {};
}

CellList G1_Tavoro_Link::linkCheck(const Pos& nda, const Pos& ndb, const Board& link) {
  // Find the step of the rule that links the tiles first, then list that path's cells.
  using Kind = board::LinkShape::Kind;
  // The shape found here guarantees that the segments it uses are clear, which is why the
  // checkLine results below are dereferenced without a test. That holds only while both steps see
  // the same unchanged board.
  const board::LinkShape shape = board::findLink(nda, ndb, board::BoardCells(link));
  CellList cells;
  switch (shape.kind) {
    case Kind::none:
      break;
    case Kind::adjacent:
      cells = {nda, ndb};
      break;
    case Kind::straight:
      cells = *checkLine(nda[0], nda[1], ndb[0], ndb[1], link);
      cells.push_back(nda);
      cells.push_back(ndb);
      break;
    case Kind::uColumn: {
      // The column cells, top to bottom, then the top tile's row segment, the bottom one's.
      const Pos& top = nda[0] < ndb[0] ? nda : ndb;
      const Pos& bottom = nda[0] < ndb[0] ? ndb : nda;
      const int c = shape.line;
      // Covers both corners, so the row segments add only cells strictly between corner and tile.
      // For tiles [1, 3] and [4, 3] with column 1, this gives rows 1 to 4 of column 1, then come
      // [1, 2], [4, 2] and the two tiles: 8 cells.
      for (int r = top[0]; r <= bottom[0]; ++r) cells.push_back({r, c});
      append(cells, *checkLine(top[0], top[1], top[0], c, link));
      append(cells, *checkLine(bottom[0], bottom[1], bottom[0], c, link));
      cells.push_back(top);
      cells.push_back(bottom);
      break;
    }
    case Kind::uRow: {
      // The row cells, left to right, then the left tile's column segment, the right one's.
      const Pos& left = nda[1] < ndb[1] ? nda : ndb;
      const Pos& right = nda[1] < ndb[1] ? ndb : nda;
      const int r = shape.line;
      for (int c = left[1]; c <= right[1]; ++c) cells.push_back({r, c});
      append(cells, *checkLine(left[0], left[1], r, left[1], link));
      append(cells, *checkLine(right[0], right[1], r, right[1], link));
      cells.push_back(left);
      cells.push_back(right);
      break;
    }
    case Kind::oneTurn:
      cells = checkOneTurn(nda[0], nda[1], ndb[0], ndb[1], link);
      cells.push_back(nda);
      cells.push_back(ndb);
      break;
    case Kind::twoTurns: {
      // nda's straight segment, the one-turn path from ndb, then nda, the candidate, ndb.
      const Pos& cand = shape.candidate;
      // Neither helper returns its end cells, so the candidate, where the two parts meet, is added
      // by hand below, once.
      cells = *checkLine(nda[0], nda[1], cand[0], cand[1], link);
      append(cells, checkOneTurn(ndb[0], ndb[1], cand[0], cand[1], link));
      cells.push_back(nda);
      cells.push_back(cand);
      cells.push_back(ndb);
      break;
    }
  }
  return cells;
}

CellList G1_Tavoro_Link::sortPath(CellList arr) {
  // An adjacent pair comes back in the order given, without the smaller row being put first.
  if (arr.size() <= 2) return arr;
  auto neighbours = [&](const Pos& p) {
    int count = 0;
    for (const Pos& q : arr) count += checkAdjoin(p, q) ? 1 : 0;
    return count;
  };
  CellList ends;
  for (const Pos& p : arr) {
    if (neighbours(p) == 1) ends.push_back(p);
  }
  // A linkCheck path always has two ends; anything else starts at its first end or cell.
  Pos start = ends.empty() ? arr.front() : ends.front();
  // When both ends share a row the comparison fails and the end listed second is the start.
  if (ends.size() >= 2) start = ends[0][0] < ends[1][0] ? ends[0] : ends[1];

  CellList path;
  path.reserve(arr.size());
  arr.erase(std::find(arr.begin(), arr.end(), start));
  path.push_back(start);
  while (arr.size() > 1) {
    auto next = std::find_if(arr.begin(), arr.end(),
                             [&](const Pos& p) { return checkAdjoin(path.back(), p); });
    if (next == arr.end()) break;
    path.push_back(*next);
    arr.erase(next);
  }
  // Adds the last cell, which the loop leaves over. If the walk broke off at a gap, all remaining
  // cells are added too, so none are lost.
  append(path, arr);
  return path;
}

Board& G1_Tavoro_Link::linkUpset(Board& link, const Draw& draw) {
  if (getResidue(link) < 3) return link;
  const int rows = static_cast<int>(link.size());
  // Row pass: swap each tile with the first later tile of its row whose draw succeeds.
  for (int i = 0; i < rows; ++i) {
    auto& row = link[i];
    const int cols = static_cast<int>(row.size());
    for (int c = 0; c < cols; ++c) {
      if (!row[c].valid) continue;
      for (int k = c + 1; k < cols; ++k) {
        // draw is called only for occupied cells, so the order of these tests decides how a
        // repeatable source of numbers is used up. With tiles A B C and draws 0.2, 0.9, A passes
        // over B and swaps with C, giving C B A. If no draw succeeds the tile stays.
        if (row[k].valid && draw() > 0.5f) {
          std::swap(row[c], row[k]);
          break;
        }
      }
    }
  }
  // Column pass: the same down each column.
  const int cols = rows > 0 ? static_cast<int>(link[0].size()) : 0;
  // Works on the result of the row pass, so a tile can change both row and column. Both passes
  // swap whole cells, and only occupied ones, so id and code travel together and the pattern of
  // empty cells stays as it was.
  for (int c = 0; c < cols; ++c) {
    for (int i = 0; i < rows; ++i) {
      if (!link[i][c].valid) continue;
      for (int k = i + 1; k < rows; ++k) {
        if (link[k][c].valid && draw() > 0.5f) {
          std::swap(link[i][c], link[k][c]);
          break;
        }
      }
    }
  }
  return link;
}
