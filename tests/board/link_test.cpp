// The link path search, the path order and the turn cells.
#include "src/board/link.h"

#include <gtest/gtest.h>

#include "src/board/path_turns.h"
#include "tests/board/board_fixture.h"

namespace {

using board_test::board_from;
using board_test::brute_force_link;
using L = G1_Tavoro_Link;

TEST(CheckAdjoin, OnlyOrthogonalNeighbours) {
  EXPECT_TRUE(L::checkAdjoin({2, 2}, {2, 3}));
  EXPECT_TRUE(L::checkAdjoin({2, 2}, {1, 2}));
  EXPECT_FALSE(L::checkAdjoin({2, 2}, {2, 2}));
  EXPECT_FALSE(L::checkAdjoin({2, 2}, {3, 3}));
  EXPECT_FALSE(L::checkAdjoin({2, 2}, {2, 4}));
}

TEST(CheckLine, NoneIsNotTheSameAsEmpty) {
  Board link = board_from({".A.B."});
  // Neighbours: clear, nothing between.
  auto adjacent = L::checkLine(1, 1, 1, 2, link);
  ASSERT_TRUE(adjacent.has_value());
  EXPECT_TRUE(adjacent->empty());
  // A tile between: none.
  EXPECT_FALSE(L::checkLine(1, 1, 1, 3, link).has_value());
  EXPECT_FALSE(L::checkLine(1, 5, 1, 3, link).has_value());
  // The two ends themselves are not tested.
  EXPECT_EQ(L::checkLine(1, 2, 1, 4, link), (CellList{{1, 3}}));
}

TEST(CheckLine, CellsInIncreasingOrderWhicheverEndComesFirst) {
  Board link = board_from({".A.", "...", "B.."});
  CellList row0{{0, 1}, {0, 2}, {0, 3}};
  EXPECT_EQ(L::checkLine(0, 0, 0, 4, link), row0);
  EXPECT_EQ(L::checkLine(0, 4, 0, 0, link), row0);
  CellList column0{{1, 0}, {2, 0}, {3, 0}};
  EXPECT_EQ(L::checkLine(4, 0, 0, 0, link), column0);
  EXPECT_EQ(L::checkLine(0, 2, 2, 2, link), std::nullopt);  // [1, 2] holds A
  EXPECT_EQ(L::checkLine(2, 1, 2, 3, link), (CellList{{2, 2}}));
}

TEST(CheckLine, UnalignedOrSamePositionIsEmpty) {
  Board link = board_from({"AA", "AA"});
  EXPECT_EQ(L::checkLine(0, 0, 3, 3, link), CellList{});
  EXPECT_EQ(L::checkLine(1, 1, 1, 1, link), CellList{});
}

TEST(CheckOneTurn, CornerInARowAndBsColumnFirst) {
  Board link = board_from({
      "......",
      ".A....",
      "......",
      "....A.",
      "......",
  });
  // A segment, B segment, corner.
  EXPECT_EQ(L::checkOneTurn(2, 2, 4, 5, link), (CellList{{2, 3}, {2, 4}, {3, 5}, {2, 5}}));
  link[2][5].valid = true;
  EXPECT_EQ(L::checkOneTurn(2, 2, 4, 5, link), (CellList{{3, 2}, {4, 3}, {4, 4}, {4, 2}}));
  link[4][2].valid = true;
  EXPECT_EQ(L::checkOneTurn(2, 2, 4, 5, link), CellList{});
}

TEST(CheckOneTurn, AlignedPositionsHaveNone) {
  Board link = board_from({"A..A", "....", "A..."});
  EXPECT_EQ(L::checkOneTurn(1, 1, 1, 4, link), CellList{});
  EXPECT_EQ(L::checkOneTurn(1, 1, 3, 1, link), CellList{});
}

TEST(LinkCheck, SameCellIsNoLink) {
  Board link = board_from({"A.A"});
  EXPECT_EQ(L::linkCheck({1, 1}, {1, 1}, link), CellList{});
}

TEST(LinkCheck, NeighboursLinkDirectlyOnAFullBoard) {
  Board link = board_from({"ABCD", "BCDA", "CDAB", "DABC"});
  EXPECT_EQ(L::linkCheck({2, 2}, {2, 3}, link), (CellList{{2, 2}, {2, 3}}));
  EXPECT_EQ(L::linkCheck({2, 3}, {2, 2}, link), (CellList{{2, 3}, {2, 2}}));
  EXPECT_EQ(L::linkCheck({3, 2}, {2, 2}, link), (CellList{{3, 2}, {2, 2}}));
  // Not neighbours on a full board: the two inner tiles cannot link.
  EXPECT_EQ(L::linkCheck({2, 2}, {3, 3}, link), CellList{});
  EXPECT_EQ(L::linkCheck({2, 2}, {2, 4}, link), CellList{});
}

TEST(LinkCheck, StraightSegmentThenBothEnds) {
  Board link = board_from({"A..A", "B...", "....", "B..."});
  EXPECT_EQ(L::linkCheck({1, 4}, {1, 1}, link), (CellList{{1, 2}, {1, 3}, {1, 4}, {1, 1}}));
  EXPECT_EQ(L::linkCheck({2, 1}, {4, 1}, link), (CellList{{3, 1}, {2, 1}, {4, 1}}));
}

TEST(LinkCheck, TopRowTilesLinkThroughTheBorderRowAbove) {
  // The row below is free as well, but the rows above are tried first.
  Board link = board_from({"ABA.", "...."});
  EXPECT_EQ(L::linkCheck({1, 3}, {1, 1}, link), (CellList{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}}));
}

