/*
 * Reads the game's SQLite store into memory after a run and judges whether its values can still be
 * used. read() opens the database, runs SQLite's own integrity check, copies the prefs table into
 * values_ and lets check_readable() look through the copy. Faults found on the way are gathered as
 * text in problems_ instead of being thrown, so one snapshot can report several. The getters work
 * on the copied values alone and give none, or an empty map, for what is missing or unreadable.
 */
#include "store_snapshot.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

using Json = nlohmann::json;

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

// Records are JSON objects or lists; wrapped values carry a record as text inside.
bool looks_like_json(const std::string& text) {
  return !text.empty() && (text[0] == '{' || text[0] == '[');
}

// The number must fill the text: "12" gives 12, but "12a" uses two of three characters and gives
// none. Empty or out-of-range text makes stoll throw, which also ends as none.
std::optional<std::int64_t> whole_number(const std::string& text) {
  try {
    size_t used = 0;
    std::int64_t n = std::stoll(text, &used);
    if (used == text.size()) return n;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

StoreSnapshot StoreSnapshot::read(const std::filesystem::path& data_dir) {
  StoreSnapshot s;
  sqlite3* raw = nullptr;
  // Without SQLITE_OPEN_CREATE a missing store is an error and not a new empty one. Write access
  // lets SQLite roll back a journal that a killed run left behind.
  int code =
      sqlite3_open_v2((data_dir / "settings.db").c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // Owned before the code is checked, because SQLite usually hands out a handle even when opening
  // fails, and that one must be closed too.
  Db db(raw);
  if (code != SQLITE_OK) {
    s.problems_.push_back("cannot open the store: " + std::string(sqlite3_errstr(code)));
    return s;
  }
  auto each_row = [&](const char* sql, auto&& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
      s.problems_.push_back(std::string(sql) + ": " + sqlite3_errmsg(db.get()));
      return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
  };
  auto text = [](sqlite3_stmt* st, int column) {
    const unsigned char* t = sqlite3_column_text(st, column);
    // A NULL column comes back as a null pointer, from which no string may be built.
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  };
  each_row("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
    if (std::string verdict = text(st, 0); verdict != "ok")
      s.problems_.push_back("integrity: " + verdict);
  });
  each_row("SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* st) {
    s.values_[text(st, 0)] = Value{sqlite3_column_int(st, 1), text(st, 2)};
  });
  s.check_readable();
  return s;
}

void StoreSnapshot::check_readable() {
  for (const auto& [key, value] : values_) {
    if (value.kind < 1 || value.kind > 3)
      problems_.push_back(key + ": unknown kind " + std::to_string(value.kind));
    // Text of kind 1 that does not start like JSON is taken as plain text and passes.
    if (value.kind != 1 || !looks_like_json(value.text)) continue;
    // With exceptions turned off, broken text gives a discarded value that can be tested.
    Json parsed = Json::parse(value.text, nullptr, false);
    // Both layers are tried: {"data":"[1,2"} parses as an object, yet its inner text breaks off
    // and is reported as a damaged wrapped record.
    if (parsed.is_discarded()) {
      problems_.push_back(key + ": damaged record " + value.text);
    } else if (parsed.is_object() && parsed.contains("data") && parsed["data"].is_string() &&
               looks_like_json(parsed["data"].get<std::string>()) &&
               Json::parse(parsed["data"].get<std::string>(), nullptr, false).is_discarded()) {
      problems_.push_back(key + ": damaged wrapped record " + value.text);
    }
  }
  // An absent level, coin or prop entry is no problem here; only a value that is present but
  // malformed is reported.
  if (auto text = unwrap("tavoro_cur_level"); text && !whole_number(*text))
    problems_.push_back("the level is no number: " + *text);
  if (auto it = values_.find("Key_Gold"); it != values_.end() && !whole_number(it->second.text))
    problems_.push_back("the coins are no number: " + it->second.text);
  if (auto text = unwrap("tavoro_level_mode_prop_num")) {
    // Iterating a JSON object visits its values, so each count is tested and an empty object
    // passes. Unparsable text is not an object and is reported.
    Json stock = Json::parse(*text, nullptr, false);
    bool counts = stock.is_object() &&
                  std::ranges::all_of(stock, [](const Json& n) { return n.is_number_integer(); });
    if (!counts) problems_.push_back("the prop stock is no map of counts: " + *text);
  }
}

// Takes the inner text out of a wrapped value: {"data":"5"} gives "5". A missing key, broken JSON
// or a "data" that is not a string gives none.
std::optional<std::string> StoreSnapshot::unwrap(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  Json wrapped = Json::parse(it->second.text, nullptr, false);
  if (!wrapped.is_object() || !wrapped.contains("data") || !wrapped["data"].is_string())
    return std::nullopt;
  return wrapped["data"].get<std::string>();
}

std::optional<std::int64_t> StoreSnapshot::level() const {
  auto text = unwrap("tavoro_cur_level");
  return text ? whole_number(*text) : std::nullopt;
}

// The coins are stored as bare text, so they are read without unwrap().
std::optional<std::int64_t> StoreSnapshot::coins() const {
  auto it = values_.find("Key_Gold");
  return it == values_.end() ? std::nullopt : whole_number(it->second.text);
}

std::map<std::string, std::int64_t> StoreSnapshot::props() const {
  std::map<std::string, std::int64_t> stock;
  auto text = unwrap("tavoro_level_mode_prop_num");
  Json map = text ? Json::parse(*text, nullptr, false) : Json();
  if (!map.is_object()) return stock;
  // Entries that are not integers are left out here; check_readable() has already reported such a
  // stock.
  for (const auto& [name, count] : map.items())
    if (count.is_number_integer()) stock[name] = count.get<std::int64_t>();
  return stock;
}

std::optional<nlohmann::json> StoreSnapshot::gift_box() const {
  auto it = values_.find("tavoro_giftboxdata_record");
  if (it == values_.end() || it->second.text.empty()) return std::nullopt;
  Json record = Json::parse(it->second.text, nullptr, false);
  return record.is_object() ? std::optional(record) : std::nullopt;
}
