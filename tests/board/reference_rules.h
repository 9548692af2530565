// The link rule written out plainly, step by step and candidate by candidate, over the
// segment tests of G1_Tavoro_Link (which have their own tests). The board code decides the
// path with a faster search; the path it returns must be exactly this one, cell for cell.
#pragma once

#include <cstdlib>

#include "src/board/link.h"

namespace ref {

inline void append(CellList& to, const CellList& from) {
  to.insert(to.end(), from.begin(), from.end());
}

inline CellList linkCheck(const Pos& nda, const Pos& ndb, const Board& link) {
  using L = G1_Tavoro_Link;
  if (nda == ndb) return {};
  const int rows = static_cast<int>(link.size());

  if (nda[1] == ndb[1]) {
    if (std::abs(nda[0] - ndb[0]) == 1) return {nda, ndb};
    if (auto line = L::checkLine(nda[0], nda[1], ndb[0], ndb[1], link)) {
      CellList cells = *line;
      cells.push_back(nda);
      cells.push_back(ndb);
      return cells;
    }
    // U-shaped path through another column, the nearest on the left first.
    const Pos& top = nda[0] < ndb[0] ? nda : ndb;
    const Pos& bottom = nda[0] < ndb[0] ? ndb : nda;
    const int m = nda[1];
    const int cols = static_cast<int>(link[top[0]].size());
    auto tryColumn = [&](int c) -> CellList {
      for (int r = top[0]; r <= bottom[0]; ++r) {
        if (link[r][c].valid) return {};
      }
      auto fromTop = L::checkLine(top[0], top[1], top[0], c, link);
      auto fromBottom = L::checkLine(bottom[0], bottom[1], bottom[0], c, link);
      if (!fromTop || !fromBottom) return {};
      CellList cells;
      for (int r = top[0]; r <= bottom[0]; ++r) cells.push_back({r, c});
      append(cells, *fromTop);
      append(cells, *fromBottom);
      cells.push_back(top);
      cells.push_back(bottom);
      return cells;
    };
    for (int c = m - 1; c >= 0; --c) {
      if (CellList cells = tryColumn(c); !cells.empty()) return cells;
    }
    for (int c = m + 1; c < cols; ++c) {
      if (CellList cells = tryColumn(c); !cells.empty()) return cells;
    }
    return {};
  }

  if (nda[0] == ndb[0]) {
    if (std::abs(nda[1] - ndb[1]) == 1) return {nda, ndb};
    if (auto line = L::checkLine(nda[0], nda[1], ndb[0], ndb[1], link)) {
      CellList cells = *line;
      cells.push_back(nda);
      cells.push_back(ndb);
      return cells;
    }
    // U-shaped path through another row, the nearest above first.
    const Pos& left = nda[1] < ndb[1] ? nda : ndb;
    const Pos& right = nda[1] < ndb[1] ? ndb : nda;
    const int n = nda[0];
    auto tryRow = [&](int r) -> CellList {
      for (int c = left[1]; c <= right[1]; ++c) {
        if (link[r][c].valid) return {};
      }
      auto fromLeft = L::checkLine(left[0], left[1], r, left[1], link);
      auto fromRight = L::checkLine(right[0], right[1], r, right[1], link);
      if (!fromLeft || !fromRight) return {};
      CellList cells;
      for (int c = left[1]; c <= right[1]; ++c) cells.push_back({r, c});
      append(cells, *fromLeft);
      append(cells, *fromRight);
      cells.push_back(left);
      cells.push_back(right);
      return cells;
    };
    for (int r = n - 1; r >= 0; --r) {
      if (CellList cells = tryRow(r); !cells.empty()) return cells;
    }
    for (int r = n + 1; r < rows; ++r) {
      if (CellList cells = tryRow(r); !cells.empty()) return cells;
    }
    return {};
  }

  if (CellList cells = L::checkOneTurn(nda[0], nda[1], ndb[0], ndb[1], link); !cells.empty()) {
    cells.push_back(nda);
    cells.push_back(ndb);
    return cells;
  }
  // Two turns: a straight step from nda to a candidate, then one turn to ndb.
  auto tryCandidate = [&](const Pos& cand) -> CellList {
    if (link[cand[0]][cand[1]].valid) return {};
    auto line = L::checkLine(nda[0], nda[1], cand[0], cand[1], link);
    if (!line) return {};
    CellList turn = L::checkOneTurn(ndb[0], ndb[1], cand[0], cand[1], link);
    if (turn.empty()) return {};
    CellList cells = *line;
    append(cells, turn);
    cells.push_back(nda);
    cells.push_back(cand);
    cells.push_back(ndb);
    return cells;
  };
  for (int d = 1; d <= rows - 1; ++d) {
    for (int r : {nda[0] + d, nda[0] - d}) {
      if (r < 0 || r >= rows) continue;
      if (CellList cells = tryCandidate({r, nda[1]}); !cells.empty()) return cells;
    }
  }
  const int cols = static_cast<int>(link[nda[0]].size());
  for (int d = 1; d <= cols - 1; ++d) {
    for (int c : {nda[1] + d, nda[1] - d}) {
      if (c < 0 || c >= cols) continue;
      if (CellList cells = tryCandidate({nda[0], c}); !cells.empty()) return cells;
    }
  }
  return {};
}

}  // namespace ref
