#include "src/board/pair_search.h"

#include <algorithm>

#include "src/board/empty_cells.h"
#include "src/board/link_search.h"

namespace board {
namespace {

struct Tile {
  Pos pos;
  int code;
  int next = -1;  // index of the next tile of the same code, -1 for none
};

// Sets every tile's `next`, walking backwards with the last tile seen of each code.
void chainByCode(std::vector<Tile>& tiles) {
  if (tiles.empty()) return;
  auto [lo, hi] = std::minmax_element(tiles.begin(), tiles.end(),
                                      [](const Tile& a, const Tile& b) { return a.code < b.code; });
  const long range = static_cast<long>(hi->code) - lo->code + 1;
  const int base = lo->code;
  if (range <= 4096) {
    std::vector<int> later(static_cast<size_t>(range), -1);
    for (int i = static_cast<int>(tiles.size()) - 1; i >= 0; --i) {
      int& last = later[static_cast<size_t>(tiles[i].code - base)];
      tiles[i].next = last;
      last = i;
    }
    return;
  }
  // Codes far apart (never on a board the game builds): look ahead for each tile.
  for (size_t i = 0; i < tiles.size(); ++i) {
    for (size_t j = i + 1; j < tiles.size(); ++j) {
      if (tiles[j].code == tiles[i].code) {
        tiles[i].next = static_cast<int>(j);
        break;
      }
    }
  }
}

}  // namespace

CellList checkHasLink(const Board& link) {
  // The tiles in row-major order, each chained to the next tile of its code: following the
  // chains visits the equal pairs in the rule's order (first tile, then partner, both in
  // reading order) without looking at tiles of other codes.
  std::vector<Tile> tiles;
  tiles.reserve(link.size() * (link.empty() ? 0 : link[0].size()));
  for (int n = 0; n < static_cast<int>(link.size()); ++n) {
    for (int m = 0; m < static_cast<int>(link[n].size()); ++m) {
      if (link[n][m].valid) tiles.push_back({{n, m}, link[n][m].code});
    }
  }
  chainByCode(tiles);

  // Every pair is searched on the same board, so its empty runs are counted once.
  const EmptyRuns runs(link);
  for (const Tile& first : tiles) {
    for (int j = first.next; j != -1; j = tiles[j].next) {
      if (findLink(first.pos, tiles[j].pos, runs)) return {first.pos, tiles[j].pos};
    }
  }
  return {};
}

}  // namespace board
