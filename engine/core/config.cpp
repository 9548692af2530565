/*
 * Keeps the settings of a run as one JSON tree. load_folder merges files into it and set
 * overwrites a single spot, while get and the typed value read from it; all dotted keys are
 * followed by walk. Reading never creates entries, so asking for an absent key leaves the tree as
 * it was.
 */
#include "engine/core/config.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace eng::config {
namespace {

// The settings belong to the run: each run reads its own.
struct Settings {
  nlohmann::json root = nlohmann::json::object();
};

nlohmann::json& root() { return RunFields<Settings>::get().root; }

// Walks (and with create, makes) the objects along a dotted key.
nlohmann::json* walk(std::string_view key, bool create) {
  nlohmann::json* node = &root();
  while (!key.empty()) {
    size_t dot = key.find('.');
    std::string part(key.substr(0, dot));
    key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    // With create, a plain value in the way is replaced: setting "a.b" while "a" holds 5 drops the
    // 5.
    if (!node->is_object()) {
      if (!create) return nullptr;
      *node = nlohmann::json::object();
    }
    auto it = node->find(part);
    if (it == node->end()) {
      if (!create) return nullptr;
      // A new entry starts as null; the next round makes it an object if key parts remain.
      it = node->emplace(part, nlohmann::json()).first;
    }
    node = &*it;
  }
  return node;
}

}  // namespace

bool load_folder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified and later files override earlier ones, so sorting keeps the
  // result repeatable.
  std::sort(files.begin(), files.end());
  for (auto& file : files) {
    std::ifstream in(file);
    // The false turns off parse exceptions; bad input comes back as a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      log::error("config: ", file.string(), " is not a JSON object; skipped");
      continue;
    }
    // Objects merge key by key, arrays are replaced whole, and a null in a later file removes the
    // key.
    root().merge_patch(j);
  }
  return true;
}

void set(std::string_view key, nlohmann::json value) { *walk(key, true) = std::move(value); }

const nlohmann::json& get(std::string_view key) {
  // Static, so the reference returned for an absent key stays valid.
  static const nlohmann::json null_value;
  const nlohmann::json* j = walk(key, false);
  return j ? *j : null_value;
}

namespace {

// A setting as an int: a whole number within range, also when written as a float (3.0);
// none for anything else (converting 1e30 would be undefined, 2^32 would wrap).
std::optional<int> read_as(const nlohmann::json& j, int*) {
  int v = 0;
  return json_number::whole(j, v) ? std::optional(v) : std::nullopt;
}

std::optional<std::string> read_as(const nlohmann::json& j, std::string*) {
  return j.is_string() ? std::optional(j.get<std::string>()) : std::nullopt;
}

}  // namespace

template <class T>
T value(std::string_view key, T fallback) {
  const nlohmann::json& j = get(key);
  if (j.is_null()) return fallback;
  // The null pointer is never read; its type only selects the read_as overload.
  if (auto v = read_as(j, static_cast<T*>(nullptr))) return *v;
  log::warn("config: ", key, " holds ", j.dump(), ", not a usable ",
            std::is_same_v<T, int> ? "32-bit integer" : "text", "; using the default");
  return fallback;
}

template int value(std::string_view, int);
template std::string value(std::string_view, std::string);

}  // namespace eng::config
