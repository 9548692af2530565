/*
 * Checks the layout make_board gives a board and the queries that read it back: the tile count,
 * the game-over test and the lookup by id. Cells are indexed [row][column], and a one-cell ring
 * surrounds the tiles, so the first tile is at [1][1]. Whether a cell is occupied rests on valid
 * alone, and several tests set code or id so that going by those would mislead. No board is shared
 * between tests.
 */
#include "src/board/board.h"

#include <gtest/gtest.h>

#include "src/board/link.h"

namespace {

TEST(LinkData, ConstructorSetsCodeOneAndIdZero) {
  linkData tile(true);
  EXPECT_EQ(tile.id, 0);
  EXPECT_EQ(tile.code, 1);
  EXPECT_TRUE(tile.valid);
  EXPECT_FALSE(linkData(false).valid);
}

// The ring adds two to each dimension, giving 1 + 2 rows of 2 + 2 cells. In a single row of tiles
// the id equals the column.
TEST(MakeBoard, OneRowOfTwoTilesIsThreeRowsOfFourCells) {
  Board link = board::make_board(2, 1);
  ASSERT_EQ(link.size(), 3u);
  for (const auto& row : link) ASSERT_EQ(row.size(), 4u);
  for (int n = 0; n < 3; ++n) {
    for (int m = 0; m < 4; ++m) {
      bool tile = n == 1 && (m == 1 || m == 2);
      EXPECT_EQ(link[n][m].valid, tile) << n << "," << m;
      EXPECT_EQ(link[n][m].id, tile ? m : 0) << n << "," << m;
      // Ring cells carry code 1 too, so a code means nothing until valid has been checked.
      EXPECT_EQ(link[n][m].code, 1) << n << "," << m;
    }
  }
}

TEST(MakeBoard, ColumnsAreXNumAndRowsYNum) {
  Board link = board::make_board(1, 2);
  ASSERT_EQ(link.size(), 4u);
  for (const auto& row : link) ASSERT_EQ(row.size(), 3u);
  EXPECT_TRUE(link[1][1].valid);
  EXPECT_TRUE(link[2][1].valid);
  EXPECT_EQ(link[2][1].id, 2);
}

TEST(MakeBoard, IdsAreRowMajorAndTheRingIsEmpty) {
  Board link = board::make_board(3, 2);
  EXPECT_EQ(link[1][1].id, 1);
  EXPECT_EQ(link[1][3].id, 3);
  // Numbering runs on across rows: with three columns, row 2 starts at 1 * 3 + 1 = 4.
  EXPECT_EQ(link[2][1].id, 4);
  EXPECT_EQ(link[2][3].id, 6);
  for (int m = 0; m < 5; ++m) {
    EXPECT_FALSE(link[0][m].valid);
    EXPECT_FALSE(link[3][m].valid);
  }
  for (int n = 0; n < 4; ++n) {
    EXPECT_FALSE(link[n][0].valid);
    EXPECT_FALSE(link[n][4].valid);
  }
}

TEST(Residue, FreshBoardHoldsEveryTile) {
  for (auto [x, y] : {std::pair{1, 2}, {8, 12}, {10, 13}, {14, 12}, {9, 14}}) {
    Board link = board::make_board(x, y);
    EXPECT_EQ(G1_Tavoro_Link::getResidue(link), x * y);
    EXPECT_FALSE(G1_Tavoro_Link::checkOver(link));
  }
}

TEST(Residue, ClearedBoardIsOver) {
  Board link = board::make_board(2, 2);
  for (auto& row : link) {
    for (auto& cell : row) {
      cell.valid = false;
      cell.code = -1;
    }
  }
  EXPECT_EQ(G1_Tavoro_Link::getResidue(link), 0);
  EXPECT_TRUE(G1_Tavoro_Link::checkOver(link));
  // The code stays -1 here, yet the cell counts again.
  link[2][1].valid = true;
  EXPECT_EQ(G1_Tavoro_Link::getResidue(link), 1);
  EXPECT_FALSE(G1_Tavoro_Link::checkOver(link));
}

TEST(GetIndexById, FindsTheOccupiedCellOfAnId) {
  Board link = board::make_board(3, 3);
  EXPECT_EQ(board::getIndexById(link, 5), (Pos{2, 2}));
  EXPECT_EQ(board::getIndexById(link, 99), std::nullopt);
  // Border cells carry id 0 but are never occupied.
  EXPECT_EQ(board::getIndexById(link, 0), std::nullopt);
}

TEST(GetIndexById, IgnoresAnEmptyCellWithTheId) {
  Board link = board::make_board(3, 3);
  link[1][1].valid = false;  // id 1, removed
  EXPECT_EQ(board::getIndexById(link, 1), std::nullopt);
  // The first occupied cell in row-major order wins.
  link[3][3].id = 2;
  EXPECT_EQ(board::getIndexById(link, 2), (Pos{1, 2}));
  link[1][2].valid = false;
  EXPECT_EQ(board::getIndexById(link, 2), (Pos{3, 3}));
}

}  // namespace
