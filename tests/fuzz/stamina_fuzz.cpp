// The stamina record and its invite counts: any stored text reads as a record or the
// default, and spending, adding and recovering keep it in range.
#include "src/resources/stamina.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  auto [record, inviteNum] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  tavoro_fuzz::store(G1_Tavoro_Stamina::kRecordKey, record);
  tavoro_fuzz::store(G1_Tavoro_Stamina::kInviteNumKey, inviteNum);
  G1_Tavoro_Stamina::GetData();
  G1_Tavoro_Stamina::Check(true);
  G1_Tavoro_Stamina::Add(2147483647);
  G1_Tavoro_Stamina::addUnlimit(2147483647);
  G1_Tavoro_Stamina::GetRecoverTime();
  return 0;
}
