// Stored offer records for tests of the screens that show the offers.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "src/features/time_pack_record.h"
#include "src/sdk/store/storage_mgr.h"

namespace screens_test {

// Stores a time pack made at `made` with these entries per card.
inline void storeTimePack(std::array<std::int32_t, 3> videoTimes, std::int64_t made) {
  GiftTimePackRecord pack;
  pack.videoTimes = videoTimes;
  pack.createTime = made;
  nlohmann::ordered_json j;
  to_json(j, pack);
  CorvaneSDK_StorageMgr::GetInstance().SetString(GiftTimePackRecord::kKey, j.dump(), false);
}

}  // namespace screens_test
