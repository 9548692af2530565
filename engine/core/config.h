// Build and run settings from config/*.json, read once at start. Keys are dotted paths
// into the merged JSON ("sdk.base64Table"). Secrets live here, never in source files.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng::config {

// Merges every *.json file of the folder (sorted by name) into the settings; a file that
// does not parse is logged and skipped. Returns false when the folder is missing.
bool load_folder(const std::string& folder);
// Sets one value (tests and command-line overrides).
void set(std::string_view key, nlohmann::json value);
// The value at a dotted key, or null.
const nlohmann::json& get(std::string_view key);

// The value at key as T, or fallback when absent, of another type or out of T's range (the
// last two logged); an int may be written as a whole float (3.0), never as 3.5 or 1e30. Defined
// (in config.cpp, which alone needs the JSON library) for int and std::string.
template <class T>
T value(std::string_view key, T fallback);

}  // namespace eng::config
