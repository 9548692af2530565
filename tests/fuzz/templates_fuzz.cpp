// Templates and scenes: any text builds as a template and as a scene (its placements and
// pictures found among the game's assets), or fails with one line naming the fault.
#include "engine/assets/template_loader.h"
#include "tests/fuzz/fuzz_run.h"

namespace {

namespace fs = std::filesystem;

// An assets folder of the game's folders with the input beside them, so that a template may
// place the game's own ones.
const fs::path& assets_with_input() {
  static const fs::path root = [] {
    fs::path dir = tavoro_fuzz::scratch_dir() / "assets";
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(tavoro_fuzz::assets_dir()))
      fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = assets_with_input();
  tavoro_fuzz::FuzzRun run(root.string());
  std::string_view text = tavoro_fuzz::text(data, size);
  tavoro_fuzz::write_scratch("assets/fuzz.prefab", text);
  tavoro_fuzz::write_scratch("assets/fuzz.scene", text);
  eng::ResourceStore& store = run.runtime().resources();
  std::string error;
  eng::load_template(store, "fuzz", &error);
  eng::load_scene_roots(store, "fuzz", &error);
  return 0;
}
