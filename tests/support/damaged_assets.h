// DamagedAssets: a temporary folder that reads as the game's assets with one file missing
// or damaged, for tests of what a broken install shows. Every other file is a link to the
// real one, so making it costs a few hundred links, not a copy.
//
//   DamagedAssets assets;
//   assets.remove("G1_Tavoro/config/album.json");
//   eng::testing::Harness h(assets.path().string());
#pragma once

#include <filesystem>
#include <string>

#include "engine/testing/temp_folder.h"

namespace tavoro_test {

class DamagedAssets {
 public:
  // A mirror of the source tree's assets/ (or of another folder).
  explicit DamagedAssets(const std::filesystem::path& real = TAVORO_ASSETS_DIR) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(real)) {
      fs::path mirrored = path() / entry.path().lexically_relative(real);
      if (entry.is_directory()) {
        fs::create_directories(mirrored);
      } else {
        fs::create_symlink(entry.path(), mirrored);
      }
    }
  }

  const std::filesystem::path& path() const { return folder_.path(); }

  // Leaves this file (relative to the assets folder) out.
  void remove(const std::string& file) { std::filesystem::remove(path() / file); }
  // Cuts this file off after its first `keep` bytes.
  void cut(const std::string& file, std::size_t keep) {
    std::string bytes = eng::testing::read_file(path() / file);
    replace(file, bytes.substr(0, keep));
  }
  // Puts these bytes in place of the file.
  void replace(const std::string& file, const std::string& bytes) {
    remove(file);
    eng::testing::write_file(path() / file, bytes);
  }

 private:
  eng::testing::TempFolder folder_;
};

}  // namespace tavoro_test
