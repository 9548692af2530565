// Storing a won level: what the result page writes when a level is won (the level, the
// gift-box stars, the board pictures' use counts, the saved level cleared), on a store in
// a data folder as the game keeps it: as the game stores it (one step, then a backup), and
// the same writes each committed on its own; and the backup alone. The commits per won level
// are a counter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/services/settings.h"
#include "engine/testing/temp_folder.h"
#include "src/features/album_mgr.h"
#include "src/features/gift_box_data.h"
#include "src/play/archive_data.h"
#include "src/screens/gameover.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/on_file_base.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

constexpr std::int32_t kStars = 40;
// About as many keys as a player's store holds after some days of play.
constexpr int kOtherKeys = 120;

void store_key_by_key() {
  G1_Tavoro_Global::gameDotFinish(G1_Tavoro_Global::addLevel(0));
  G1_Tavoro_Global::addLevel(1);
  gift_box::getGiftBoxData(kStars);
  G1_Tavoro_AlbumMgr::initAlbum(G1_Tavoro_AlbumMgr::kBoardPictures);
  ArchiveData::erase();
}

template <void (*store_won_level)()>
void BM_StoreWonLevel(benchmark::State& state) {
  eng::testing::TempFolder folder;
  eng::Runtime runtime(TAVORO_ASSETS_DIR);
  eng::Settings& store = eng::Settings::instance();
  store.open(folder.path());
  CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
  CorvaneSDK_StorageMgr::GetInstance().set_on_file_base(std::make_shared<CorvaneSDK_OnFileBase>());
  for (int i = 0; i < kOtherKeys; ++i)
    CorvaneSDK_StorageMgr::GetInstance().SetString("key" + std::to_string(i), "value");
  // The pictures a player owns at the start.
  std::vector<std::int32_t> owned;
  for (std::int32_t id = 1; id <= G1_Tavoro_AlbumMgr::kBoardPictures; ++id) owned.push_back(id);
  G1_Tavoro_AlbumMgr::unlockAlbum(owned);
  store_won_level();

  std::int64_t commits = store.commits();
  for (auto _ : state) {
    store_won_level();
    // Levels are minutes apart: the worker's checkpoint and backup are done by the next.
    state.PauseTiming();
    store.wait_for_worker();
    state.ResumeTiming();
  }
  state.counters["commits"] = benchmark::Counter(static_cast<double>(store.commits() - commits),
                                                 benchmark::Counter::kAvgIterations);
}
void store_as_the_game_does() { G1_Tavoro_Gameover::storeWin(kStars); }

// The backup itself (the game has it written off the frame after each won level).
void BM_Backup(benchmark::State& state) {
  eng::testing::TempFolder folder;
  eng::Runtime runtime(TAVORO_ASSETS_DIR);
  eng::Settings& store = eng::Settings::instance();
  store.open(folder.path());
  for (int i = 0; i < kOtherKeys; ++i)
    std::ignore = store.set_string("key" + std::to_string(i), "value");
  for (auto _ : state) benchmark::DoNotOptimize(store.backup());
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StoreWonLevel<store_as_the_game_does>)
    ->Name("StoreWonLevel")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreWonLevel<store_key_by_key>)
    ->Name("StoreWonLevelKeyByKey")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
