// The state one fuzz input runs in, so that no input sees what an earlier one left:
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//     tavoro_fuzz::StoreRun run;              // a fresh run with its store in memory
//     tavoro_fuzz::store("some_key", tavoro_fuzz::text(data, size));
//     ...                                     // the reader under test
//     return 0;
//   }
//
// The log goes nowhere (a line per input costs more than most inputs); set TAVORO_FUZZ_LOG
// to see it while reproducing a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/runtime/runtime.h"

namespace tavoro_fuzz {

// The game's assets folder.
std::string assets_dir();

// A fresh run with an empty settings store in memory and the game's name as the stored
// keys' prefix, for readers that need no world.
class StoreRun {
 public:
  StoreRun();

 private:
  eng::Run run_;
};

// A fresh run with its world as well, for readers that make scene objects or templates.
class FuzzRun {
 public:
  // A run over the assets folder, with the store as StoreRun's and the game's types
  // registered.
  explicit FuzzRun(const std::string& assets = assets_dir());
  eng::Runtime& runtime() { return runtime_; }
  // Runs one frame.
  void step();

 private:
  eng::Runtime runtime_;
};

// The input as text.
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at its first newline: what comes before, and the rest (for entry points that
// take two texts, such as a code table and the text it decodes).
std::pair<std::string_view, std::string_view> split_line(std::string_view input);

// Loads the game's build settings (config/), as the program does at start.
void load_game_config();

// Stores text under key as the game stores its records (with the game-name prefix unless
// told otherwise).
void store(std::string_view key, std::string_view text, bool addPrefix = true);

// A folder of this process's own for files an entry point reads or writes; removed at exit.
const std::filesystem::path& scratch_dir();

// Writes bytes to a file of the scratch folder and answers its path.
std::filesystem::path write_scratch(const std::string& name, std::string_view bytes);

}  // namespace tavoro_fuzz
