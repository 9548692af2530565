/*
 * Turns a board with its clock and stars into a record of plain numbers and keeps that record as
 * JSON text in storage. of() builds it, write() stores it, and read() gives it back or nothing at
 * all. read() does not compare the grid with a level; fits() and hasTiles() answer that
 * separately.
 */
#include "src/play/archive_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/storage_mgr.h"

namespace {

using nlohmann::ordered_json;

}  // namespace

ArchiveData ArchiveData::of(const Board& link, std::int32_t time, std::int32_t curStar,
                            std::int32_t frozenTime) {
  ArchiveData record{time, {}, curStar, frozenTime};
  record.stage.reserve(link.size());
  for (const auto& row : link) {
    auto& codes = record.stage.emplace_back();
    codes.reserve(row.size());
    // Only valid cells keep their code, so a removed tile is saved as -1 whatever code it still
    // carries.
    for (const linkData& cell : row) codes.push_back(cell.valid ? cell.code : kEmpty);
  }
  return record;
}

bool ArchiveData::hasTiles() const {
  return std::ranges::any_of(stage, [](const auto& row) {
    return std::ranges::any_of(row, [](std::int32_t code) { return code != kEmpty; });
  });
}

// The 2 is for the border on both sides: 8 columns and 10 rows need 12 rows of 10 values.
bool ArchiveData::fits(std::int32_t columns, std::int32_t rows) const {
  return std::cmp_equal(stage.size(), rows + 2) &&
         std::ranges::all_of(
             stage, [columns](const auto& row) { return std::cmp_equal(row.size(), columns + 2); });
}

std::optional<ArchiveData> ArchiveData::read() {
  std::string text = storage().GetString(kKey, "", false);
  if (text.empty()) return std::nullopt;
  // Kept as it is when damaged: the next removal writes a good record over it.
  ordered_json j = ordered_json::parse(text, nullptr, false);
  // Parsing is told not to throw; broken text gives a discarded value, which is_object() then
  // refuses.
  ArchiveData record;
  if (!j.is_object() || !readMembers(j, record)) {
    eng::log::warn("saved level is damaged and read as absent: ", eng::log::excerpt(text, 80));
    return std::nullopt;
  }
  return record;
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

// Stops at the first member that does not read, so v may be half filled on false; callers must
// drop or reset it.
bool ArchiveData::readMembers(const ordered_json& j, ArchiveData& v) {
  return json_member::read(j, "time", v.time) && json_member::read(j, "stage", v.stage) &&
         json_member::read(j, "curStar", v.curStar) &&
         json_member::read(j, "frozenTime", v.frozenTime);
}

void from_json(const ordered_json& j, ArchiveData& v) {
  if (!ArchiveData::readMembers(j, v)) v = ArchiveData{};
}
