// The invite tasks' claimed flags and the ad-free period's end: any stored texts read as a
// flag and a time or their defaults, and a claim keeps the end in range. Lines: the flag,
// then the end time.
#include "src/features/invite_item.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::FuzzRun run;
  auto [flag, adFreeEnd] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  auto* item = run.runtime().world().create_root("task")->add_component<G1_Tavoro_InviteItem>();
  item->data.id = 3;
  item->data.inviteNum = 2;
  item->data.type = G1_Tavoro_InvitePage::kAdFreeTask;
  item->data.value = 2147483647;
  tavoro_fuzz::store(G1_Tavoro_InviteItem::getedKey(item->data.id), flag);
  tavoro_fuzz::store("clearAd_over_time", adFreeEnd);
  item->updateItem(5);
  item->getAward();
  return 0;
}
