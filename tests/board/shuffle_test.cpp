// The shuffle of the tiles among the occupied cells.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "src/board/link.h"
#include "tests/board/board_fixture.h"
#include "tests/board/seeded_draw.h"

namespace {

using board_test::board_from;
using board_test::seeded_draw;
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

// The tile area drawn as board_from takes it: '.' for an empty cell, 'A' for code 1, ...
std::vector<std::string> picture_of(const Board& link) {
  std::vector<std::string> rows;
  for (size_t n = 1; n + 1 < link.size(); ++n) {
    std::string row;
    for (size_t m = 1; m + 1 < link[n].size(); ++m) {
      const linkData& cell = link[n][m];
      row += cell.valid ? static_cast<char>('A' + cell.code - 1) : '.';
    }
    rows.push_back(row);
  }
  return rows;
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

// A draw that always gives value and counts how often it was asked.
L::Draw fixed_draw(float value, int& draws) {
  return [value, &draws] {
    ++draws;
    return value;
  };
}

TEST(LinkUpset, FewerThanThreeTilesAreLeftAloneWithoutADraw) {
  for (const char* picture : {"....", "..A.", "A..A"}) {
    Board link = board_from({picture, "....", "...."});
    Board before = link;
    int draws = 0;
    Board& result = L::linkUpset(link, fixed_draw(1, draws));
    EXPECT_EQ(&result, &link);
    EXPECT_TRUE(same_cells(link, before)) << picture;
    EXPECT_EQ(draws, 0) << picture;
  }
}

TEST(LinkUpset, DrawsUpToAHalfSwapNothingAndEachTileDrawsOncePerLaterTile) {
  // A tile draws once for every later tile of its row, then of its column, until a draw
  // succeeds: with no success that is k(k - 1)/2 draws for a line of k tiles.
  struct Case {
    std::vector<std::string> picture;
    int draws;
  };
  const Case cases[] = {
      {{"ABC"}, 3},                // one row of 3; columns of 1
      {{"AB", "CD"}, 4},           // two rows and two columns of 2
      {{"A.B", ".C.", "D.E"}, 4},  // rows 2, 1, 2; columns 2, 1, 2
      {{"ABCD", "EFGH"}, 6 * 2 + 4},
  };
  for (const Case& c : cases) {
    for (float value : {0.0f, 0.5f}) {
      SCOPED_TRACE(testing::Message() << c.picture[0] << "... with draws of " << value);
      Board link = board_from(c.picture);
      const Board before = link;
      int draws = 0;
      L::linkUpset(link, fixed_draw(value, draws));
      EXPECT_TRUE(same_cells(link, before));
      EXPECT_EQ(draws, c.draws);
    }
  }
}

TEST(LinkUpset, WhenEveryDrawSucceedsRowsTurnOneTileLeftThenColumnsOneTileUp) {
  // Each tile swaps with the next tile of its line, so the tiles of a line move one place
  // towards its start and the first goes to the end; empty cells are stepped over. The row
  // pass makes "AB.C", "D.EF" into "BC.A", "E.FD"; the column pass then turns the columns.
  struct Case {
    std::vector<std::string> picture, shuffled;
  };
  const Case cases[] = {
      {{"ABC"}, {"BCA"}},
      {{"AB.C", "D.EF"}, {"EC.D", "B.FA"}},
      {{"AB", "CD", "EF"}, {"DC", "FE", "BA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture[0] + "...");
    Board link = board_from(c.picture);
    int draws = 0;
    L::linkUpset(link, fixed_draw(1, draws));
    EXPECT_EQ(picture_of(link), c.shuffled);
    // A tile takes its id along.
    const Board start = board_from(c.picture);
    for (size_t n = 0; n < link.size(); ++n) {
      for (size_t m = 0; m < link[n].size(); ++m) {
        if (!link[n][m].valid) continue;
        auto from = board::getIndexById(start, link[n][m].id);
        ASSERT_TRUE(from.has_value());
        EXPECT_EQ(start[(*from)[0]][(*from)[1]].code, link[n][m].code);
      }
    }
  }
}

TEST(LinkUpset, KeepsCodesIdsAndOccupiedPositions) {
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
  const L::Draw draw = seeded_draw(1234);
  int moved = 0;
  for (int round = 0; round < 50; ++round) {
    L::linkUpset(link, draw);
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
  auto shuffled = [&](std::uint32_t seed) {
    Board link = start;
    L::linkUpset(link, seeded_draw(seed));
    return link;
  };
  const Board first = shuffled(99);
  EXPECT_TRUE(same_cells(shuffled(99), first));
  EXPECT_FALSE(same_cells(first, start));
  for (std::uint32_t other : {1, 2, 100}) EXPECT_FALSE(same_cells(shuffled(other), first)) << other;
}

}  // namespace
