// The scenes and templates of the game's assets, for the checks that open every one of them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "src/sdk/debug/buried_point_info.h"

namespace screens_on_disk {

// A scene ("G1_Tavoro_Home") or a template ("G1_Tavoro/prefab/setting").
struct Screen {
  std::string name;
  bool scene;
};

// The test's name already says which it is.
inline void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// The debug panel's templates (the panel and its rows, under its path) name components that
// only builds with the panel have.
inline bool inThisBuild(const std::string& name) {
  static const std::string panel = "CorvaneSDK/" + std::string(CorvaneSDK_BuriedPointInfo::kPath);
  return TAVORO_DEBUG_PANEL || !name.starts_with(panel);
}

// Every scene of the assets.
inline std::vector<Screen> scenes() {
  std::vector<Screen> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TAVORO_ASSETS_DIR))
    if (entry.path().extension() == ".scene") found.push_back({entry.path().stem().string(), true});
  return found;
}

// The templates of a folder of the assets ("G1_Tavoro/prefab"), with those of its
// sub-folders when recursive, that this build can open.
inline std::vector<Screen> templatesIn(std::string_view folder, bool recursive) {
  namespace fs = std::filesystem;
  const fs::path assets = TAVORO_ASSETS_DIR;
  std::vector<Screen> found;
  auto take = [&](const fs::path& file) {
    std::string name = file.lexically_relative(assets).replace_extension().generic_string();
    if (file.extension() == ".prefab" && inThisBuild(name)) found.push_back({name, false});
  };
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) take(entry.path());
  } else {
    for (const auto& entry : fs::directory_iterator(assets / folder)) take(entry.path());
  }
  return found;
}

// Sorted by name.
inline std::vector<Screen> sorted(std::vector<Screen> screens) {
  std::ranges::sort(screens, {}, &Screen::name);
  return screens;
}

}  // namespace screens_on_disk
