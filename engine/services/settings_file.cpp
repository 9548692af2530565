#include "engine/services/settings_file.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/log.h"

namespace eng::settings_file {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "settings.db";
// Another running instance may hold the file for a moment while it writes.
constexpr int kLockWaitMs = 1000;
// Once folded back, the write-ahead log is cut back to this size: above what it reaches
// (kCheckpointNow pages), so that it keeps the disk space it has once it has it, rather than
// giving it back and asking for it again on a nearly full disk.
constexpr const char* kLogLimit = "PRAGMA journal_size_limit=262144";

// Why a file could not be used as the store; damaged means the file itself is bad.
struct Refusal {
  std::string reason;
  bool damaged = false;
};

template <class T>
using Attempt = std::variant<T, Refusal>;

bool is_damage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Refusal refusal(sqlite3* db, int code) {
  return {db ? sqlite3_errmsg(db) : sqlite3_errstr(code), is_damage(code)};
}

Attempt<Db> open_db(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (code != SQLITE_OK) return refusal(raw, code);
  sqlite3_busy_timeout(raw, kLockWaitMs);
  return db;
}

// The whole file is read: a damaged page or rows out of key order are found here.
std::optional<Refusal> check_integrity(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &raw, nullptr);
  Statement check(raw);
  if (code != SQLITE_OK) return refusal(db, code);
  code = sqlite3_step(raw);
  if (code != SQLITE_ROW) return refusal(db, code);
  auto answer = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
  if (answer && std::string_view(answer) == "ok") return std::nullopt;
  return Refusal{std::string("integrity check: ") + (answer ? answer : "no answer"), true};
}

std::optional<Refusal> prepare(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  if (code == SQLITE_OK) return std::nullopt;
  // A plain error here means a table of another shape: not a store of ours.
  return Refusal{sqlite3_errmsg(db), code == SQLITE_ERROR || is_damage(code)};
}

std::optional<Refusal> exec(sqlite3* db, const char* sql) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return std::nullopt;
  return refusal(db, code);
}

