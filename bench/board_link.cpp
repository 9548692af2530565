// The link search and the pair search on the largest boards the game uses: 14 x 12 tiles,
// 24 picture codes. The dead-board test (checkHasLink on a board where no pair links) runs
// after every removal; the goal is under 1 % of a 60 fps frame (0.17 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "src/board/link.h"
#include "src/board/pair_search.h"

namespace {

// A board whose tile area is drawn row by row: '.' is empty, 'A' is code 1, 'B' code 2, ...
Board from_picture(const std::vector<std::string>& picture) {
  Board link =
      board::make_board(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()));
  for (size_t y = 0; y < picture.size(); ++y) {
    for (size_t x = 0; x < picture[y].size(); ++x) {
      linkData& cell = link[y + 1][x + 1];
      if (picture[y][x] == '.') {
        cell.valid = false;
        cell.code = -1;
      } else {
        cell.code = picture[y][x] - 'A' + 1;
      }
    }
  }
  return link;
}

// A new level's board after its first shuffle.
const Board kFull = from_picture({
    "CIBDCCDCCJBDFE",
    "DDELFJBGGEFEFI",
    "HFFGKGGIIIPIJG",
    "RHIHHHHQEAHBND",
    "KAMCRAPKJGLKAM",
    "MKUNNLNMLLNODT",
    "JTHSEMJNODBFIQ",
    "WWPPOQCEQOGQPB",
    "TRAAATRSBSSSTX",
    "OPLVXWUBUVVVRK",
    "FCRJUEKVTQJWXV",
    "AMWULSXUXXWLKO",
});

// The same level with half of its tiles removed (random linkable pairs).
const Board kHalfEmpty = from_picture({
    "..............",
    "...L..BGG....I",
    "...G........JG",
    "R........AHBN.",
    "K.M...PKJGLKAM",
    "M.U..LNM..NODT",
    "J.HS.MJNODBFIQ",
    "......CEQOGQPB",
    ".....TRSB..STX",
    "..LVXW.BU..VRK",
    "FCRJ.E.VTQJ.XV",
    ".MW..S...X...O",
});

// Twelve tiles left.
const Board kNearlyEmpty = from_picture({
    "..............",
    "..............",
    "..............",
    "R.............",
    "K.......J.L...",
    "..U........O..",
    "J.............",
    ".........O....",
    "..............",
    "..L.....U...RK",
    "..............",
    "..............",
});

// The costliest dead board met in 3000 games of random linkable pairs: 88 tiles, no pair links.
const Board kDead = from_picture({
    "..............",
    "D............G",
    ".....LH.I.....",
    "I....HEJ..V...",
    "K..R.JP..EJA..",
    "PWMN.MGQSOQHQO",
    ".SRJFAN..BIOK.",
    "TAKOLVWR..ETVQ",
    "WLTUSGTUD..GNS",
    "AJFKCRBI..OQCB",
    "HN....UL.QBV.U",
    "...EWOJ.......",
});

// A full dead board: no equal neighbours, no code twice along a side.
Board dead_full() {
  Board link = board::make_board(14, 12);
  for (int n = 1; n <= 12; ++n) {
    for (int m = 1; m <= 14; ++m) link[n][m].code = (n * 5 + m * 7) % 24 + 1;
  }
  return link;
}
const Board kDeadFull = dead_full();

// Every pair of equal tiles in the order of the pair search.
std::vector<std::pair<Pos, Pos>> equal_pairs(const Board& link) {
  std::vector<std::pair<Pos, Pos>> pairs;
  const int rows = static_cast<int>(link.size()), cols = static_cast<int>(link[0].size());
  for (int p = 0; p < rows * cols; ++p) {
    for (int q = p + 1; q < rows * cols; ++q) {
      const linkData& a = link[p / cols][p % cols];
      const linkData& b = link[q / cols][q % cols];
      if (a.valid && b.valid && a.code == b.code)
        pairs.push_back({{p / cols, p % cols}, {q / cols, q % cols}});
    }
  }
  return pairs;
}

// linkCheck over every pair of equal tiles; the time per call is 1 / items_per_second.
void BM_linkCheck(benchmark::State& state, const Board* link) {
  const auto pairs = equal_pairs(*link);
  int linked = 0;
  for (const auto& [a, b] : pairs) linked += !G1_Tavoro_Link::linkCheck(a, b, *link).empty();
  for (auto _ : state) {
    for (const auto& [a, b] : pairs) {
      benchmark::DoNotOptimize(G1_Tavoro_Link::linkCheck(a, b, *link));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pairs.size()));
  state.counters["pairs"] = static_cast<double>(pairs.size());
  state.counters["linked"] = linked;
}

// The pair search (hint and dead-board test) on the whole board.
void BM_checkHasLink(benchmark::State& state, const Board* link, bool dead) {
  if (board::checkHasLink(*link).empty() != dead) {
    state.SkipWithError(dead ? "the dead board has a linkable pair" : "no pair links");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(board::checkHasLink(*link));
  state.counters["tiles"] = G1_Tavoro_Link::getResidue(*link);
}

BENCHMARK_CAPTURE(BM_linkCheck, full, &kFull);
BENCHMARK_CAPTURE(BM_linkCheck, half_empty, &kHalfEmpty);
BENCHMARK_CAPTURE(BM_linkCheck, nearly_empty, &kNearlyEmpty);
BENCHMARK_CAPTURE(BM_linkCheck, dead, &kDead);
BENCHMARK_CAPTURE(BM_linkCheck, dead_full, &kDeadFull);

BENCHMARK_CAPTURE(BM_checkHasLink, full, &kFull, false);
BENCHMARK_CAPTURE(BM_checkHasLink, half_empty, &kHalfEmpty, false);
BENCHMARK_CAPTURE(BM_checkHasLink, nearly_empty, &kNearlyEmpty, false);
BENCHMARK_CAPTURE(BM_checkHasLink, dead, &kDead, true);
BENCHMARK_CAPTURE(BM_checkHasLink, dead_full, &kDeadFull, true);

}  // namespace

BENCHMARK_MAIN();
