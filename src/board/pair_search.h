// The search for a pair of tiles that can be linked now (the hint and the dead-board test).
#pragma once

#include "src/board/board.h"

namespace board {

// The first pair of equal tiles, in row-major order of the first tile and then of its
// partner, that G1_Tavoro_Link::linkCheck links: {earlier, later}. Empty when no pair links.
CellList checkHasLink(const Board& link);

}  // namespace board
