/*
 * Builds a level's configuration in layers. GetLevelConfig starts from the global grid, takes the
 * picture kinds from a fixed table or lets an extra rule change the defaults, then has the
 * challenge mode overwrite the result. Only after that is the outcome trimmed to what can be
 * played: kinds first, then grid size, then an even number of tiles. Rule texts are read part by
 * part, and a part that fails to read leaves what was set before it. Each call replaces
 * customLevelAlbum and curConfig.
 */
#include "src/play/level_mgr.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/device.h"
#include "src/features/album_mgr.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/stored_text.h"
#include "src/state/global.h"

namespace {

using levelConfig = G1_Tavoro_LevelMgr::levelConfig;

// Indexed by level - 1. The length also decides where the extra rules begin: at level 5 with this
// list, at level 11 with the next one.
const std::vector<std::int32_t> kChineseLevelAlbum{16, 20, 22, 23};
const std::vector<std::int32_t> kOtherLevelAlbum{16, 16, 17, 17, 18, 19, 20, 21, 22, 23};
// Picture kinds of a level beyond the fixed table, before the rules.
constexpr std::int32_t kExtraLevelAlbum = 24;

// Empty parts are kept, so there is always one part more than separators: "album_20_t1" gives
// album, 20 and t1, and an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != text.npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// Sets field from the part at index; false (nothing set) when the part is missing or not
// a number, which ends the rule.
bool takeNumber(const std::vector<std::string>& parts, size_t index, std::int32_t& field) {
  if (index >= parts.size()) return false;
  auto number = stored_text::parse_int(parts[index]);
  if (!number) return false;
  field = *number;
  return true;
}

std::int32_t unlockedPictures() {
  return static_cast<std::int32_t>(G1_Tavoro_AlbumMgr::getUnlockAlbums().size());
}

}  // namespace

bool G1_Tavoro_LevelMgr::isChinese() {
  return eng::Device::instance().language().find("Chinese") != std::string::npos;
}

float G1_Tavoro_LevelMgr::screenShape() {
  const eng::Rect& screen = G1_Tavoro_Global::screenRect;
  // Guards the division below. The 1.0 returned here lies under kTallScreen, so tile maps stay
  // unused until the screen is measured.
  if (screen.w <= 0 || screen.h <= 0) return 1.0f;
  return std::max(0.75f, 0.5625f / (screen.w / screen.h));
}

G1_Tavoro_LevelMgr::levelConfig G1_Tavoro_LevelMgr::GetLevelConfig(
    const customDiffModel& levelRule) {
  customLevelAlbum = isChinese() ? kChineseLevelAlbum : kOtherLevelAlbum;
  levelConfig config;
  config.n = G1_Tavoro_Global::stageN;
  config.m = G1_Tavoro_Global::stageM;
  std::int32_t level = G1_Tavoro_Global::addLevel(0);
  // With the ten-entry list, level 10 reads index 9 and gets 23 kinds, while level 11 goes to the
  // rules. The lower bound keeps a level of 0 or less from indexing before the list.
  if (level >= 1 && level <= static_cast<std::int32_t>(customLevelAlbum.size())) {
    config.albumNum = customLevelAlbum[level - 1];
  } else {
    config.albumNum = kExtraLevelAlbum;
    applyExtra(levelRule, level, config);
  }

  std::int32_t unlocked = unlockedPictures();
  if (G1_Tavoro_Global::curGameMode == GameMode::chall) {
    // Overwrites all four fields, so nothing the table or the rules chose above survives in this
    // mode.
    applyChallenge(levelRule, config);
    eng::log::info("关卡：挑战模式", config.n, "x", config.m, " 图集：", config.albumNum,
                   "时间缩放：", config.timeScale, " 已解锁图集：", unlocked);
  } else {
    eng::log::info("关卡：", level, "  ", config.n, "x", config.m, " 图集：", config.albumNum,
                   "时间缩放：", config.timeScale, " 已解锁图集：", unlocked);
  }
  // The log lines above show the kinds before this cut: with 24 asked for and 20 unlocked, 20 are
  // played.
  config.albumNum = std::min(config.albumNum, unlocked);
  capGrid(config);
  evenTiles(config);
  curConfig = config;
  return config;
}

void G1_Tavoro_LevelMgr::applyExtra(const customDiffModel& levelRule, std::int32_t level,
                                    levelConfig& config) {
  // The first match is final even if its interval then skips this level; a later entry with an
  // overlapping range is not tried.
  auto entry = std::ranges::find_if(levelRule.extra, [level](const extraCustomDiff& e) {
    return level >= e.minLevel && level <= e.maxLevel;
  });
  if (entry == levelRule.extra.end()) return;

  std::int32_t d = saturating::to_int32(std::int64_t{level} - entry->minLevel);
  // With minLevel 11 and interval 5, levels 11, 16 and 21 pass, while level 13 leaves a remainder
  // of 2 and keeps the defaults. An interval of 0 must not reach the modulo; it lets only minLevel
  // itself through.
  std::int32_t remainder = entry->levelInterval == 0 ? d : d % entry->levelInterval;
  if (remainder != 0) return;
  if (entry->mode == 2) {
    if (entry->levelInterval == 0) return;  // no turn can be counted
    // The quotient counts the turns from 0: for level 21 in the example above it is 10 / 5 = 2,
    // the third rule text.
    applyRuleText(levelRule.tileMaps, *entry, d / entry->levelInterval, config);
  } else if (entry->mode == 1) {
    applyOutcome(*entry, config);
  }
}

