// Seeded random boards of every size the game uses: whether two tiles link is checked
// against an independent brute-force search, the path chosen against the rule written out
// step by step, and the path order against what a path is.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "src/board/link.h"
#include "src/board/pair_search.h"
#include "src/board/path_turns.h"
#include "tests/board/board_fixture.h"
#include "tests/board/reference_rules.h"
#include "tests/board/seeded_draw.h"

namespace {

using board_test::brute_force_link;
using L = G1_Tavoro_Link;

// A chain of orthogonal neighbours from one end tile to the other, through distinct empty
// cells of the board, with at most two turns (and getTurnInPath finds those turns). Tiles
// in different rows with cells between them: the chain starts at the upper one.
testing::AssertionResult is_link_path(const Board& link, const CellList& path, Pos a, Pos b) {
  if (path.size() < 2) return testing::AssertionFailure() << "fewer than 2 cells";
  if (!((path.front() == a && path.back() == b) || (path.front() == b && path.back() == a)))
    return testing::AssertionFailure() << "does not run from one end tile to the other";
  // Ends in one row may come in either order, and so may a path of two cells, since sortPath
  // leaves such a short list as it is.
  if (path.size() > 2 && a[0] != b[0] && path.front()[0] > path.back()[0])
    return testing::AssertionFailure() << "starts at the lower end tile";
  std::set<Pos> seen;
  const int rows = static_cast<int>(link.size());
  for (size_t i = 0; i < path.size(); ++i) {
    const Pos& p = path[i];
    // The bounds test has to come before the occupancy test below, which indexes the board with p.
    if (p[0] < 0 || p[0] >= rows || p[1] < 0 || p[1] >= static_cast<int>(link[p[0]].size()))
      return testing::AssertionFailure() << "cell " << i << " is off the board";
    if (!seen.insert(p).second) return testing::AssertionFailure() << "cell " << i << " twice";
    if (i > 0 && !L::checkAdjoin(path[i - 1], p))
      return testing::AssertionFailure() << "cells " << i - 1 << " and " << i << " apart";
    // The two ends are exempt because they are the tiles being linked and are still occupied.
    if (i > 0 && i + 1 < path.size() && link[p[0]][p[1]].valid)
      return testing::AssertionFailure() << "cell " << i << " is occupied";
  }
  CellList turns;
  // Neighbouring cells are already known to be adjacent, so an equal column means a vertical step
  // and a different one a horizontal step. A cell is a turn when the steps into and out of it
  // differ: in [1, 1], [1, 2], [2, 2] the middle cell has before false and after true.
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    bool before = path[i - 1][1] == path[i][1];
    bool after = path[i][1] == path[i + 1][1];
    if (before != after) turns.push_back(path[i]);
  }
  if (turns.size() > 2) return testing::AssertionFailure() << turns.size() << " turns";
  if (board::getTurnInPath(path) != turns)
    return testing::AssertionFailure() << "getTurnInPath disagrees";
  return testing::AssertionSuccess();
}

// The first pair in the order of the pair search that the brute force links.
CellList brute_force_pair(const Board& link) {
  const int rows = static_cast<int>(link.size());
  const int cols = static_cast<int>(link[0].size());
  // A flat index walks the cells in reading order; with 5 columns, 7 is [1, 2]. Starting q at p +
  // 1 visits each pair once, with the earlier tile first, which is the order expected of
  // checkHasLink. The width comes from row 0, so the rows must be equally long.
  for (int p = 0; p < rows * cols; ++p) {
    const linkData& first = link[p / cols][p % cols];
    if (!first.valid) continue;
    for (int q = p + 1; q < rows * cols; ++q) {
      const linkData& second = link[q / cols][q % cols];
      if (!second.valid || second.code != first.code) continue;
      if (brute_force_link(link, {p / cols, p % cols}, {q / cols, q % cols}))
        return {{p / cols, p % cols}, {q / cols, q % cols}};
    }
  }
  return {};
}

