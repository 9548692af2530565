/*
 * Stores typed values by key in an SQLite database, in a file or in memory. A setter builds an
 * upsert and passes it to write(), which refuses it when the store is closed or the open step has
 * failed, and reports SQLite's errors to the log and the listener. Nested steps only count depth;
 * the outermost one commits or rolls back and then runs the callbacks waiting for its end. Opening
 * and closing change serial_, which turns older Transaction handles into no-ops. A store in a file
 * also has a worker for log checkpoints and deferred backups.
 */
#include "engine/services/settings.h"

#include <set>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/services/settings_file.h"
#include "engine/services/settings_worker.h"

namespace eng {
namespace fs = std::filesystem;
using settings_file::Connection;
using settings_file::Kind;
using settings_file::Statement;

namespace {

// Resets a cached statement when a call is done with it, so that it holds no lock and no
// pointer to the caller's text afterwards.
class StatementUse {
 public:
  // Borrows the statement from the connection; two uses of the same statement must not overlap,
  // since the end of one resets the other.
  explicit StatementUse(const Statement& statement) : statement_(statement.get()) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must live until the
  // destructor clears the bindings.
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

// The low byte is the primary code and higher bits add detail: an extended code such as 778
// (0x30A) reduces to 10, an I/O error, and counts as WriteFailed.
Settings::Problem problem_of(int code) {
  return (code & 0xff) == SQLITE_FULL ? Settings::Problem::StorageFull
                                      : Settings::Problem::WriteFailed;
}

}  // namespace

// Holds what lives from one open to the next close. The SQLite hooks keep its raw address, so it
// stays in one heap object that is never moved, even when the Settings around it is.
struct Settings::Impl {
  Impl(Connection opened, Backing where, fs::path in_file = {}, std::vector<Problem> problems = {})
      : connection(std::move(opened)),
        backing(where),
        file(std::move(in_file)),
        met(std::move(problems)) {
    // Without a file there is no worker and no log to watch.
    if (file.empty()) return;
    worker = std::make_unique<SettingsWorker>(file);
    // SQLite calls this after a commit to the write-ahead log, with the log's size in pages. It
    // takes the place of SQLite's automatic checkpoint, so the log is copied back into the
    // database only as arranged here.
    sqlite3_wal_hook(
        db(),
        [](void* self, sqlite3* db, const char*, int pages) {
          SettingsWorker& worker = *static_cast<Impl*>(self)->worker;
          // The larger limit is tested first; otherwise the branch for the smaller one would catch
          // these sizes too.
          if (pages >= settings_file::kCheckpointNow) {
            // The worker has not kept up: the log must not outgrow a nearly full disk. A
            // checkpoint of the worker's that is still running would make this one give up
            // (and its backup's reading would keep the log from starting over), so wait.
            worker.wait_idle();
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
          } else if (pages >= settings_file::kCheckpointPages) {
            worker.checkpoint();
          }
          // Another code would make the statement report an error although its commit has already
          // happened.
          return SQLITE_OK;
        },
        this);
  }

  Connection connection;
  Backing backing;
  fs::path file;             // empty when the store is not a file
  std::vector<Problem> met;  // at open
  std::int64_t commits = 0;
  std::function<void()> commit_hook;
  int depth = 0;        // open step scopes
  bool failed = false;  // a write of the open step failed
  std::vector<std::function<void(bool)>> at_end;
  std::set<Problem> logged;  // failures logged since writes last succeeded
  // Last, so that it stops (and closes its connection) before the store's connection.
  std::unique_ptr<SettingsWorker> worker;

  sqlite3* db() const { return connection.db.get(); }

  void watch_commits() {
    sqlite3_commit_hook(
        db(),
        [](void* self) {
          auto* impl = static_cast<Impl*>(self);
          // Runs inside the commit, also for a single write outside a step, which is a transaction
          // of its own. The hook must not use this store's connection, and returning 0 lets the
          // commit go on; any other value would turn it into a rollback.
          ++impl->commits;
          if (impl->commit_hook) impl->commit_hook();
          return 0;
        },
        this);
  }

  std::optional<Value> find(std::string_view key) const {
    StatementUse use(connection.select);
    use.bind(1, key);
    int code = use.step();
    // A row that cannot be read counts as a missing key, so the getters answer with their
    // fallback.
    if (code == SQLITE_ROW) {
      std::optional<Value> value = settings_file::value_of(use.row());
      if (!value)
        log::warn("settings: ", key, " holds a value this store does not read (",
                  log::excerpt(settings_file::raw_text(use.row(), 1)), "); missing");
      return value;
    }
    // SQLITE_DONE means that the key has no row. Any other code is a failed read, which is logged
    // but looks like a missing key to the caller.
    if (code != SQLITE_DONE) log::error("settings: cannot read ", key, ": ", sqlite3_errmsg(db()));
    return std::nullopt;
  }

  // Runs a prepared statement without a result; true when it succeeded.
  static bool run(const Statement& statement) {
    return StatementUse(statement).step() == SQLITE_DONE;
  }

