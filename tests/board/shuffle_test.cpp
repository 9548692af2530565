// The shuffle of the tiles among the occupied cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/random.h"
#include "src/board/link.h"
#include "tests/board/board_fixture.h"

namespace {

using board_test::board_from;
using L = G1_Tavoro_Link;

bool same_cells(const Board& a, const Board& b) {
  if (a.size() != b.size()) return false;
  for (size_t n = 0; n < a.size(); ++n) {
    if (a[n].size() != b[n].size()) return false;
    for (size_t m = 0; m < a[n].size(); ++m) {
      const linkData& x = a[n][m];
      const linkData& y = b[n][m];
      if (x.id != y.id || x.code != y.code || x.valid != y.valid) return false;
    }
  }
  return true;
}

// A board of every game size with codes in reading order, a few tiles removed.
Board game_board(int xNum, int yNum, int kinds) {
  Board link = board::make_board(xNum, yNum);
  int i = 0;
  for (auto& row : link) {
    for (auto& cell : row) {
      if (cell.valid) cell.code = 1 + (i++ / 2) % kinds;
    }
  }
  return link;
}

TEST(LinkUpset, FewerThanThreeTilesAreLeftAlone) {
  for (const char* picture : {"....", "..A.", "A..A"}) {
    Board link = board_from({picture, "....", "...."});
    Board before = link;
    eng::random::seed(7);
    Board& result = L::linkUpset(link);
    EXPECT_EQ(&result, &link);
    EXPECT_TRUE(same_cells(link, before)) << picture;
  }
}

TEST(LinkUpset, KeepsCodesIdsAndOccupiedPositions) {
  eng::random::seed(1234);
  Board link = game_board(14, 12, 24);
  for (auto [n, m] : {Pos{1, 1}, Pos{5, 7}, Pos{12, 14}, Pos{6, 3}}) {
    link[n][m].valid = false;
    link[n][m].code = -1;
  }
  auto tiles = [](const Board& b) {
    std::multiset<std::pair<int, int>> idAndCode;
    std::set<Pos> occupied;
    for (int n = 0; n < static_cast<int>(b.size()); ++n) {
      for (int m = 0; m < static_cast<int>(b[n].size()); ++m) {
        if (!b[n][m].valid) continue;
        idAndCode.insert({b[n][m].id, b[n][m].code});
        occupied.insert({n, m});
      }
    }
    return std::pair{idAndCode, occupied};
  };
  const auto before = tiles(link);
  const Board original = link;
  int moved = 0;
  for (int round = 0; round < 50; ++round) {
    L::linkUpset(link);
    EXPECT_EQ(tiles(link), before);
    // Empty cells (the ring and the removed tiles) never move.
    for (size_t n = 0; n < link.size(); ++n) {
      for (size_t m = 0; m < link[n].size(); ++m) {
        if (original[n][m].valid) continue;
        EXPECT_FALSE(link[n][m].valid);
        EXPECT_EQ(link[n][m].id, original[n][m].id);
        EXPECT_EQ(link[n][m].code, original[n][m].code);
      }
    }
  }
  for (size_t n = 0; n < link.size(); ++n) {
    for (size_t m = 0; m < link[n].size(); ++m) moved += link[n][m].id != original[n][m].id;
  }
  EXPECT_GT(moved, 100);  // 164 tiles; nearly every one has moved after 50 shuffles
}

TEST(LinkUpset, TheSameSeedRepeatsTheBoardAndOtherSeedsMixItOtherwise) {
  const Board start = game_board(10, 12, 20);
  auto shuffled = [&](std::uint64_t seed) {
    Board link = start;
    eng::random::seed(seed);
    L::linkUpset(link);
    return link;
  };
  const Board first = shuffled(99);
  EXPECT_TRUE(same_cells(shuffled(99), first));
  EXPECT_FALSE(same_cells(first, start));
  for (std::uint64_t other : {1, 2, 100}) EXPECT_FALSE(same_cells(shuffled(other), first)) << other;
}

}  // namespace