// Each board is filled at random, then tiles are paired whatever their codes, as the brute force
// looks only at valid. Every pair goes through linkCheck and sortPath, and the whole board finally
// goes through checkHasLink.
TEST(RandomBoards, LinkCheckAgreesWithBruteForceAndTakesTheRulesPath) {
  std::mt19937 rng(20240605);
  const double fills[] = {0.05, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.0};
  const int kinds[] = {1, 2, 3, 6, 24};
  int boards = 0, linked = 0, unlinked = 0, pairsFound = 0;
  for (int xNum = 1; xNum <= 14; ++xNum) {
    for (int yNum = 1; yNum <= 14; ++yNum) {
      for (int k = 0; k < 20; ++k, ++boards) {
        // Every board gets its own generator, so the size and seed in the trace are enough to
        // rebuild a failing board without replaying the ones before it.
        const std::uint32_t seed = rng();
        SCOPED_TRACE(testing::Message() << xNum << "x" << yNum << " seed " << seed);
        std::mt19937 r(seed);
        Board link = board::make_board(xNum, yNum);
        const double fill = fills[r() % std::size(fills)];
        const int kind = kinds[r() % std::size(kinds)];
        CellList tiles;
        for (int n = 1; n <= yNum; ++n) {
          for (int m = 1; m <= xNum; ++m) {
            linkData& cell = link[n][m];
            if (std::uniform_real_distribution<double>(0, 1)(r) < fill) {
              // Codes run from 1 to kind; with kind 1 all tiles match, with 24 few do on a small
              // board.
              cell.code = 1 + static_cast<int>(r() % kind);
              tiles.push_back({n, m});
            } else {
              cell.valid = false;
              cell.code = -1;
            }
          }
        }
        // A board skipped here still counts in boards, because the loop header does the increment.
        if (tiles.size() < 2) continue;
        std::vector<std::pair<Pos, Pos>> pairs;
        // Both orders of a pair are tried, since the cells chosen can depend on which tile comes
        // first. Sixteen tiles give at most 16 * 15 = 240 ordered pairs; larger boards are sampled
        // to keep the run short.
        if (tiles.size() <= 16) {
          for (const Pos& a : tiles) {
            for (const Pos& b : tiles) {
              if (a != b) pairs.push_back({a, b});
            }
          }
        } else {
          for (int i = 0; i < 48; ++i) {
            Pos a = tiles[r() % tiles.size()], b = tiles[r() % tiles.size()];
            if (a != b) pairs.push_back({a, b});
          }
        }
        for (auto [a, b] : pairs) {
          CellList cells = L::linkCheck(a, b, link);
          // This compares the exact cells and their order; the next check only asks whether a link
          // exists, but does so by a search that shares no rule with linkCheck.
          ASSERT_EQ(cells, ref::linkCheck(a, b, link))
              << a[0] << "," << a[1] << " to " << b[0] << "," << b[1];
          ASSERT_EQ(!cells.empty(), brute_force_link(link, a, b))
              << a[0] << "," << a[1] << " to " << b[0] << "," << b[1];
          if (cells.empty()) {
            ++unlinked;
            continue;
          }
          ++linked;
          CellList path = L::sortPath(cells);
          // Sorting may only reorder. A multiset also notices a cell that was lost or repeated,
          // which a set could hide.
          ASSERT_EQ(std::multiset<Pos>(path.begin(), path.end()),
                    std::multiset<Pos>(cells.begin(), cells.end()));
          ASSERT_TRUE(is_link_path(link, path, a, b))
              << a[0] << "," << a[1] << " to " << b[0] << "," << b[1];
        }
        CellList pair = board::checkHasLink(link);
        ASSERT_EQ(pair, brute_force_pair(link));
        pairsFound += !pair.empty();
      }
    }
  }
  // These floors keep the test from passing on too few cases. The loops make 14 * 14 * 20 = 3920
  // boards.
  EXPECT_GE(boards, 3000);
  EXPECT_GT(linked, 20000);
  EXPECT_GT(unlinked, 20000);
  EXPECT_GT(pairsFound, 1000);
}

// Boards as a level makes them (pairs in reading order, then shuffled), played pair by pair
// with the pair search until cleared; dead boards are shuffled again.
TEST(PlayedBoards, PairSearchAgreesWithBruteForceUntilTheBoardIsCleared) {
  int deadBoards = 0, levels = 0;
  for (int xNum = 2; xNum <= 14; ++xNum) {
    for (int yNum = 2; yNum <= 14; ++yNum) {
      // An odd number of cells cannot be filled with pairs. Of the 169 sizes, the 36 with both
      // sides odd drop out, leaving 133.
      if ((xNum * yNum) % 2 != 0) continue;
      ++levels;
      SCOPED_TRACE(testing::Message() << xNum << "x" << yNum);
      const G1_Tavoro_Link::Draw draw = board_test::seeded_draw(xNum * 100 + yNum);
      Board link = board::make_board(xNum, yNum);
      const int kinds = std::min(24, xNum * yNum / 2);
      int i = 0;
      for (auto& row : link) {
        for (auto& cell : row) {
          // Two consecutive tiles share a code: i = 0 and 1 give 1, i = 2 and 3 give 2, and with
          // 24 kinds i = 48 starts again at 1. Only valid cells advance i, so the ring does not
          // split a pair.
          if (cell.valid) cell.code = 1 + (i++ / 2) % kinds;
        }
      }
      L::linkUpset(link, draw);
      // Reshuffles use up steps as well as removals. The largest board needs 98 removals, and the
      // cap stops a board that never clears, which then fails the checkOver test after the loop.
      for (int step = 0; step < 2000 && !L::checkOver(link); ++step) {
        CellList pair = board::checkHasLink(link);
        ASSERT_EQ(pair, brute_force_pair(link)) << "step " << step;
        if (pair.empty()) {
          ++deadBoards;
          L::linkUpset(link, draw);
          continue;
        }
        CellList path = L::sortPath(L::linkCheck(pair[0], pair[1], link));
        ASSERT_TRUE(is_link_path(link, path, pair[0], pair[1])) << "step " << step;
        // Both tiles have the same code, so a removal leaves an even number of that code on the
        // board.
        for (const Pos& p : pair) {
          link[p[0]][p[1]].valid = false;
          link[p[0]][p[1]].code = -1;
        }
      }
      EXPECT_TRUE(L::checkOver(link));
    }
  }
  EXPECT_GT(levels, 100);
  // At least one dead board must turn up, or the reshuffle branch would go untested.
  EXPECT_GT(deadBoards, 0);
}

}  // namespace