// The store's table and statements on an open, checked database.
Attempt<Connection> prepare_store(Db db, bool wal) {
  Connection c;
  c.db = std::move(db);
  sqlite3* raw = c.db.get();
  if (auto bad = exec(raw,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID"))
    return *bad;
  const std::pair<const char*, Statement*> statements[] = {
      {"SELECT kind, value FROM prefs WHERE key = ?1", &c.select},
      {"INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &c.upsert},
      {"DELETE FROM prefs WHERE key = ?1", &c.remove},
      {"DELETE FROM prefs", &c.remove_all},
      {"BEGIN", &c.begin},
      {"COMMIT", &c.commit},
      {"ROLLBACK", &c.rollback},
  };
  for (auto [sql, statement] : statements) {
    if (auto bad = prepare(raw, sql, *statement)) return *bad;
  }
  if (!wal) return c;
  // Only a file known to be ours is switched to WAL. With NORMAL sync a commit is in the log
  // file when the call returns, so it survives the process being killed; a power cut may
  // drop the last commits but never damages the file. Full sync would cost a flash flush on
  // every write.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kLogLimit}) {
    if (auto bad = exec(raw, sql)) return *bad;
  }
  // Settings folds the log back itself, off the main thread where it can.
  sqlite3_wal_autocheckpoint(raw, 0);
  return c;
}

Attempt<Connection> connect(const std::string& path) {
  Attempt<Db> db = open_db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (auto* refused = std::get_if<Refusal>(&db)) return *refused;
  if (auto bad = check_integrity(std::get<Db>(db).get())) return *bad;
  return prepare_store(std::move(std::get<Db>(db)), true);
}

// A file URI of a path, with the characters that a URI gives a meaning escaped.
std::string file_uri(const fs::path& path, const char* query) {
  std::string uri = "file:";
  for (char c : path.string()) {
    if (c == '?' || c == '#' || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// A file opened for reading only and checked. A file whose folder cannot be written is
// opened as unchanging when its log cannot be read otherwise.
Attempt<Db> open_checked_read_only(const fs::path& file) {
  Refusal last;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    Attempt<Db> db = open_db(file_uri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (auto* refused = std::get_if<Refusal>(&db)) {
      last = *refused;
      continue;
    }
    std::optional<Refusal> bad = check_integrity(std::get<Db>(db).get());
    if (!bad) return db;
    last = *bad;
    if (last.damaged) break;
  }
  return last;
}

Status copy_database(sqlite3* from, sqlite3* to) {
  sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
  if (!copy) return Error{sqlite3_errmsg(to)};
  int stepped = sqlite3_backup_step(copy, -1);
  int finished = sqlite3_backup_finish(copy);
  if (stepped != SQLITE_DONE) return Error{sqlite3_errstr(stepped)};
  if (finished != SQLITE_OK) return Error{sqlite3_errmsg(to)};
  return {};
}

// A name next to file that no earlier damaged copy uses.
fs::path aside_name(const fs::path& file) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  std::string base = file.string() + ".damaged-" + std::to_string(now);
  fs::path name = base;
  for (int n = 1; fs::exists(name); ++n) name = base + "." + std::to_string(n);
  return name;
}

// Moves a damaged file and its journals aside, where they can still be inspected; the
// journals keep SQLite's suffixes so that the copy opens with them.
Result<fs::path> set_aside(const fs::path& file) {
  fs::path aside = aside_name(file);
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) return Error{"cannot rename " + file.string() + ": " + error.message()};
  for (const char* suffix : {"-wal", "-journal"}) {
    fs::path journal = file.string() + suffix;
    if (fs::exists(journal, error)) fs::rename(journal, aside.string() + suffix, error);
    if (error) log::warn("settings: cannot rename ", journal, ": ", error.message());
  }
  fs::remove(file.string() + "-shm", error);  // an index only, rebuilt on open
  return aside;
}

// The newest backup that reads, copied into file (which does not exist); its name, or
// none when no backup reads.
std::optional<fs::path> restore_backup(const fs::path& file) {
  for (int generation : {1, 2}) {
    fs::path backup = backup_name(file, generation);
    std::error_code error;
    if (!fs::exists(backup, error)) continue;
    Attempt<Db> from = open_checked_read_only(backup);
    if (auto* refused = std::get_if<Refusal>(&from)) {
      log::warn("settings: backup ", backup.string(), " does not read (", refused->reason, ")");
      continue;
    }
    Attempt<Db> to = open_db(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (auto* refused = std::get_if<Refusal>(&to)) {
      log::error("settings: cannot write ", file.string(), ": ", refused->reason);
      return std::nullopt;
    }
    Status copied = copy_database(std::get<Db>(from).get(), std::get<Db>(to).get());
    if (copied) return backup;
    log::warn("settings: cannot copy ", backup.string(), ": ", copied.error());
    std::get<Db>(to).reset();
    fs::remove(file, error);
  }
  return std::nullopt;
}

void scan_rows(sqlite3* db, std::map<std::string, Settings::Value>& rows);

// Every row of a damaged store that still reads: a scan from each end, so that one bad
// page loses only the rows on it.
std::map<std::string, Settings::Value> salvage_rows(const fs::path& damaged) {
  std::map<std::string, Settings::Value> rows;
  {
    Attempt<Db> db = open_db(file_uri(damaged, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (auto* opened = std::get_if<Db>(&db)) scan_rows(opened->get(), rows);
  }
  // Reading made an index and perhaps an empty log beside the copy; neither holds anything.
  std::error_code error;
  fs::remove(damaged.string() + "-shm", error);
  fs::path log = damaged.string() + "-wal";
  if (fs::exists(log, error) && fs::file_size(log, error) == 0) fs::remove(log, error);
  return rows;
}

void scan_rows(sqlite3* db, std::map<std::string, Settings::Value>& rows) {
  for (const char* sql : {"SELECT key, kind, value FROM prefs ORDER BY key",
                          "SELECT key, kind, value FROM prefs ORDER BY key DESC"}) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) break;
    Statement scan(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
      auto key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
      std::optional<Settings::Value> value = value_of(raw, 1);
      if (key && value)
        rows.insert_or_assign(
            std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))),
            std::move(*value));
    }
  }
}

// Writes the salvaged rows over the store in one step.
void write_rows(Connection& c, const std::map<std::string, Settings::Value>& rows) {
  sqlite3* db = c.db.get();
  exec(db, "BEGIN");
  for (const auto& [key, value] : rows) {
    sqlite3_stmt* upsert = c.upsert.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::String));
      sqlite3_bind_text(upsert, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (auto* number = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
      sqlite3_bind_int(upsert, 3, *number);
    } else {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
      sqlite3_bind_double(upsert, 3, std::get<float>(value));
    }
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
  }
  if (exec(db, "COMMIT")) {
    log::error("settings: the salvaged rows could not be written: ", sqlite3_errmsg(db));
    exec(db, "ROLLBACK");
  }
}

// A damaged file: aside, the newest good backup in its place, what still reads over it.
Result<Opened> recover(const fs::path& file, const std::string& reason) {
  Result<fs::path> aside = set_aside(file);
  if (!aside) return Error{reason + "; " + aside.error()};
  std::optional<fs::path> restored = restore_backup(file);
  Attempt<Connection> attempt = connect(file.string());
  if (auto* refused = std::get_if<Refusal>(&attempt))
    return Error{reason + "; the replacement does not open either: " + refused->reason};
  Opened opened{std::move(std::get<Connection>(attempt)), Settings::Backing::File, {}};
  std::map<std::string, Settings::Value> rows = salvage_rows(*aside);
  write_rows(opened.connection, rows);
  opened.problems.push_back(restored ? Settings::Problem::Restored : Settings::Problem::Replaced);
  log::error("settings: ", file.string(), " is damaged (", reason, "); moved to ", aside->string(),
             "; ", restored ? "restored from " + restored->filename().string() : "no backup reads",
             ", ", rows.size(), " rows of it still read and are kept");
  return opened;
}

