// G1_Tavoro_LevelMgr: turns the level number, the mode and the level rules into the level
// to be played: grid size, number of picture kinds and clock scale.
//
// - The first levels take their picture kinds from a fixed table (4 levels in Chinese,
//   10 otherwise); later levels start at 24 kinds and the first `extra` entry whose range
//   holds the level may change them, on every levelInterval-th level: mode 1 by a random
//   outcome, mode 2 by its rule texts in turn ("time_90", "album_20_t1", "multi_20_90").
// - The daily challenge has its own grid, kinds and clock from `chall`; its grid follows
//   the screen shape.
// - The kinds never exceed the number of owned album pictures.
// - A grid with an odd number of tiles cannot be cleared in pairs: it gets one more column.
//
//   auto config = G1_Tavoro_LevelMgr::GetLevelConfig(levelRule);   // also curConfig
//
// Reads the global stageN, stageM, screenRect, level and mode, and the album. Main thread
// only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/run.h"
#include "src/sdk/platform/sdk_manager.h"

class G1_Tavoro_LevelMgr {
 public:
  using customDiffModel = CorvaneSDKManager::customDiffModel;
  using extraCustomDiff = CorvaneSDKManager::extraCustomDiff;

  // The level to be played.
  struct levelConfig {
    std::int32_t n = 12;           // tile columns
    std::int32_t m = 8;            // tile rows
    std::int32_t albumNum = 24;    // picture kinds on the board
    std::int32_t timeScale = 100;  // clock scale in percent
  };

  // Screens at least this tall (by screenShape) take their grid from the tile maps.
  static constexpr float kTallScreen = 1.05f;
  // The longest side a grid is played with. The layout shrinks the board to the screen, and
  // at 32 columns a tile of the narrowest canvas (720) is 22 units wide, about the least a
  // finger can hit; the grids start-up, the tile maps and the challenge choose stay far
  // below it. A larger side only comes from a damaged text, and its thousands of tiles
  // would stall the level's start. Even, so that evenTiles stays within it.
  static constexpr std::int32_t kMaxGrid = 32;

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::optional<levelConfig> curConfig{};
    std::vector<std::int32_t> customLevelAlbum{16, 20, 22, 23};
  };

  // The configuration made last; none before the first.
  static inline std::optional<levelConfig>& curConfig = eng::RunFields<Fields>::get().curConfig;
  // Picture kinds of the first levels; rebuilt by every GetLevelConfig.
  static inline std::vector<std::int32_t>& customLevelAlbum =
      eng::RunFields<Fields>::get().customLevelAlbum;

  // The configuration of the current level, also kept as curConfig.
  static levelConfig GetLevelConfig(const customDiffModel& levelRule);
  // On a tall screen, the grid of the tile map that str names ("t1": entry 1, "10x14").
  static void setTileMap(const std::vector<std::string>& tileMap, levelConfig& config,
                         std::string_view str);
  // Screen shape r = max(0.75, 0.5625 / (width / height)): 0.75 for 3:4, 1 for 9:16, above
  // 1.05 for taller phones. Until the screen is measured, the reference canvas's shape.
  static float screenShape();
  // True when the system language is a Chinese one.
  static bool isChinese();

 private:
  // The first entry whose range holds the level decides. A missing list element or a part
  // that is no number ends the entry, keeping what was set before it.
  static void applyExtra(const customDiffModel& levelRule, std::int32_t level, levelConfig& config);
  static void applyRuleText(const std::vector<std::string>& tileMaps, const extraCustomDiff& entry,
                            std::int32_t k, levelConfig& config);
  static void applyOutcome(const extraCustomDiff& entry, levelConfig& config);
  static void applyChallenge(const customDiffModel& levelRule, levelConfig& config);
  // Keeps both sides of the grid within 1..kMaxGrid.
  static void capGrid(levelConfig& config);
  static void evenTiles(levelConfig& config);
};
