// Test helpers: boards drawn as text, and an independent brute-force link search.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "src/board/board.h"

namespace board_test {

// A board whose tile area is drawn row by row: '.' is an empty (removed) cell, a letter is a
// tile of code 1 for 'A', 2 for 'B', ... The border ring is added around it; ids are those
// of board::make_board.
inline Board board_from(const std::vector<std::string>& picture) {
  const int yNum = static_cast<int>(picture.size());
  const int xNum = yNum > 0 ? static_cast<int>(picture[0].size()) : 0;
  Board link = board::make_board(xNum, yNum);
  for (int y = 0; y < yNum; ++y) {
    for (int x = 0; x < xNum; ++x) {
      linkData& cell = link[y + 1][x + 1];
      char ch = picture[y][x];
      if (ch == '.') {
        cell.valid = false;
        cell.code = -1;
      } else {
        cell.code = ch - 'A' + 1;
      }
    }
  }
  return link;
}

// Whether a path of at most two turns joins tiles a and b through empty cells of the board:
// breadth-first over (cell, direction, turns so far), without going back on itself.
inline bool brute_force_link(const Board& link, Pos a, Pos b) {
  if (a == b) return false;
  const int rows = static_cast<int>(link.size());
  const int cols = static_cast<int>(link[0].size());
  constexpr int dn[4] = {-1, 0, 1, 0};
  constexpr int dm[4] = {0, 1, 0, -1};
  struct State {
    int n, m, dir, turns;
  };
  std::vector<char> seen(static_cast<size_t>(rows * cols * 4 * 3), 0);
  auto index = [&](const State& s) { return ((s.n * cols + s.m) * 4 + s.dir) * 3 + s.turns; };
  std::deque<State> queue;
  // Steps from (n, m) in direction dir with the given turn count; true when b is reached.
  auto step = [&](int n, int m, int dir, int turns) {
    int nn = n + dn[dir], mm = m + dm[dir];
    if (nn < 0 || nn >= rows || mm < 0 || mm >= cols) return false;
    if (Pos{nn, mm} == b) return true;
    if (link[nn][mm].valid) return false;
    State next{nn, mm, dir, turns};
    if (!seen[index(next)]) {
      seen[index(next)] = 1;
      queue.push_back(next);
    }
    return false;
  };
  for (int dir = 0; dir < 4; ++dir) {
    if (step(a[0], a[1], dir, 0)) return true;
  }
  while (!queue.empty()) {
    State s = queue.front();
    queue.pop_front();
    for (int dir = 0; dir < 4; ++dir) {
      if (dir == (s.dir + 2) % 4) continue;
      int turns = s.turns + (dir == s.dir ? 0 : 1);
      if (turns > 2) continue;
      if (step(s.n, s.m, dir, turns)) return true;
    }
  }
  return false;
}

}  // namespace board_test
