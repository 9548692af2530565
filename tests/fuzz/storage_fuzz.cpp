// The storage manager's dictionary and stored texts: the key registry ("allKey"), and one
// value read as every type, scrambled or plain, from the store and from the game-data
// dictionary. Lines: the registry, then the value (the rest).
#include <memory>

#include "src/sdk/store/storage_mgr.h"
#include "tests/fuzz/fuzz_run.h"

namespace {

void read_every_type(CorvaneSDK_StorageMgr& storage) {
  storage.GetInt("value", 7);
  storage.GetFloat("value", 0.5f);
  storage.GetBool("value", true);
  storage.GetString("value");
  storage.GetString("value", "", true, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::StoreRun run;
  auto [registry, value] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  eng::Settings& store = eng::Settings::instance();
  store.set_string("allKey", registry);
  store.set_string("G1_Tavorovalue", value);
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  storage.GetAllKey();
  read_every_type(storage);
  auto dictionary = std::make_shared<CorvaneSDK_OnFileBase>();
  dictionary->ChangeGameDataDic("G1_Tavorovalue", std::string(value));
  storage.set_on_file_base(dictionary);
  read_every_type(storage);
  storage.DelateAllKey();
  return 0;
}
