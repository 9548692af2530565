// Bundle: a zip file of assets, opened once and read entry by entry.
//
// Entry names use "/" between folders, as stored in the archive. Reading checks each
// entry's checksum, so a damaged entry fails instead of giving wrong bytes. A bundle comes
// from outside, so what it may cost is bounded: an archive of more entries than its limits
// allow does not open, and an entry that inflates beyond them does not read (a few bytes
// of zip can claim, or inflate to, gigabytes).
// Threads: one thread at a time per bundle.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/result.h"

namespace eng {

// What one bundle may hold: far above all of the game's assets (about 300 files, the
// largest a sound of 1.4 MB).
struct BundleLimits {
  std::size_t entries = 4096;                       // entries of the archive, folders included
  std::size_t entry_bytes = std::size_t{32} << 20;  // inflated bytes of one entry
};

class Bundle {
 public:
  Bundle();
  ~Bundle();
  Bundle(Bundle&&) noexcept;
  Bundle& operator=(Bundle&&) noexcept;

  // Opens a zip file for reading.
  static Result<Bundle> open(const std::filesystem::path& file, BundleLimits limits = {});

  // Opens a zip archive held in memory; name stands for its file in error texts.
  static Result<Bundle> from_bytes(std::string bytes, std::string name, BundleLimits limits = {});

  // True until close().
  bool is_open() const;
  // Closes the file; later reads fail.
  void close();

  // The names of the file entries in archive order (folders left out).
  const std::vector<std::string>& entries() const;
  // True when a file entry has this name.
  bool contains(std::string_view name) const;
  // The bytes of an entry (a text entry's text); an error beyond the entry limit.
  Result<std::string> read(std::string_view name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
