// FolderLock: one copy of the program per data folder. The first copy holds an exclusive
// lock on "<folder>/lock" for as long as it runs; a second copy is refused and says so.
// The lock goes with the process, however it ends.
//
//   auto lock = eng::FolderLock::take(data);
//   if (!lock) { std::cerr << lock.error(); return 3; }
//
// A folder that cannot be written (where the lock file cannot be made) is not locked:
// nobody can change the progress in it.
#pragma once

#include <filesystem>

#include "engine/services/result.h"

namespace eng {

class FolderLock {
 public:
  // Takes the lock of folder; an error naming the folder when another copy holds it.
  static Result<FolderLock> take(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace eng
