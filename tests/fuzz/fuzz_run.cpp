/*
 * Gives each fuzz input a fresh run over an in-memory store, while type registration, the log sink
 * and the scratch folder are set up once per process. Build the run object before storing
 * anything, since its constructor reopens the store.
 */
#include "tests/fuzz/fuzz_run.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/services/settings.h"
#include "src/screens/game_types.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/storage_mgr.h"

namespace tavoro_fuzz {
namespace {

namespace fs = std::filesystem;

// What every input shares: the type registry and the log sink belong to the process.
void set_up_process() {
  static const bool done = [] {
    eng::register_engine_types();
    register_game_types();
    const bool show_log = std::getenv("TAVORO_FUZZ_LOG") != nullptr;
    eng::log::set_sink([show_log](eng::log::Level, std::string_view line) {
      if (show_log) std::cerr << line << '\n';
    });
    return true;
  }();
  (void)done;
}

void open_store() {
  eng::Settings::instance().open_in_memory();
  CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
}

}  // namespace

StoreRun::StoreRun() {
  set_up_process();
  open_store();
}

std::string assets_dir() { return TAVORO_ASSETS_DIR; }

// The comma operator runs set_up_process() before runtime_ is constructed, so the types are
// registered by then; a call in the body would come too late.
FuzzRun::FuzzRun(const std::string& assets) : runtime_((set_up_process(), assets)) { open_store(); }

void FuzzRun::step() { runtime_.world().step(1.0f / 60); }

std::pair<std::string_view, std::string_view> split_line(std::string_view input) {
  std::size_t end = input.find('\n');
  // Both parts are views into the input: "a\nb\nc" gives "a" and "b\nc", and without a newline the
  // second is empty.
  if (end == std::string_view::npos) return {input, {}};
  return {input.substr(0, end), input.substr(end + 1)};
}

void load_game_config() { eng::config::load_folder(TAVORO_CONFIG_DIR); }

void store(std::string_view key, std::string_view text, bool addPrefix) {
  CorvaneSDK_StorageMgr::GetInstance().SetString(key, text, addPrefix);
}

const fs::path& scratch_dir() {
  // Never destroyed, so that the removal at exit still has its name.
  static const fs::path* dir = [] {
    std::string pattern = (fs::temp_directory_path() / "tavoro-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::cerr << "cannot make a scratch folder in " << fs::temp_directory_path() << '\n';
      std::abort();
    }
    std::atexit([] {
      // The error_code overload reports failure without throwing, as an exception leaving an exit
      // handler would terminate the process.
      std::error_code ignored;
      fs::remove_all(scratch_dir(), ignored);
    });
    return new fs::path(pattern);
  }();
  return *dir;
}

fs::path write_scratch(const std::string& name, std::string_view bytes) {
  fs::path file = scratch_dir() / name;
  // The temporary stream closes at the end of this statement, so the bytes are flushed before the
  // path is returned. Subfolders in name must already exist.
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace tavoro_fuzz
