/*
 * Reads a template path from JSON; null gives an empty Prefab, a failed read leaves out unchanged.
 */
#include "src/sdk/assets/prefab.h"

#include <nlohmann/json.hpp>
#include <utility>

bool bind_value(eng::BindContext& ctx, const nlohmann::json& j, Prefab& out) {
  std::string path;
  if (!j.is_null() && !eng::bind_value(ctx, j, path)) return false;
  out = Prefab(std::move(path));
  return true;
}
