// Settings: the engine's key/value store of strings, 32-bit ints and 32-bit floats.
//
// Each key holds one value of one type; a write of another type replaces it. A read of a
// missing key, or of a key that holds another type (get_int of a string), answers the
// caller's fallback; find() answers the value of whatever type in one lookup, so that a
// caller can tell a missing key from one of another type.
//
// Steps. A write outside a transaction is committed before the call returns. A game step
// that changes several values opens a transaction scope; scopes opened inside it join it,
// and the outermost commits when it ends, so that a kill at any moment leaves all of the
// step or none of it. A write that fails inside a step refuses the step's later writes,
// and the step is rolled back when it ends. Callers that keep copies of stored values
// (on_transaction_end) drop them when a step is rolled back.
//
//   {
//     auto step = eng::Settings::instance().transaction();
//     store.set_int("level", 13);
//     store.set_string("stars", "{...}");
//   }  // one commit
//
// The file. The store is "settings.db" in the data folder, in write-ahead-log mode with a
// small log, so that a nearly full disk still takes a game step; the log is folded back
// into the file on a worker thread, off the frame. At open the whole file is checked; a
// good file is copied into two generations of backups ("settings.db.bak1", the newest, and
// "settings.db.bak2"), again whenever the game asks (backup(), or backup_later() on the
// worker). A damaged file
// is renamed aside ("settings.db.damaged-<unix time>"), the newest backup that reads is
// put in its place, and the rows of the damaged file that still read are written over it.
// A file in a folder that cannot be written is read into memory: the progress shows, and
// what the run changes is not kept. A file that cannot be used for another reason (locked,
// unreadable folder) is left untouched and the run starts from an empty store in memory.
//
// Problems (a full disk, a failed write, a read-only folder, a restored store) are logged
// once per kind and passed to the problem listener, where the game tells the player.
//
// Threads: main thread only (the worker thread is the store's own).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/result.h"

namespace eng {

class Settings {
 public:
  // Where the values of an open store live.
  enum class Backing {
    Closed,
    File,      // the data folder's file
    ReadOnly,  // a copy in memory of a file that cannot be written
    Memory,    // memory only, from empty
  };
  // What the player may need to hear about the store.
  enum class Problem {
    StorageFull,  // a write failed for want of space
    WriteFailed,  // a write failed for another reason
    ReadOnly,     // the data folder cannot be written: nothing of this run is kept
    Restored,     // a damaged file was replaced by its newest backup (and what still read)
    Replaced,     // a damaged file without a usable backup: only what still read is kept
  };
  // A stored value: each key holds one of these.
  using Value = std::variant<std::string, std::int32_t, float>;

  // One game step's scope; see the opener. Moving hands the scope over.
  class [[nodiscard]] Transaction {
   public:
    ~Transaction();
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    // Ends the scope now. The outermost commits (or rolls back) and answers the outcome;
    // an inner scope answers whether a write of the step has failed so far.
    Status commit();

   private:
    friend class Settings;
    Transaction(Settings* store, std::uint64_t serial) : store_(store), serial_(serial) {}
    Settings* store_;
    std::uint64_t serial_;
  };

  Settings();
  ~Settings();
  Settings(Settings&&) noexcept;
  Settings& operator=(Settings&&) noexcept;

  // The run's store (eng::Run); the app opens it at start-up.
  static Settings& instance();

  // --- opening ---
  // Opens (or creates) the store in this folder; always leaves a usable store.
  Backing open(const std::filesystem::path& folder);
  // Opens a fresh store that lives in memory only (a tool's or a test's run that must
  // leave nothing behind).
  Backing open_in_memory();
  // Closes the store (a step still open is rolled back); reads then answer fallbacks and
  // writes fail.
  void close();
  // Where the values live now.
  Backing backing() const;

  // --- values ---
  // The value under key, whatever its type; none when the key is missing (a row of a kind
  // this store never writes counts as missing).
  std::optional<Value> find(std::string_view key) const;
  // The string under key, or fallback when missing or not a string.
  std::string get_string(std::string_view key, std::string_view fallback = "") const;
  // The int under key, or fallback when missing or not an int.
  std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
  // The float under key, or fallback when missing or not a float.
  float get_float(std::string_view key, float fallback = 0.0f) const;

  // Stores a string under key (replacing any value of any type). A failed write is reported
  // by the store itself (logged once per kind, and the failure listener told); a caller
  // with nothing more to do says so with `std::ignore = store.set_...`.
  Status set_string(std::string_view key, std::string_view value);
  // Stores an int under key.
  Status set_int(std::string_view key, std::int32_t value);
  // Stores a float under key.
  Status set_float(std::string_view key, float value);

  // True when key holds a value of any type.
  bool has_key(std::string_view key) const;
  // Removes key; removing a missing key succeeds.
  Status delete_key(std::string_view key);
  // Removes every key.
  Status delete_all();

  // --- steps ---
  // Opens a step's scope (joining the step already open, if any).
  Transaction transaction();
  // True while a step is open.
  bool in_transaction() const;
  // Runs once when the open step ends: committed is false when it was rolled back. Outside
  // a step it runs at once with true.
  void on_transaction_end(std::function<void(bool committed)> call);

  // --- backups ---
  // Copies the file into the newest backup (the older one is kept as the second). Nothing
  // to do for a store that is not in a file; refused inside a step.
  Status backup();
  // The same on the store's worker thread, of what is committed when it gets to it; the
  // frame goes on meanwhile. A failure is logged.
  void backup_later();
  // Waits until the worker has done what it was asked (tests and benchmarks).
  void wait_for_worker();

  // --- problems ---
  // Called with each problem as it happens; the problems that open() met are passed at
  // once. Replaces the listener before.
  void set_problem_listener(std::function<void(Problem)> listener);

  // --- measures and tests ---
  // Commits made to the open store since it was opened (a measure for benchmarks).
  std::int64_t commits() const;
  // Called as each commit of the open store begins (a crash test stops the process there).
  void set_commit_hook(std::function<void()> hook);

 private:
  struct Impl;
  Status end_step();
  template <class Write>
  Status write(std::string_view what, Write run);
  Status fail(int code, const std::string& what);
  void report(Problem problem, const std::string& line);

  std::unique_ptr<Impl> impl_;
  std::function<void(Problem)> listener_;
  std::uint64_t serial_ = 0;  // a new one for each open, so old scopes end quietly
};

}  // namespace eng
