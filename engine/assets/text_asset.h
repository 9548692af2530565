// TextAsset: a text resource (.json or .txt) as a component field. A template names it by
// its resource path ("G1_Tavoro/config/levels"); the loader reads it through the store.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {

class BindContext;

struct TextAsset {
  std::string path;  // resource path
  std::string text;  // contents, UTF-8
};

// A text path to its contents (null: empty); a missing text is an error.
bool bind_value(BindContext& ctx, const nlohmann::json& j, TextAsset& out);

}  // namespace eng
