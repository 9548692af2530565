// The search for a linkable pair (hint and dead-board test).
#include "src/board/pair_search.h"

#include <gtest/gtest.h>

#include "src/board/link.h"
#include "tests/board/board_fixture.h"

namespace {

using board_test::board_from;

TEST(CheckHasLink, EarliestFirstTileThenEarliestPartner) {
  Board link = board_from({
      "AA..",
      "....",
      "...A",
  });
  EXPECT_EQ(board::checkHasLink(link), (CellList{{1, 1}, {1, 2}}));
}

TEST(CheckHasLink, PartnersInRowMajorOrder) {
  // Both A tiles below link to [1, 3]; [2, 1] comes first in reading order.
  Board link = board_from({
      "..A.",
      "A...",
      "..A.",
  });
  EXPECT_EQ(board::checkHasLink(link), (CellList{{1, 3}, {2, 1}}));
}

TEST(CheckHasLink, TheFirstTileDecidesBeforeANearerPair) {
  // The B pair are neighbours, but the A at [1, 1] comes first and links to [3, 4].
  Board link = board_from({
      "ABB.",
      "....",
      "...A",
  });
  EXPECT_EQ(board::checkHasLink(link), (CellList{{1, 1}, {3, 4}}));
}

TEST(CheckHasLink, CodesMustMatch) {
  Board link = board_from({"AB", "CD"});
  EXPECT_EQ(board::checkHasLink(link), CellList{});
  link[2][2].code = 2;  // the D below the B becomes a B
  EXPECT_EQ(board::checkHasLink(link), (CellList{{1, 2}, {2, 2}}));
}

TEST(CheckHasLink, EmptyCellsAndTheRingNeverPair) {
  // The one tile of code 1 left; the border cells carry code 1 too, and so does a removed
  // cell whose code was not cleared.
  Board link = board_from({"A.", "..", ".B"});
  link[2][2].code = 1;
  EXPECT_EQ(board::checkHasLink(link), CellList{});
}

TEST(CheckHasLink, DeadFullBoardHasNoPair) {
  // No equal neighbours and no code twice along any side: nothing links.
  Board link = board_from({
      "ABCD",
      "EFGH",
      "FGHE",
      "IJKL",
  });
  EXPECT_EQ(board::checkHasLink(link), CellList{});
  // Removing the F at [2, 2] lets the G tiles beside it link through its cell.
  link[2][2].valid = false;
  link[2][2].code = -1;
  EXPECT_EQ(board::checkHasLink(link), (CellList{{2, 3}, {3, 2}}));
}

TEST(CheckHasLink, ClearedBoardHasNoPair) {
  Board link = board_from({"..", ".."});
  EXPECT_EQ(board::checkHasLink(link), CellList{});
}

}  // namespace