void G1_Tavoro_LevelMgr::applyRuleText(const std::vector<std::string>& tileMaps,
                                       const extraCustomDiff& entry, std::int32_t k,
                                       levelConfig& config) {
  // k can only be negative when levelInterval is. Past the last text the turns wrap around: with 3
  // texts, k = 4 picks index 1.
  if (entry.rules.empty() || k < 0) return;
  const std::string& rule = entry.rules[static_cast<size_t>(k) % entry.rules.size()];
  std::vector<std::string> parts = split(rule, '_');
  // The grid part is optional; every part before it must read.
  auto gridFrom = [&](size_t index) {
    if (index < parts.size()) setTileMap(tileMaps, config, parts[index]);
  };
  if (rule.find("time") != std::string::npos) {
    // The entry's own value is the fallback. "time_90" replaces it with 90; a plain "time" has no
    // part 1, so the fallback stays and no grid is read.
    config.timeScale = entry.timeScale;
    if (takeNumber(parts, 1, config.timeScale)) gridFrom(2);
  } else if (rule.find("album") != std::string::npos) {
    config.albumNum = entry.albumNum;
    if (takeNumber(parts, 1, config.albumNum)) gridFrom(2);
  } else if (rule.find("multi") != std::string::npos) {
    if (entry.multi.size() < 2) return;
    config.timeScale = entry.multi[1];
    config.albumNum = entry.multi[0];
    // Stops at the first part that does not read: "multi_20_x" sets 20 kinds, keeps multi[1] as
    // the clock scale and never gets to the grid.
    if (takeNumber(parts, 1, config.albumNum) && takeNumber(parts, 2, config.timeScale))
      gridFrom(3);
  }
}

void G1_Tavoro_LevelMgr::applyOutcome(const extraCustomDiff& entry, levelConfig& config) {
  float v = eng::random::value();
  // The thresholds work as rising percentages: with 20, 50 and 60, a v of 0.35 gives 35, which is
  // not below 20 but is below 50, so outcome 1 applies. A roll that no threshold exceeds leaves
  // the config as it is.
  auto outcome =
      std::ranges::find_if(entry.rate, [v](std::int32_t threshold) { return v * 100 < threshold; });
  if (outcome == entry.rate.end()) return;
  switch (outcome - entry.rate.begin()) {
    case 0:
      config.timeScale = entry.timeScale;
      break;
    case 1:
      config.albumNum = entry.albumNum;
      break;
    case 2:
      if (entry.multi.size() < 2) return;
      config.timeScale = entry.multi[1];
      config.albumNum = entry.multi[0];
      break;
    default:
      break;
  }
}

void G1_Tavoro_LevelMgr::applyChallenge(const customDiffModel& levelRule, levelConfig& config) {
  std::vector<std::int32_t> chall = levelRule.chall;
  // Indexes 1 to 4 are read below, so a shorter list is replaced as a whole rather than padded.
  if (chall.size() < 5) {
    eng::log::warn("level rules: chall needs 5 values, not ", chall.size(),
                   "; the built-in ones are used");
    chall = customDiffModel{}.chall;
  }
  config.n = chall[3];
  config.m = chall[4];
  config.timeScale = chall[2];
  config.albumNum = chall[1];
  float r = screenShape();
  // Only a screen of at least kTallScreen keeps the grid from chall. The two fixed grids have 168
  // and 130 tiles, both even.
  if (r < 0.9f) {
    config.n = 14;
    config.m = 12;
  } else if (r < kTallScreen) {
    config.n = 10;
    config.m = 13;
  }
}

void G1_Tavoro_LevelMgr::setTileMap(const std::vector<std::string>& tileMap, levelConfig& config,
                                    std::string_view str) {
  if (screenShape() < kTallScreen || tileMap.empty()) return;
  std::string digits;
  std::ranges::copy_if(str, std::back_inserter(digits), [](char c) { return c != 't'; });
  auto index = stored_text::parse_int(digits);
  // "t1" reads tileMap[1], the second entry. An index past the end leaves the grid untouched
  // without a warning, whereas an unreadable or negative index falls through to the start-up grid
  // below.
  if (index && *index >= static_cast<std::int32_t>(tileMap.size())) return;
  std::vector<std::string> size =
      index && *index >= 0 ? split(tileMap[*index], 'x') : std::vector<std::string>{};
  std::int32_t n = 0, m = 0;
  // Both sides are read into locals first, so an entry of which only one half reads cannot leave a
  // mixed grid in config.
  if (size.size() >= 2 && takeNumber(size, 0, n) && takeNumber(size, 1, m) && n > 0 && m > 0) {
    config.n = n;
    config.m = m;
    return;
  }
  eng::log::warn("settilemap err");
  config.n = G1_Tavoro_Global::stageN;
  config.m = G1_Tavoro_Global::stageM;
}

void G1_Tavoro_LevelMgr::capGrid(levelConfig& config) {
  std::int32_t n = std::clamp(config.n, 1, kMaxGrid);
  std::int32_t m = std::clamp(config.m, 1, kMaxGrid);
  if (n == config.n && m == config.m) return;
  eng::log::warn("level grid ", config.n, "x", config.m, " is out of range; played as ", n, "x", m);
  config.n = n;
  config.m = m;
}

void G1_Tavoro_LevelMgr::evenTiles(levelConfig& config) {
  // Relies on capGrid having run: the product is then at most 32 * 32 and cannot overflow, and an
  // odd product means n is odd, so at most 31 before the extra column. A 9 x 7 grid of 63 tiles
  // becomes 10 x 7 with 70.
  if (config.n * config.m % 2 == 0) return;
  eng::log::warn("level grid ", config.n, "x", config.m,
                 " has an odd number of tiles; played with one more column");
  config.n += 1;
}