// A file that cannot be written, read into memory.
Result<Opened> read_into_memory(const fs::path& file) {
  Attempt<Db> from = open_checked_read_only(file);
  if (auto* refused = std::get_if<Refusal>(&from))
    return Error{"it cannot be written and does not read: " + refused->reason};
  Attempt<Db> memory = open_db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (auto* refused = std::get_if<Refusal>(&memory)) return Error{refused->reason};
  Db copy = std::move(std::get<Db>(memory));
  if (Status copied = copy_database(std::get<Db>(from).get(), copy.get()); !copied)
    return Error{"cannot read it into memory: " + copied.error()};
  Attempt<Connection> prepared = prepare_store(std::move(copy), false);
  if (auto* refused = std::get_if<Refusal>(&prepared))
    return Error{"not a store of ours: " + refused->reason};
  log::error("settings: ", file.string(),
             " cannot be written; its values are read and this run's changes are not kept");
  return Opened{std::move(std::get<Connection>(prepared)),
                Settings::Backing::ReadOnly,
                {Settings::Problem::ReadOnly}};
}

bool writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace

std::string_view raw_text(sqlite3_stmt* row, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

std::optional<Settings::Value> value_of(sqlite3_stmt* row, int first_column) {
  int value = first_column + 1;
  switch (static_cast<Kind>(sqlite3_column_int(row, first_column))) {
    case Kind::String:
      return std::string(raw_text(row, value));
    case Kind::Int: {
      // SQLite would read a text as 0.
      if (sqlite3_column_type(row, value) != SQLITE_INTEGER) return std::nullopt;
      sqlite3_int64 number = sqlite3_column_int64(row, value);
      if (!std::in_range<std::int32_t>(number)) return std::nullopt;
      return static_cast<std::int32_t>(number);
    }
    case Kind::Float: {
      // SQLite keeps a NaN as NULL.
      int type = sqlite3_column_type(row, value);
      if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      double number = sqlite3_column_double(row, value);
      if (std::isfinite(number) && std::abs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
      return static_cast<float>(number);
    }
  }
  return std::nullopt;
}

Result<Opened> open_folder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Error{"cannot create " + folder.string() + ": " + error.message()};
  fs::path file = folder / kFileName;
  bool exists = fs::exists(file, error);
  if (exists && !(writable(folder) && writable(file))) return read_into_memory(file);
  Attempt<Connection> attempt = connect(file.string());
  if (auto* connected = std::get_if<Connection>(&attempt))
    return Opened{std::move(*connected), Settings::Backing::File, {}};
  const Refusal& refused = std::get<Refusal>(attempt);
  if (refused.damaged) return recover(file, refused.reason);
  return Error{refused.reason};
}

Db open_worker(const fs::path& file) {
  Attempt<Db> db = open_db(file.string(), SQLITE_OPEN_READWRITE);
  if (auto* refused = std::get_if<Refusal>(&db)) {
    log::warn("settings: no second connection to ", file.string(), ": ", refused->reason);
    return nullptr;
  }
  for (const char* sql : {"PRAGMA synchronous=NORMAL", kLogLimit})
    exec(std::get<Db>(db).get(), sql);
  return std::move(std::get<Db>(db));
}

Result<Connection> open_memory() {
  Attempt<Db> db = open_db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (auto* refused = std::get_if<Refusal>(&db)) return Error{refused->reason};
  Attempt<Connection> attempt = prepare_store(std::move(std::get<Db>(db)), false);
  if (auto* refused = std::get_if<Refusal>(&attempt)) return Error{refused->reason};
  return std::move(std::get<Connection>(attempt));
}

fs::path backup_name(const fs::path& file, int generation) {
  return file.string() + ".bak" + std::to_string(generation);
}

Status write_backup(sqlite3* db, const fs::path& file) {
  fs::path fresh = file.string() + ".bak-new";
  std::error_code error;
  fs::remove(fresh, error);
  {
    Attempt<Db> to = open_db(fresh.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (auto* refused = std::get_if<Refusal>(&to)) return Error{refused->reason};
    sqlite3* copy = std::get<Db>(to).get();
    // A backup cut short by a power loss does not read and the older one is used: no
    // journal and no flush are needed for it.
    exec(copy, "PRAGMA journal_mode=OFF");
    exec(copy, "PRAGMA synchronous=OFF");
    if (Status copied = copy_database(db, copy); !copied) {
      std::get<Db>(to).reset();
      fs::remove(fresh, error);
      return copied;
    }
  }
  fs::path newest = backup_name(file, 1);
  if (fs::exists(newest, error)) fs::rename(newest, backup_name(file, 2), error);
  if (!error) fs::rename(fresh, newest, error);
  if (error) return Error{"cannot keep the backup: " + error.message()};
  return {};
}

}  // namespace eng::settings_file
