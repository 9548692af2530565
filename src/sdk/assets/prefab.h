// Prefab: a scene-object template (.prefab) named by its resource path. It is the template
// itself, never placed; every instantiate() builds a new live copy from it.
#pragma once

#include <string>
#include <utility>

#include "engine/assets/template_loader.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"

class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::string path) : path_(std::move(path)) {}

  // Resource path of the template ("G1_Tavoro/prefab/other/gold").
  const std::string& path() const { return path_; }
  // False for no template.
  explicit operator bool() const { return !path_.empty(); }
  bool operator==(const Prefab&) const = default;

  // A new copy under parent, or a new root of the current scene when parent is null;
  // nullptr (logged) when there is no template or it does not build.
  eng::Node* instantiate(eng::Node* parent = nullptr) const {
    return path_.empty() ? nullptr : eng::instantiate(path_, parent);
  }

 private:
  std::string path_;
};

// A template path as a component field ("G1_Tavoro/prefab/invite/inviteItem"; null: none).
bool bind_value(eng::BindContext& ctx, const nlohmann::json& j, Prefab& out);
