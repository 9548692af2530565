// The settings store's file in the data folder: opening it (checked whole), the backups
// beside it, restoring a damaged file from them and salvaging what still reads, and the
// read-only copy of a file that cannot be written. Used by Settings only.
//
// Sections: connections | opening | backups
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/services/result.h"
#include "engine/services/settings.h"

namespace eng::settings_file {

// --- connections ---

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An open database with the store's statements prepared.
struct Connection {
  Db db;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement remove_all;
  Statement begin, commit, rollback;  // of a step
};

// The type a key holds, as stored in the kind column.
enum class Kind : int { String = 1, Int = 2, Float = 3 };

// The value of a row whose first two columns are kind and value; none for a kind this
// store never writes or a value its kind cannot hold (another program's or a damaged row).
std::optional<Settings::Value> value_of(sqlite3_stmt* row, int first_column = 0);
// The stored bytes of a column, whatever their kind (for the log).
std::string_view raw_text(sqlite3_stmt* row, int column);

// --- opening ---

// An opened store and what opening it met.
struct Opened {
  Connection connection;
  Settings::Backing backing = Settings::Backing::File;
  std::vector<Settings::Problem> problems;
};

// The store of a data folder: the file when it is good; restored from a backup (and what
// still read) when it is damaged; a copy in memory when the folder cannot be written. An
// error when none of these can be had (the caller runs in memory then).
Result<Opened> open_folder(const std::filesystem::path& folder);
// An empty store in memory.
Result<Connection> open_memory();
// A second connection to a store file, for the worker; none when it cannot be opened.
Db open_worker(const std::filesystem::path& file);
// Log pages past which the write-ahead log is folded back into the file (4 KiB each): the
// worker is asked at kCheckpointPages, and the writer does it itself at kCheckpointNow,
// so that the log never needs more than about 200 KiB of disk.
inline constexpr int kCheckpointPages = 40;
inline constexpr int kCheckpointNow = 48;

// --- backups ---

// The newest backup of the store file (the second is ".bak2").
std::filesystem::path backup_name(const std::filesystem::path& file, int generation);
// Copies the database of db into the newest backup of file; the newest before becomes the
// second.
Status write_backup(sqlite3* db, const std::filesystem::path& file);

}  // namespace eng::settings_file
