// linkData: one cell of the board.
#pragma once

// A cell of the board: empty, or holding one tile with a picture code.
class linkData {
 public:
  // Identity of the tile in the cell; moves with the cell object when the board is shuffled.
  int id = 0;
  // Picture code 1.. of the tile; -1 once the tile is removed. Meaningless in border cells.
  int code = 1;
  // True while the cell holds a tile; every path test treats a valid cell as an obstacle.
  bool valid;

  // A cell with code 1 and id 0; valid as given.
  explicit linkData(bool isValid) : valid(isValid) {}
};
