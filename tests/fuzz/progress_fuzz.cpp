// The player's progress: the stored level, prop stock, coins and win rate. Any stored texts
// read as values or their defaults, and a won level, a bought prop, earned coins and a
// counted win keep them in range. Lines: level, prop stock, coins, then the win rate.
#include "src/resources/coin_mgr.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/state/global.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  using Global = G1_Tavoro_Global;
  auto [level, rest] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  auto [props, rest2] = tavoro_fuzz::split_line(rest);
  auto [coins, winRate] = tavoro_fuzz::split_line(rest2);
  eng::Settings& store = eng::Settings::instance();
  store.set_string(Global::localKey::LEVEL, level);
  store.set_string(Global::localKey::LEVEL_MODE_PROP_NUM, props);
  store.set_string(Global::localKey::COIN, coins);
  tavoro_fuzz::store("win_rate", winRate);
  Global::addLevel(1);
  for (const std::string& prop : Global::propKey) {
    Global::getPropNumByKey(prop, 2147483647);
    Global::getPropNumByKey(prop, -2147483647 - 1);
  }
  G1_Tavoro_CoinMgr::add(2147483647);
  G1_Tavoro_CoinMgr::add(-2147483647 - 1);
  MO_Tool::recordScore(true);
  return 0;
}
