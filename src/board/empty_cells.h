// Two views of a board's empty cells for the link search: BoardCells reads the board as it
// is asked, EmptyRuns counts every run once. Both answer the same two questions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "src/board/board.h"

namespace board {

enum class Dir { up, down, left, right };

// The opposite direction.
constexpr Dir opposite(Dir d) {
  switch (d) {
    case Dir::up:
      return Dir::down;
    case Dir::down:
      return Dir::up;
    case Dir::left:
      return Dir::right;
    case Dir::right:
      break;
  }
  return Dir::left;
}

// The board read directly: each question scans the cells it is about. Best for one search.
class BoardCells {
 public:
  // Reads `link`, which must outlive this view.
  explicit BoardCells(const Board& link) : link_(link) {}

  // Number of empty cells in a row next to p in direction d; p itself is not looked at.
  int reach(const Pos& p, Dir d) const { return scan(p, d, -1); }
  // Whether the `count` cells next to p in direction d are empty (and on the board).
  bool clear(const Pos& p, Dir d, int count) const { return scan(p, d, count) >= count; }

 private:
  // Empty cells next to p in direction d, stopping after `limit` of them when limit >= 0.
  int scan(const Pos& p, Dir d, int limit) const;

  const Board& link_;
};

// For every cell, the number of empty cells in a row next to it in each direction, counted
// once: every question is then answered in constant time. Best for many searches on one board.
class EmptyRuns {
 public:
  // Counts the runs of `link` (all rows of the same length).
  explicit EmptyRuns(const Board& link);

  // Number of empty cells in a row next to p in direction d; p itself is not looked at.
  int reach(const Pos& p, Dir d) const {
    return runs_[static_cast<size_t>(p[0] * cols_ + p[1])][static_cast<int>(d)];
  }
  // Whether the `count` cells next to p in direction d are empty (and on the board).
  bool clear(const Pos& p, Dir d, int count) const { return reach(p, d) >= count; }

 private:
  int cols_;
  std::vector<std::array<std::uint16_t, 4>> runs_;
};

}  // namespace board
