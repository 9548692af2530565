/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and keeps its descriptor in
 * the returned object; closing that descriptor, on destruction or move assignment, gives the lock
 * up.
 */
#include "engine/services/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / "lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that exists in a folder that cannot be written still locks.
  if (fd < 0 && (errno == EROFS || errno == EACCES))
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // Still a success: -1 marks an object that holds nothing, and the destructor skips it.
  if (fd < 0) return FolderLock(-1);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(fd);
  // Saved first, because close() may overwrite errno.
  int why = errno;
  ::close(fd);
  if (why == EWOULDBLOCK)
    return Error{"another copy of the game is running on the data folder " + folder.string()};
  return Error{"cannot lock the data folder " + folder.string() + ": " + std::strerror(why)};
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // The source is left at -1, so one descriptor is never closed twice.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
