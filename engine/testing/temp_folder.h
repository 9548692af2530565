// A fresh folder under the system's temporary folder, removed with its contents; and
// whole-file reads and writes for tests.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace eng::testing {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six trailing X characters in place, so the pattern must be a writable
    // string; afterwards it holds the real folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tavoro-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    // Taking an error_code keeps a failed removal from throwing, since an exception leaving a
    // destructor ends the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& file, const std::string& bytes) {
  // The unnamed stream closes at the end of this statement, so the bytes can be read back on
  // return.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace eng::testing