TEST(LinkCheck, SameRowTriesEveryRowAboveBeforeAnyBelow) {
  Board link = board_from({
      "......",
      "..B...",
      ".AB.A.",
      "......",
      "......",
  });
  // Row 2 is blocked at [2, 3]; row 1 is taken although row 4 is next to the tiles.
  EXPECT_EQ(L::linkCheck({3, 2}, {3, 5}, link),
            (CellList{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 2}, {2, 5}, {3, 2}, {3, 5}}));
}

TEST(LinkCheck, SameColumnTakesTheNearestFreeColumnOnTheLeftFirst) {
  Board link = board_from({
      "...A..",
      ".BBB..",
      "......",
      "...A..",
  });
  // Column 5 is free and next to the tiles, but column 1 is the first free one on the left.
  EXPECT_EQ(
      L::linkCheck({4, 4}, {1, 4}, link),
      (CellList{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {1, 3}, {4, 2}, {4, 3}, {1, 4}, {4, 4}}));
}

TEST(LinkCheck, EdgeColumnsLinkThroughTheBorderColumns) {
  Board left = board_from({"AB", "BB", "AB"});
  EXPECT_EQ(L::linkCheck({1, 1}, {3, 1}, left), (CellList{{1, 0}, {2, 0}, {3, 0}, {1, 1}, {3, 1}}));
  // On the right the search ends at the last column, the border.
  Board right = board_from({"BA", "BB", "BA"});
  EXPECT_EQ(L::linkCheck({3, 2}, {1, 2}, right),
            (CellList{{1, 3}, {2, 3}, {3, 3}, {1, 2}, {3, 2}}));
}

TEST(LinkCheck, OneTurnThroughARowAndBsColumnFirst) {
  Board link = board_from({
      "......",
      ".A....",
      "......",
      "....A.",
      "......",
  });
  EXPECT_EQ(L::linkCheck({2, 2}, {4, 5}, link),
            (CellList{{2, 3}, {2, 4}, {3, 5}, {2, 5}, {2, 2}, {4, 5}}));
}

TEST(LinkCheck, TwoTurnsTryTheCandidateBelowBeforeTheOneAbove) {
  Board link = board_from({
      "........",
      "........",
      "........",
      "..A.B...",
      "........",
      "..B...A.",
      "........",
  });
  // Both [5, 3] and [3, 3] would do; the one below comes first. Swapping the tiles starts the
  // candidates from the other tile.
  EXPECT_EQ(L::linkCheck({4, 3}, {6, 7}, link),
            (CellList{{5, 4}, {5, 5}, {5, 6}, {5, 7}, {4, 3}, {5, 3}, {6, 7}}));
  EXPECT_EQ(L::linkCheck({6, 7}, {4, 3}, link),
            (CellList{{5, 4}, {5, 5}, {5, 6}, {5, 3}, {6, 7}, {5, 7}, {4, 3}}));
}

