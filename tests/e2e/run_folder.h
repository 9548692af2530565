// A fresh, empty folder for one run of the program, removed afterwards unless the test
// failed (so its pictures and logs can be looked at).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class RunFolder {
 public:
  // The folder's name in the temporary folder: tavoro-<kind>-<name>-<process id>.
  RunFolder(const std::string& kind, const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("tavoro-" + kind + "-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~RunFolder() {
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(path_);
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
