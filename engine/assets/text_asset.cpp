/*
 * Fills a text field from the store in one go; out changes only on success or null.
 */
#include "engine/assets/text_asset.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resource_store.h"
#include "engine/core/registry.h"

namespace eng {

bool bind_value(BindContext& ctx, const nlohmann::json& j, TextAsset& out) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  if (!j.is_string()) {
    ctx.error("expected a text path");
    return false;
  }
  // Unlike null, an empty string is still looked up as a path.
  std::string path = j.get<std::string>();
  std::string error;
  auto text = ctx.resources().load_text(path, &error);
  if (!text) {
    ctx.error(error);
    return false;
  }
  out = {std::move(path), std::move(*text)};
  return true;
}

}  // namespace eng