TEST(LinkCheck, ThreeTurnsAreNeverAccepted) {
  // The only way between the two A tiles: right, down, right, down.
  Board link = board_from({
      "BBBBBB",
      "BA.BBB",
      "BB..BB",
      "BBBABB",
      "BBBBBB",
      "BBBBBB",
  });
  EXPECT_FALSE(brute_force_link(link, {2, 2}, {4, 4}));
  EXPECT_EQ(L::linkCheck({2, 2}, {4, 4}, link), CellList{});
  EXPECT_EQ(L::linkCheck({4, 4}, {2, 2}, link), CellList{});
  // Opening [2, 4] makes a one-turn path.
  link[2][4].valid = false;
  EXPECT_EQ(L::linkCheck({2, 2}, {4, 4}, link), (CellList{{2, 3}, {3, 4}, {2, 4}, {2, 2}, {4, 4}}));
}

TEST(LinkCheck, CornerTilesAroundTheRingNeedThreeTurns) {
  // Opposite corners of a full board: around the outside takes three turns.
  Board link = board_from({"ABC", "BCA", "CAB"});
  link[3][3].code = 1;
  EXPECT_EQ(L::linkCheck({1, 1}, {3, 3}, link), CellList{});
  // Two corners of one side link along the ring.
  EXPECT_EQ(L::linkCheck({1, 1}, {1, 3}, link), (CellList{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}}));
}

TEST(SortPath, ShortListsAreUnchanged) {
  EXPECT_EQ(L::sortPath({}), CellList{});
  EXPECT_EQ(L::sortPath({{1, 2}, {1, 1}}), (CellList{{1, 2}, {1, 1}}));
}

TEST(SortPath, UPathRunsFromTheEndWithTheSmallerRow) {
  Board link = board_from({
      "...A..",
      ".BBB..",
      "......",
      "...A..",
  });
  CellList path = L::sortPath(L::linkCheck({4, 4}, {1, 4}, link));
  EXPECT_EQ(
      path,
      (CellList{{1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(board::getTurnInPath(path), (CellList{{1, 1}, {4, 1}}));
}

TEST(SortPath, EndsInOneRowStartFromTheSecondEnd) {
  Board link = board_from({
      "......",
      "..B...",
      ".AB.A.",
      "......",
      "......",
  });
  CellList path = L::sortPath(L::linkCheck({3, 2}, {3, 5}, link));
  EXPECT_EQ(path, (CellList{{3, 5}, {2, 5}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(board::getTurnInPath(path), (CellList{{1, 5}, {1, 2}}));
}

TEST(SortPath, OneTurnPath) {
  Board link = board_from({
      "......",
      "....A.",
      "......",
      ".A....",
  });
  CellList path = L::sortPath(L::linkCheck({4, 2}, {2, 5}, link));
  EXPECT_EQ(path, (CellList{{2, 5}, {3, 5}, {4, 5}, {4, 4}, {4, 3}, {4, 2}}));
  EXPECT_EQ(board::getTurnInPath(path), (CellList{{4, 5}}));
}

TEST(GetTurnInPath, StraightAndShortPathsHaveNoTurns) {
  EXPECT_EQ(board::getTurnInPath({}), CellList{});
  EXPECT_EQ(board::getTurnInPath({{1, 1}, {1, 2}}), CellList{});
  EXPECT_EQ(board::getTurnInPath({{1, 1}, {1, 2}, {1, 3}, {1, 4}}), CellList{});
  EXPECT_EQ(board::getTurnInPath({{1, 1}, {2, 1}, {3, 1}}), CellList{});
}

TEST(GetTurnInPath, FirstStepHorizontalThenVertical) {
  EXPECT_EQ(board::getTurnInPath({{1, 1}, {1, 2}, {2, 2}}), (CellList{{1, 2}}));
  EXPECT_EQ(board::getTurnInPath({{1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}}),
            (CellList{{2, 1}, {2, 3}}));
}

}  // namespace
