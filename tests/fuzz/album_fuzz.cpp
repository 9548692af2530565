// The album: its stored owned list and use counts, and its tables (pictures, gifts). Each
// reads as itself or a logged default, and the album's operations keep the counts in
// range. The input's lines are, in order: owned list, use counts, picture table, gift
// table (the last takes the rest).
#include "src/features/album_mgr.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::FuzzRun run;
  auto [owned, rest] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  auto [useTimes, tables] = tavoro_fuzz::split_line(rest);
  auto [pictures, gifts] = tavoro_fuzz::split_line(tables);
  tavoro_fuzz::store(G1_Tavoro_AlbumMgr::kUnlockListKey, owned);
  tavoro_fuzz::store(G1_Tavoro_AlbumMgr::kUseTimesKey, useTimes);
  eng::Node* node = run.runtime().world().create_root("album");
  auto* album = node->add_component<G1_Tavoro_AlbumMgr>();
  album->albumTxt.text = pictures;
  album->giftAwardTxt.text = gifts;
  run.step();  // the manager reads its tables as it starts
  std::vector<std::int32_t> list = G1_Tavoro_AlbumMgr::getUnlockAlbums();
  G1_Tavoro_AlbumMgr::addUseTimes(list, 2147483647);
  G1_Tavoro_AlbumMgr::getAlbumAward();
  G1_Tavoro_AlbumMgr::getBoxAwardData();
  return 0;
}
