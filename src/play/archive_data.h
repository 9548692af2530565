// ArchiveData: the saved level in progress of a normal level, so that a player who leaves
// comes back to the same board, time and stars. Stored as JSON (members in this order)
// under "tavoro_game_archive_record", without prefix or scrambling; an empty text means
// no saved level. Ids are not kept: the board gets new ones when it is rebuilt.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "src/board/board.h"

struct ArchiveData {
  static constexpr std::string_view kKey = "tavoro_game_archive_record";
  // The value of an empty cell in `stage`.
  static constexpr std::int32_t kEmpty = -1;

  std::int32_t time = 0;  // remaining time in ticks
  // The whole board, border ring included: rows top first, each cell's code or -1.
  std::vector<std::vector<std::int32_t>> stage;
  std::int32_t curStar = 0;
  std::int32_t frozenTime = 0;  // ticks

  // The record of a board with its clock and stars.
  static ArchiveData of(const Board& link, std::int32_t time, std::int32_t curStar,
                        std::int32_t frozenTime);
  // True when at least one cell holds a tile.
  bool hasTiles() const;
  // True when the grid has rows + 2 rows of columns + 2 values each.
  bool fits(std::int32_t columns, std::int32_t rows) const;

  // The stored record; none when nothing is stored, and when the text is no record (logged).
  static std::optional<ArchiveData> read();
  // Reads the members j has into v; false when one is there and does not read.
  static bool readMembers(const nlohmann::ordered_json& j, ArchiveData& v);
  void write() const;
  // Forgets the stored record.
  static void erase();
};

// By field name; a missing member keeps its default. A text that is no object, or a member
// of another type, throws.
void to_json(nlohmann::ordered_json& j, const ArchiveData& v);
void from_json(const nlohmann::ordered_json& j, ArchiveData& v);
