// A literal transcription of the link search, the path order, the shuffle and the pair search,
// kept simple on purpose: the board code may be optimised, and its results must stay exactly
// these, cell for cell and in the same order.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/random.h"
#include "src/board/board.h"

namespace ref {

inline void append(CellList& to, const CellList& from) {
  to.insert(to.end(), from.begin(), from.end());
}

inline int getResidue(const Board& link) {
  int residue = 0;
  for (const auto& row : link) {
    for (const linkData& cell : row) residue += cell.valid ? 1 : 0;
  }
  return residue;
}

inline bool checkOver(const Board& link) { return getResidue(link) == 0; }

inline bool checkAdjoin(const Pos& A, const Pos& B) {
  return (A[0] == B[0] && std::abs(A[1] - B[1]) == 1) ||
         (A[1] == B[1] && std::abs(A[0] - B[0]) == 1);
}

inline std::optional<CellList> checkLine(int An, int Am, int Bn, int Bm, const Board& link) {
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

inline CellList checkOneTurn(int An, int Am, int Bn, int Bm, const Board& link) {
  if (An == Bn || Am == Bm) return {};
  for (const Pos& corner : {Pos{An, Bm}, Pos{Bn, Am}}) {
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

inline CellList linkCheck(const Pos& nda, const Pos& ndb, const Board& link) {
  if (nda == ndb) return {};
  const int rows = static_cast<int>(link.size());

  if (nda[1] == ndb[1]) {
    if (std::abs(nda[0] - ndb[0]) == 1) return {nda, ndb};
    if (auto line = checkLine(nda[0], nda[1], ndb[0], ndb[1], link)) {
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
      auto fromTop = checkLine(top[0], top[1], top[0], c, link);
      auto fromBottom = checkLine(bottom[0], bottom[1], bottom[0], c, link);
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
    if (auto line = checkLine(nda[0], nda[1], ndb[0], ndb[1], link)) {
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
      auto fromLeft = checkLine(left[0], left[1], r, left[1], link);
      auto fromRight = checkLine(right[0], right[1], r, right[1], link);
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

  if (CellList cells = checkOneTurn(nda[0], nda[1], ndb[0], ndb[1], link); !cells.empty()) {
    cells.push_back(nda);
    cells.push_back(ndb);
    return cells;
  }
  // Two turns: a straight step from nda to a candidate, then one turn to ndb.
  auto tryCandidate = [&](const Pos& cand) -> CellList {
    if (link[cand[0]][cand[1]].valid) return {};
    auto line = checkLine(nda[0], nda[1], cand[0], cand[1], link);
    if (!line) return {};
    CellList turn = checkOneTurn(ndb[0], ndb[1], cand[0], cand[1], link);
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

inline CellList sortPath(CellList arr) {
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
  append(path, arr);
  return path;
}

inline Board& linkUpset(Board& link) {
  if (getResidue(link) < 3) return link;
  const int rows = static_cast<int>(link.size());
  // Row pass: swap each tile with the first later tile of its row whose draw succeeds.
  for (int i = 0; i < rows; ++i) {
    auto& row = link[i];
    const int cols = static_cast<int>(row.size());
    for (int c = 0; c < cols; ++c) {
      if (!row[c].valid) continue;
      for (int k = c + 1; k < cols; ++k) {
        if (row[k].valid && eng::random::value() > 0.5f) {
          std::swap(row[c], row[k]);
          break;
        }
      }
    }
  }
  // Column pass: the same down each column.
  const int cols = rows > 0 ? static_cast<int>(link[0].size()) : 0;
  for (int c = 0; c < cols; ++c) {
    for (int i = 0; i < rows; ++i) {
      if (!link[i][c].valid) continue;
      for (int k = i + 1; k < rows; ++k) {
        if (link[k][c].valid && eng::random::value() > 0.5f) {
          std::swap(link[i][c], link[k][c]);
          break;
        }
      }
    }
  }
  return link;
}

inline CellList checkHasLink(const Board& link) {
  const int rows = static_cast<int>(link.size());
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < static_cast<int>(link[i].size()); ++j) {
      if (!link[i][j].valid) continue;
      for (int k = i; k < rows; ++k) {
        for (int l = k == i ? j + 1 : 0; l < static_cast<int>(link[k].size()); ++l) {
          if (!link[k][l].valid || link[k][l].code != link[i][j].code) continue;
          if (!linkCheck({i, j}, {k, l}, link).empty()) return {{i, j}, {k, l}};
        }
      }
    }
  }
  return {};
}

}  // namespace ref
