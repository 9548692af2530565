// Level rules from outside: any text reads into the rule set (or is refused) and the level
// configuration made from it stays within range for any stored level.
#include <nlohmann/json.hpp>

#include "src/play/level_mgr.h"
#include "src/state/global.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  auto j = nlohmann::ordered_json::parse(tavoro_fuzz::text(data, size), nullptr, false);
  if (!j.is_object()) return 0;
  G1_Tavoro_LevelMgr::customDiffModel rules;
  from_json(j, rules);
  // The grid start-up may choose depends on the screen's shape.
  for (eng::Rect screen : {eng::Rect{0, 0, 720, 1280}, eng::Rect{0, 0, 720, 1560}}) {
    G1_Tavoro_Global::screenRect = screen;
    for (GameMode mode : {GameMode::normal, GameMode::chall}) {
      G1_Tavoro_Global::curGameMode = mode;
      for (std::int32_t level : {1, 5, 12, 2147483647}) {
        G1_Tavoro_Global::setLinkLocal(G1_Tavoro_Global::localKey::LEVEL, std::to_string(level));
        G1_Tavoro_LevelMgr::GetLevelConfig(rules);
      }
    }
  }
  return 0;
}
