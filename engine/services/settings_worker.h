// SettingsWorker: the store's work that need not hold up a frame, on a thread of its own
// with its own connection to the file: folding the write-ahead log back into the file (a
// checkpoint flushes the disk twice) and writing the newest backup. Asks that come while
// the same work waits are one. Used by Settings only; its calls come from the main thread.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace eng {

class SettingsWorker {
 public:
  explicit SettingsWorker(std::filesystem::path file);
  // Does what is still asked for, then stops.
  ~SettingsWorker();
  SettingsWorker(const SettingsWorker&) = delete;
  SettingsWorker& operator=(const SettingsWorker&) = delete;

  // Asks for the log to be folded back into the file.
  void checkpoint();
  // Asks for a backup of the file as it is committed when the work starts.
  void backup();
  // Waits until nothing is asked for (tests, benchmarks, and a writer whose log is too long).
  void wait_idle();

 private:
  void run();
  void ask(bool SettingsWorker::*work);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  bool checkpoint_ = false;
  bool backup_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace eng
