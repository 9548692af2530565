#include "src/play/archive_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "src/sdk/storage_mgr.h"

namespace {

using nlohmann::ordered_json;

CorvaneSDK_StorageMgr& storage() { return CorvaneSDK_StorageMgr::GetInstance(); }

}  // namespace

ArchiveData ArchiveData::of(const Board& link, std::int32_t time, std::int32_t curStar,
                            std::int32_t frozenTime) {
  ArchiveData record{time, {}, curStar, frozenTime};
  record.stage.reserve(link.size());
  for (const auto& row : link) {
    auto& codes = record.stage.emplace_back();
    codes.reserve(row.size());
    for (const linkData& cell : row) codes.push_back(cell.valid ? cell.code : kEmpty);
  }
  return record;
}

bool ArchiveData::hasTiles() const {
  return std::ranges::any_of(stage, [](const auto& row) {
    return std::ranges::any_of(row, [](std::int32_t code) { return code != kEmpty; });
  });
}

bool ArchiveData::fits(std::int32_t columns, std::int32_t rows) const {
  return std::cmp_equal(stage.size(), rows + 2) &&
         std::ranges::all_of(
             stage, [columns](const auto& row) { return std::cmp_equal(row.size(), columns + 2); });
}

std::optional<ArchiveData> ArchiveData::read() {
  std::string text = storage().GetString(kKey, "", false);
  if (text.empty()) return std::nullopt;
  try {
    return ordered_json::parse(text).get<ArchiveData>();
  } catch (const ordered_json::exception& e) {
    // Kept as it is: the next removal writes a good record over it.
    eng::log::warn("saved level is damaged and read as absent (", e.what(), ")");
    return std::nullopt;
  }
}

void ArchiveData::write() const {
  storage().SetString(
      kKey, ordered_json(*this).dump(-1, ' ', false, ordered_json::error_handler_t::replace),
      false);
}

void ArchiveData::erase() { storage().SetString(kKey, "", false); }

void to_json(ordered_json& j, const ArchiveData& v) {
  j = {{"time", v.time}, {"stage", v.stage}, {"curStar", v.curStar}, {"frozenTime", v.frozenTime}};
}

void from_json(const ordered_json& j, ArchiveData& v) {
  v.time = j.value("time", v.time);
  v.stage = j.value("stage", v.stage);
  v.curStar = j.value("curStar", v.curStar);
  v.frozenTime = j.value("frozenTime", v.frozenTime);
}
