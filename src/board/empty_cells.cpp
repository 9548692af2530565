/*
 * Measures runs of empty cells beside a position, either by walking the board on each call or by
 * filling a table in four sweeps that later calls just index.
 */
#include "src/board/empty_cells.h"

#include <algorithm>

namespace board {
namespace {

constexpr int kStepN[4] = {-1, 1, 0, 0};  // by Dir: up, down, left, right
constexpr int kStepM[4] = {0, 0, -1, 1};

}  // namespace

int BoardCells::scan(const Pos& p, Dir d, int limit) const {
  const int dn = kStepN[static_cast<int>(d)], dm = kStepM[static_cast<int>(d)];
  const int rows = static_cast<int>(link_.size());
  int count = 0;
  // A limit of -1 never equals count, so the walk ends only at a tile or the board's edge. A limit
  // of 0 reads no cell.
  for (int n = p[0] + dn, m = p[1] + dm; count != limit; n += dn, m += dm, ++count) {
    if (n < 0 || n >= rows || m < 0 || m >= static_cast<int>(link_[n].size())) break;
    if (link_[n][m].valid) break;
  }
  return count;
}

// cols_ must stay declared before runs_, whose size is computed from it.
EmptyRuns::EmptyRuns(const Board& link)
    : cols_(link.empty() ? 0 : static_cast<int>(link[0].size())),
      runs_(link.size() * static_cast<size_t>(cols_)) {
  const int rows = static_cast<int>(link.size());
  const int up = static_cast<int>(Dir::up), down = static_cast<int>(Dir::down);
  const int left = static_cast<int>(Dir::left), right = static_cast<int>(Dir::right);
  auto at = [&](int n, int m) -> std::array<std::uint16_t, 4>& {
    return runs_[static_cast<size_t>(n * cols_ + m)];
  };
  // Each run is the count of empty cells passed so far along its direction, reset by a tile.
  for (int n = 0; n < rows; ++n) {
    const auto& row = link[n];
    std::uint16_t run = 0;
    for (int m = 0; m < cols_; ++m) {
      // Stored before the cell itself is counted. For tile, empty, empty, tile the left runs are
      // 0, 0, 1, 2 and the right runs 2, 1, 0, 0.
      at(n, m)[left] = run;
      run = row[m].valid ? 0 : run + 1;
    }
    run = 0;
    for (int m = cols_ - 1; m >= 0; --m) {
      at(n, m)[right] = run;
      run = row[m].valid ? 0 : run + 1;
    }
  }
  std::vector<std::uint16_t> column(static_cast<size_t>(cols_), 0);
  for (int n = 0; n < rows; ++n) {
    for (int m = 0; m < cols_; ++m) {
      at(n, m)[up] = column[m];
      column[m] = link[n][m].valid ? 0 : column[m] + 1;
    }
  }
  // Without this reset, counts from the downward sweep would appear as empty cells below the
  // board.
  std::fill(column.begin(), column.end(), 0);
  for (int n = rows - 1; n >= 0; --n) {
    for (int m = 0; m < cols_; ++m) {
      at(n, m)[down] = column[m];
      column[m] = link[n][m].valid ? 0 : column[m] + 1;
    }
  }
}

}  // namespace board