  // Rolls the open step back, unless SQLite already did after a failed write.
  void roll_back() {
    // Autocommit is off only while a transaction is open. After some errors, a full disk among
    // them, SQLite may end the transaction itself, and a second ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db())) run(connection.rollback);
  }

  // The list is moved out before the calls, so a callback may begin a step and register new
  // callbacks without disturbing this loop.
  void finish_step(bool committed) {
    failed = false;
    std::vector<std::function<void(bool)>> calls = std::move(at_end);
    at_end.clear();
    for (auto& call : calls) call(committed);
  }
};

namespace {
Status not_open(std::string_view what) {
  log::error("settings: store not open, ", what, " is not written");
  return Error{"settings store is not open"};
}
}  // namespace

Settings::Settings() = default;
Settings::~Settings() { close(); }
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

Settings& Settings::instance() { return Run::current().get<Settings>(); }

// --- opening ---

Settings::Backing Settings::open(const fs::path& folder) {
  close();
  Result<settings_file::Opened> opened = settings_file::open_folder(folder);
  if (!opened) {
    log::error("settings: cannot use the store in ", folder.string(), " (", opened.error(),
               "); values of this run are kept in memory only");
    return open_in_memory();
  }
  settings_file::Opened& o = opened.value();
  bool in_file = o.backing == Backing::File;
  impl_ =
      std::make_unique<Impl>(std::move(o.connection), o.backing,
                             in_file ? folder / "settings.db" : fs::path(), std::move(o.problems));
  // Set only now, so commits made while the store was being opened are not counted.
  impl_->watch_commits();
  ++serial_;
  // If no listener is set yet, the problems wait in met until set_problem_listener() passes them
  // on.
  for (Problem problem : impl_->met)
    if (listener_) listener_(problem);
  // A file that was just checked is a good one to keep; one restored keeps its backups.
  if (in_file && impl_->met.empty()) {
    if (Status kept = backup(); !kept) log::warn("settings: no backup at start: ", kept.error());
  }
  return backing();
}

Settings::Backing Settings::open_in_memory() {
  // Ends an earlier store first. If the new one cannot be opened, the store stays closed and
  // backing() says so.
  close();
  Result<Connection> connection = settings_file::open_memory();
  if (!connection) {
    log::error("settings: cannot open a store in memory: ", connection.error());
    return backing();
  }
  impl_ = std::make_unique<Impl>(std::move(connection).value(), Backing::Memory);
  impl_->watch_commits();
  ++serial_;
  return backing();
}

void Settings::close() {
  if (!impl_) return;
  if (impl_->depth > 0) {
    log::warn("settings: closed inside a step; the step is rolled back");
    impl_->roll_back();
    // Zeroed before the callbacks run, so that in_transaction() is already false for them; they
    // are told that nothing was committed.
    impl_->depth = 0;
    impl_->finish_step(false);
  }
  impl_.reset();
  ++serial_;
}

Settings::Backing Settings::backing() const { return impl_ ? impl_->backing : Backing::Closed; }

// --- values ---

std::optional<Settings::Value> Settings::find(std::string_view key) const {
  return impl_ ? impl_->find(key) : std::nullopt;
}

namespace {
// The value when it is a T, else the fallback.
template <class T>
T held_or(std::optional<Settings::Value> value, T fallback) {
  // The type must match exactly, with no conversion: get_float() on a key stored as an int gives
  // the fallback. The text is moved out of this function's own copy.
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

template <class Write>
Status Settings::write(std::string_view what, Write run) {
  if (!impl_) return not_open(what);
  // SQLite may have rolled the step back already, in which case a further write would be committed
  // on its own although the step counts as failed.
  if (impl_->failed)
    return Error{"an earlier write of this step failed; " + std::string(what) + " is not written"};
  int code = run(*impl_);
  if (code != SQLITE_DONE) {
    // Marks the whole step, so that end_step() rolls it back.
    if (impl_->depth > 0) impl_->failed = true;
    return fail(code, std::string(what));
  }
  // Only a write outside a step is stored at this point; for a step, end_step() does this after
  // the commit.
  if (!impl_->logged.empty() && impl_->depth == 0) {
    impl_->logged.clear();
    log::info("settings: writes are stored again");
  }
  return {};
}

Status Settings::fail(int code, const std::string& what) {
  // Read before anything else uses the connection, because sqlite3_errmsg describes its latest
  // call.
  std::string reason = sqlite3_errmsg(impl_->db());
  report(problem_of(code), "settings: cannot " + what + ": " + reason);
  return Error{"cannot " + what + ": " + reason};
}

void Settings::report(Problem problem, const std::string& line) {
  // One line per kind: a full disk fails every write after it.
  if (impl_->logged.insert(problem).second)
    log::error(line, " (further failures of this kind are not logged)");
  // Unlike the log, the listener hears of every failure, repeated kinds included.
  if (listener_) listener_(problem);
}

namespace {
// The callable keeps key and a text value as views without copying, which holds because write()
// runs it before the setter returns. The type of value picks the bind overload.
template <class T>
auto upsert(std::string_view key, Kind kind, T value) {
  return [key, kind, value](auto& impl) {
    StatementUse use(impl.connection.upsert);
    use.bind(1, key);
    use.bind(2, kind);
    use.bind(3, value);
    return use.step();
  };
}
}  // namespace

Status Settings::set_string(std::string_view key, std::string_view value) {
  return write("write " + std::string(key), upsert(key, Kind::String, value));
}

Status Settings::set_int(std::string_view key, std::int32_t value) {
  return write("write " + std::string(key), upsert(key, Kind::Int, value));
}

Status Settings::set_float(std::string_view key, float value) {
  return write("write " + std::string(key), upsert(key, Kind::Float, value));
}

bool Settings::has_key(std::string_view key) const { return find(key).has_value(); }

// Goes through write() like a setter, so a failed step refuses it as well.
Status Settings::delete_key(std::string_view key) {
  return write("delete " + std::string(key), [key](Impl& impl) {
    StatementUse use(impl.connection.remove);
    use.bind(1, key);
    return use.step();
  });
}

Status Settings::delete_all() {
  return write("delete all keys", [](Impl& impl) {
    StatementUse use(impl.connection.remove_all);
    return use.step();
  });
}

// --- steps ---

Settings::Transaction Settings::transaction() {
  // Only the step from depth 0 to 1 issues BEGIN; a nested one just raises the count. The count
  // also goes up when BEGIN fails, so that the handle's end still finds a step to close.
  if (impl_ && impl_->depth++ == 0 && !Impl::run(impl_->connection.begin)) {
    impl_->failed = true;  // the step's writes are refused; the failure is reported here
    std::ignore = fail(sqlite3_errcode(impl_->db()), "begin a step");
  }
  return Transaction(this, serial_);
}

bool Settings::in_transaction() const { return impl_ && impl_->depth > 0; }

void Settings::on_transaction_end(std::function<void(bool committed)> call) {
  if (in_transaction()) {
    impl_->at_end.push_back(std::move(call));
  } else {
    call(true);
  }
}

Status Settings::end_step() {
  if (!in_transaction()) return {};
  Impl& impl = *impl_;
  // An inner end, say from depth 2 to 1, stores nothing yet. It reports an earlier failure, but
  // the rollback waits for the outermost end.
  if (--impl.depth > 0) {
    if (impl.failed) return Error{"a write of this step failed"};
    return {};
  }
  Status outcome;
  bool committed = false;
  if (impl.failed) {
    impl.roll_back();
    outcome = Error{"a write of this step failed; the step is rolled back"};
  } else if (Impl::run(impl.connection.commit)) {
    committed = true;
  } else {
    // Comes before the rollback, which would replace the error code and message of the failed
    // commit.
    outcome = fail(sqlite3_errcode(impl.db()), "commit a step");
    impl.roll_back();
  }
  if (committed && !impl.logged.empty()) {
    impl.logged.clear();
    log::info("settings: writes are stored again");
  }
  // The depth is 0 and the transaction is over by now, so writes made by the callbacks are stored
  // on their own.
  impl.finish_step(committed);
  return outcome;
}

// Leaving the scope commits, even through an early return or an exception; only a failed write or
// a closed store prevents it. The status is dropped here, so a caller who needs it calls commit().
Settings::Transaction::~Transaction() { (void)commit(); }

Settings::Transaction::Transaction(Transaction&& other) noexcept
    : store_(std::exchange(other.store_, nullptr)), serial_(other.serial_) {}

Status Settings::Transaction::commit() {
  // Clearing the pointer makes a second call, including the destructor's, do nothing, so one
  // handle lowers the depth only once.
  Settings* store = std::exchange(store_, nullptr);
  // A store closed or opened again since has ended the step already.
  if (!store || store->serial_ != serial_) return {};
  return store->end_step();
}

// --- backups ---

Status Settings::backup() {
  // A closed store or one in memory has nothing to back up, which counts as success.
  if (!impl_ || impl_->file.empty()) return {};
  // The backup is given the store's own connection, which also sees the step's uncommitted writes.
  if (impl_->depth > 0) return Error{"no backup inside a step"};
  return settings_file::write_backup(impl_->db(), impl_->file);
}

void Settings::backup_later() {
  if (impl_ && impl_->worker) impl_->worker->backup();
}

void Settings::wait_for_worker() {
  if (impl_ && impl_->worker) impl_->worker->wait_idle();
}

// --- problems ---

void Settings::set_problem_listener(std::function<void(Problem)> listener) {
  listener_ = std::move(listener);
  if (!impl_ || !listener_) return;
  // A listener set after open() still hears of what was met there, and so does each one that
  // replaces it.
  for (Problem problem : impl_->met) listener_(problem);
}

// --- measures and tests ---

std::int64_t Settings::commits() const { return impl_ ? impl_->commits : 0; }

void Settings::set_commit_hook(std::function<void()> hook) {
  // The hook belongs to the open store: it is lost at the next open or close, and setting it on a
  // closed store has no effect.
  if (impl_) impl_->commit_hook = std::move(hook);
}

}  // namespace eng
