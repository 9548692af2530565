/*
 * Keeps the list of owed rewards as one JSON text in storage. Nothing is cached: an operation
 * reads the whole record, changes its copy and writes the whole text back, so a loaded Record must
 * not be kept across another call that writes. Ids come from a counter stored beside the list,
 * which lets a panel name its reward later. A reward leaves the list either by its id through
 * remove, which books nothing itself, or together with the rest in grantAll, which books through
 * grant.
 */
#include "src/resources/pending_awards.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "src/resources/coin_mgr.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

using nlohmann::ordered_json;

struct Record {
  std::int32_t next = 1;
  std::vector<PendingAwards::Entry> awards;
};

// An entry is taken whole or not at all: one amount that does not read drops it. Ids start at 1
// and a multiple is at least 1, so lower values are refused too.
std::optional<PendingAwards::Entry> entryOf(const ordered_json& j) {
  if (!j.is_object()) return std::nullopt;
  PendingAwards::Entry entry;
  bool readable = json_member::read(j, "id", entry.id) &&
                  json_member::read(j, "page", entry.page) &&
                  json_member::read(j, "multiple", entry.multiple);
  for (const AwardKind& kind : kAwardKinds)
    readable = readable && json_member::read(j, kind.key, entry.award.*(kind.amount));
  if (!readable || entry.id <= 0 || entry.multiple < 1) return std::nullopt;
  return entry;
}

Record readRecord() {
  std::string text = storage().GetString(PendingAwards::kKey, "", false);
  Record record;
  if (text.empty()) return record;
  // With exceptions switched off, a malformed text gives a discarded value, which is no object and
  // so ends in the warning below.
  ordered_json j = ordered_json::parse(text, nullptr, false);
  bool readable = j.is_object() && json_member::read(j, "next", record.next) &&
                  j.contains("awards") && j["awards"].is_array();
  if (readable) {
    for (const ordered_json& each : j["awards"]) {
      std::optional<PendingAwards::Entry> entry = entryOf(each);
      if (!entry) {
        eng::log::warn("pending awards: an entry does not read and is dropped: ",
                       json_member::excerpt(each));
        continue;
      }
      record.awards.push_back(std::move(*entry));
    }
  } else {
    eng::log::warn("pending awards: the stored record does not read and is dropped: ",
                   json_member::cut(text));
  }
  // Lifts next above the ids present, so a new reward cannot share an id with a stored one.
  // Entries 3 and 7 with a stored next of 5 give 8.
  for (const PendingAwards::Entry& entry : record.awards)
    record.next = std::max(record.next, saturating::add(entry.id, 1));
  // A stored next of 0 or below would hand out ids that entryOf refuses on the next read.
  record.next = std::max(record.next, 1);
  return record;
}

void saveRecord(const Record& record) {
  ordered_json awards = ordered_json::array();
  for (const PendingAwards::Entry& entry : record.awards) {
    ordered_json j{{"id", entry.id}, {"page", entry.page}};
    // Writing and reading both walk kAwardKinds, so a kind added there is covered on both sides.
    // The award's own id, album and albumList are not in that table and are not stored.
    for (const AwardKind& kind : kAwardKinds) j[std::string(kind.key)] = entry.award.*(kind.amount);
    j["multiple"] = entry.multiple;
    awards.push_back(std::move(j));
  }
  ordered_json j{{"next", record.next}, {"awards", std::move(awards)}};
  // The replace handler puts a substitute character in place of invalid UTF-8 in page; the default
  // handler would throw.
  storage().SetString(PendingAwards::kKey,
                      j.dump(-1, ' ', false, ordered_json::error_handler_t::replace), false);
}

}  // namespace

std::int32_t PendingAwards::add(const GiftAwardItem& award, std::string_view page) {
  Record record = readRecord();
  std::int32_t id = record.next;
  record.next = saturating::add(id, 1);
  record.awards.push_back({id, std::string(page), award, 1});
  saveRecord(record);
  return id;
}

void PendingAwards::setMultiple(std::int32_t id, std::int32_t multiple) {
  Record record = readRecord();
  auto entry = std::ranges::find(record.awards, id, &Entry::id);
  if (entry == record.awards.end()) return;
  entry->multiple = std::max(1, multiple);
  saveRecord(record);
}

// A second call with the same id finds nothing and answers false, so a caller that books only on
// true books the reward once.
bool PendingAwards::remove(std::int32_t id) {
  Record record = readRecord();
  auto entry = std::ranges::find(record.awards, id, &Entry::id);
  if (entry == record.awards.end()) return false;
  record.awards.erase(entry);
  saveRecord(record);
  return true;
}

std::size_t PendingAwards::grantAll() {
  Record record = readRecord();
  if (record.awards.empty()) return 0;
  // Booking and emptying the list belong to one transaction; saved apart, a stop between them
  // would book the same rewards again at the next start.
  auto step = storage().transaction();
  for (const Entry& entry : record.awards) {
    grant(entry.award, entry.multiple);
    eng::log::info("pending awards: the reward of ", entry.page, " (", entry.award.coin, " coins, ",
                   entry.award.hint, " hints, ", entry.award.bomb, " bombs, ", entry.award.upset,
                   " shuffles, ", entry.award.frozen, " frozen clocks, times ", entry.multiple,
                   ") was not taken before the game stopped; booked now");
  }
  std::size_t granted = record.awards.size();
  // Only the entries go; next is kept, so ids already handed out are not used again.
  record.awards.clear();
  saveRecord(record);
  return granted;
}

std::vector<PendingAwards::Entry> PendingAwards::read() { return readRecord().awards; }

void PendingAwards::grant(const GiftAwardItem& award, std::int32_t multiple) {
  for (const AwardKind& kind : kAwardKinds) {
    // Two bombs with a multiple of 2 book 4, and a product too large for the type stays at its
    // limit. Amounts of 0 are skipped, which also spares a coin update event when no coins are
    // given.
    std::int32_t booked = saturating::mul(award.*(kind.amount), multiple);
    if (booked == 0) continue;
    if (kind.key == "coin") {
      G1_Tavoro_CoinMgr::add(booked);
    } else {
      G1_Tavoro_Global::getPropNumByKey(kind.key, booked);
    }
  }
}
