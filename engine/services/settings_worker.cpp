/*
 * Hands database upkeep to one background thread through flags guarded by a single mutex. Asking
 * sets a flag and wakes the thread, which takes the flags, does the work unlocked on its own
 * connection, then signals idle. There is no queue, and stopping still finishes what was asked
 * for.
 */
#include "engine/services/settings_worker.h"

#include <sqlite3.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/services/settings_file.h"

namespace eng {

SettingsWorker::SettingsWorker(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

SettingsWorker::~SettingsWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SettingsWorker::checkpoint() { ask(&SettingsWorker::checkpoint_); }

void SettingsWorker::backup() { ask(&SettingsWorker::backup_); }

void SettingsWorker::ask(bool SettingsWorker::*work) {
  {
    std::lock_guard lock(mutex_);
    this->*work = true;
  }
  wake_.notify_one();
}

void SettingsWorker::wait_idle() {
  std::unique_lock lock(mutex_);
  // The flags alone are not enough: run() clears them before it starts the work, and busy_ covers
  // that stretch.
  idle_.wait(lock, [this] { return !busy_ && !checkpoint_ && !backup_; });
}

void SettingsWorker::run() {
  settings_file::Db db;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || checkpoint_ || backup_; });
    if (!checkpoint_ && !backup_) break;  // stopped with nothing left
    // Cleared before the work starts, so an ask that arrives during it sets the flag again and
    // gets another pass.
    bool checkpoint = std::exchange(checkpoint_, false);
    bool backup = std::exchange(backup_, false);
    busy_ = true;
    lock.unlock();
    // Opened for the first job; after a failure the next job tries again.
    if (!db) db = settings_file::open_worker(file_);
    if (db && checkpoint) {
      int code =
          sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      // Busy: a write holds the log for a moment; the next commit asks again.
      if (code != SQLITE_OK && code != SQLITE_BUSY)
        log::warn("settings: checkpoint failed: ", sqlite3_errmsg(db.get()));
    }
    if (db && backup) {
      if (Status kept = settings_file::write_backup(db.get(), file_); !kept)
        log::warn("settings: no backup: ", kept.error());
    }
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace eng
