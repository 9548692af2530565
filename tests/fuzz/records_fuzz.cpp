// Stored records: any text reads as a record or as damaged, never as undefined behaviour.
// The first byte picks the record; each input runs in a fresh run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/run.h"
#include "src/features/gift_box_data.h"
#include "src/play/archive_data.h"
#include "src/resources/stamina_data.h"
#include "src/sdk/storage_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  eng::Run run;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      if (auto box = GiftBoxData::parse(text)) box->spendBox(3);
      break;
    case 1:
      staminaData::parse(text);
      break;
    default:
      CorvaneSDK_StorageMgr::GetInstance().SetString(ArchiveData::kKey, text, false);
      ArchiveData::read();
      break;
  }
  return 0;
}
