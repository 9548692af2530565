#include "engine/services/settings.h"
#include "engine/core/run.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "settings.db";
// Another running instance may hold the file for a moment while it writes.
constexpr int kLockWaitMs = 1000;

// The type a key holds, as stored in the kind column.
enum class Kind : int { String = 1, Int = 2, Float = 3 };

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Resets a cached statement when a call is done with it, so that it holds no lock and no
// pointer to the caller's text afterwards.
class StatementUse {
 public:
  explicit StatementUse(const Statement& statement) : statement_(statement.get()) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  void bind(int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of an empty text.
    sqlite3_bind_text(statement_, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void bind(int index, std::int32_t value) { sqlite3_bind_int(statement_, index, value); }
  void bind(int index, float value) { sqlite3_bind_double(statement_, index, value); }
  void bind(int index, Kind kind) { sqlite3_bind_int(statement_, index, static_cast<int>(kind)); }
  int step() { return sqlite3_step(statement_); }
  sqlite3_stmt* row() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

bool is_damage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An open database with the store's statements prepared.
struct Connection {
  Db db;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement remove_all;
};

// Why a file could not be used as the store; damaged means the file itself is bad.
struct Refusal {
  std::string reason;
  bool damaged = false;
};

using Attempt = std::variant<Connection, Refusal>;

Refusal refusal(sqlite3* db, int code) { return {sqlite3_errmsg(db), is_damage(code)}; }

// Runs a statement that must answer "ok" in its first row.
std::optional<Refusal> check_integrity(sqlite3* db) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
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

Attempt connect(const std::string& path) {
  sqlite3* raw = nullptr;
  int code =
      sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection c;
  c.db.reset(raw);
  if (code != SQLITE_OK) return refusal(raw, code);
  sqlite3* db = c.db.get();
  sqlite3_busy_timeout(db, kLockWaitMs);
  if (auto bad = check_integrity(db)) return *bad;
  code = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return refusal(db, code);
  const std::pair<const char*, Statement*> statements[] = {
      {"SELECT kind, value FROM prefs WHERE key = ?1", &c.select},
      {"INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &c.upsert},
      {"DELETE FROM prefs WHERE key = ?1", &c.remove},
      {"DELETE FROM prefs", &c.remove_all},
  };
  for (auto [sql, statement] : statements) {
    if (auto bad = prepare(db, sql, *statement)) return *bad;
  }
  // Only a file known to be ours is switched to WAL. With NORMAL sync a commit is in the log
  // file when the call returns, so it survives the process being killed; a power cut may
  // drop the last commits but never damages the file. Full sync would cost a flash flush on
  // every write.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return refusal(db, code);
  }
  return c;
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

Attempt connect_file(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return Refusal{"cannot create " + folder.string() + ": " + error.message()};
  fs::path file = folder / kFileName;
  Attempt attempt = connect(file.string());
  auto* refused = std::get_if<Refusal>(&attempt);
  if (!refused || !refused->damaged) return attempt;
  Result<fs::path> aside = set_aside(file);
  if (!aside) return Refusal{refused->reason + "; " + aside.error()};
  log::error("settings: ", file.string(), " is damaged (", refused->reason, "); moved to ",
             aside->string(), ", starting a fresh store");
  return connect(file.string());
}

}  // namespace

struct Settings::Impl {
  Connection connection;
  Backing backing;
  std::int64_t commits = 0;

  // The value of a row of the select statement; none for a kind this store never writes or
  // a number its kind cannot hold (another program's or a damaged row).
  static std::optional<Value> value_of(sqlite3_stmt* row) {
    switch (static_cast<Kind>(sqlite3_column_int(row, 0))) {
      case Kind::String: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        return std::string(text ? text : "",
                           static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
      }
      case Kind::Int: {
        sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (!std::in_range<std::int32_t>(value)) return std::nullopt;
        return static_cast<std::int32_t>(value);
      }
      case Kind::Float: {
        // SQLite keeps a NaN as NULL.
        if (sqlite3_column_type(row, 1) == SQLITE_NULL)
          return std::numeric_limits<float>::quiet_NaN();
        double value = sqlite3_column_double(row, 1);
        if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
          return std::nullopt;
        return static_cast<float>(value);
      }
    }
    return std::nullopt;
  }

  std::optional<Value> find(std::string_view key) const {
    StatementUse use(connection.select);
    use.bind(1, key);
    int code = use.step();
    if (code == SQLITE_ROW) {
      std::optional<Value> value = value_of(use.row());
      if (!value) log::warn("settings: ", key, " holds a value this store does not read; missing");
      return value;
    }
    if (code != SQLITE_DONE)
      log::error("settings: cannot read ", key, ": ", sqlite3_errmsg(connection.db.get()));
    return std::nullopt;
  }

  // Runs a prepared write (already bound) and reports its failure.
  Status write(StatementUse& use, std::string_view what) const {
    if (use.step() == SQLITE_DONE) return {};
    std::string reason = sqlite3_errmsg(connection.db.get());
    log::error("settings: cannot ", what, ": ", reason);
    return Error{"cannot " + std::string(what) + ": " + reason};
  }

  template <class T>
  Status store(std::string_view key, Kind kind, T value) const {
    StatementUse use(connection.upsert);
    use.bind(1, key);
    use.bind(2, kind);
    use.bind(3, value);
    return write(use, "write " + std::string(key));
  }
};

namespace {
Status not_open(std::string_view key) {
  log::error("settings: store not open, ", key, " is not written");
  return Error{"settings store is not open"};
}
}  // namespace

Settings::Settings() = default;
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

Settings& Settings::instance() { return Run::current().get<Settings>(); }

Settings::Backing Settings::open(const fs::path& folder) {
  close();
  Attempt attempt = connect_file(folder);
  if (auto* refused = std::get_if<Refusal>(&attempt)) {
    log::error("settings: cannot use the store in ", folder.string(), " (", refused->reason,
               "); values of this run are kept in memory only");
    return open_in_memory();
  }
  if (auto* connection = std::get_if<Connection>(&attempt)) {
    impl_ = std::make_unique<Impl>(Impl{std::move(*connection), Backing::File});
    sqlite3_commit_hook(
        impl_->connection.db.get(),
        [](void* impl) {
          ++static_cast<Impl*>(impl)->commits;
          return 0;
        },
        impl_.get());
  }
  return this->backing();
}

Settings::Backing Settings::open_in_memory() {
  close();
  Attempt attempt = connect(":memory:");
  if (auto* connection = std::get_if<Connection>(&attempt)) {
    impl_ = std::make_unique<Impl>(Impl{std::move(*connection), Backing::Memory});
  }
  return backing();
}

void Settings::close() { impl_.reset(); }

Settings::Backing Settings::backing() const { return impl_ ? impl_->backing : Backing::Closed; }

std::optional<Settings::Value> Settings::find(std::string_view key) const {
  return impl_ ? impl_->find(key) : std::nullopt;
}

namespace {
// The value when it is a T, else the fallback.
template <class T>
T held_or(std::optional<Settings::Value> value, T fallback) {
  T* held = value ? std::get_if<T>(&*value) : nullptr;
  return held ? std::move(*held) : fallback;
}
}  // namespace

std::string Settings::get_string(std::string_view key, std::string_view fallback) const {
  return held_or(find(key), std::string(fallback));
}

std::int32_t Settings::get_int(std::string_view key, std::int32_t fallback) const {
  return held_or(find(key), fallback);
}

float Settings::get_float(std::string_view key, float fallback) const {
  return held_or(find(key), fallback);
}

Status Settings::set_string(std::string_view key, std::string_view value) {
  return impl_ ? impl_->store(key, Kind::String, value) : not_open(key);
}

Status Settings::set_int(std::string_view key, std::int32_t value) {
  return impl_ ? impl_->store(key, Kind::Int, value) : not_open(key);
}

Status Settings::set_float(std::string_view key, float value) {
  return impl_ ? impl_->store(key, Kind::Float, value) : not_open(key);
}

std::int64_t Settings::commits() const { return impl_ ? impl_->commits : 0; }

bool Settings::has_key(std::string_view key) const { return find(key).has_value(); }

Status Settings::delete_key(std::string_view key) {
  if (!impl_) return not_open(key);
  StatementUse use(impl_->connection.remove);
  use.bind(1, key);
  return impl_->write(use, "delete " + std::string(key));
}

Status Settings::delete_all() {
  if (!impl_) return not_open("(all keys)");
  StatementUse use(impl_->connection.remove_all);
  return impl_->write(use, "delete all keys");
}

}  // namespace eng
