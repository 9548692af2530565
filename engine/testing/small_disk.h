// SmallDisk: a folder on a tmpfs of a chosen size, for tests of a full disk or a read-only
// folder. The test process moves into a mount namespace of its own first, so that the
// mount is seen by nobody else and goes with the process even if it dies. Where mounting
// is not allowed (no root, a container without the capability), available() is false and
// the test skips.
//
//   eng::testing::SmallDisk disk(512 * 1024);
//   if (!disk.available()) GTEST_SKIP() << disk.why();
//   disk.fill_leaving(200 * 1024);   // a nearly full disk
//   disk.make_read_only();
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace eng::testing {

class SmallDisk {
 public:
  explicit SmallDisk(std::uint64_t bytes) {
    if (::unshare(CLONE_NEWNS) != 0) {
      why_ = std::string("no mount namespace: ") + std::strerror(errno);
      return;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why_ = std::string("mounts cannot be made private: ") + std::strerror(errno);
      return;
    }
    std::string options = "size=" + std::to_string(bytes);
    if (::mount("tavoro-test", folder_.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("no tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::filesystem::path& path() const { return folder_.path(); }

  // Bytes still free on the disk.
  std::uint64_t free_bytes() const {
    struct statvfs info {};
    ::statvfs(folder_.path().c_str(), &info);
    return std::uint64_t{info.f_bavail} * info.f_frsize;
  }
  // A filler file takes all but about this many bytes (0: the disk is full).
  void fill_leaving(std::uint64_t left) {
    std::filesystem::path filler = folder_.path() / ("filler" + std::to_string(fillers_++));
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::vector<char> block(4096, 'f');
    while (free_bytes() > left) {
      std::size_t size = std::min<std::uint64_t>(block.size(), free_bytes() - left);
      if (::write(fd, block.data(), size) <= 0) break;
    }
    ::close(fd);
  }
  // Removes every filler file.
  void empty_fillers() {
    for (int i = 0; i < fillers_; ++i)
      std::filesystem::remove(folder_.path() / ("filler" + std::to_string(i)));
  }
  // Nothing on the disk can be written from now on, not even by root.
  bool make_read_only() {
    return ::mount(nullptr, folder_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  TempFolder folder_;
  bool mounted_ = false;
  int fillers_ = 0;
  std::string why_;
};

}  // namespace eng::testing
