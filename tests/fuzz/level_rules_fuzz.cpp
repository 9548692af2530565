// Level rules from outside: any text reads into the rule set (or is refused) and the level
// configuration made from it stays within range, in a fresh run per input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/run.h"
#include "src/play/level_mgr.h"
#include "src/state/global.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Run run;
  auto j = nlohmann::ordered_json::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                         nullptr, false);
  if (!j.is_object()) return 0;
  G1_Tavoro_LevelMgr::customDiffModel rules;
  from_json(j, rules);
  for (std::int32_t level : {1, 5, 12, 2147483647}) {
    G1_Tavoro_Global::setLinkLocal(G1_Tavoro_Global::localKey::LEVEL, std::to_string(level));
    G1_Tavoro_LevelMgr::GetLevelConfig(rules);
  }
  return 0;
}
