// Template loader: builds templates (.prefab) and scenes (.scene) into detached node trees.
//
// A template is one node; a scene is {"roots": [node, ...]}. A node:
//   {"name": "panel", "active": true,
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//             "pos": [x, y], "size": [x, y]},      // size: the size delta of the anchors
//    "scale": [x, y] or s, "rotation": degrees,
//    "components": [{"type": "Text", "enabled": true, "text": "hi", ...}],
//    "children": [node or placement, ...]}
// Every key but "name" is optional. A placement puts another template in:
//   {"template": "G1_Tavoro/prefab/coin", "name": ..., "active": ..., "rect": {...},
//    "scale": ..., "rotation": ..., "components": [{"type": "Text", "text": "9"}]}
// its keys override the placed root's; its components' fields override those of the
// first component of that type on the placed root.
//
// Component fields are bound once the whole tree exists, so a reference ("panel/title")
// finds any node. A path is relative to the root of the template that writes it (a
// placed template's own fields to its root, a placement's overrides to the outer root);
// in a scene, a path starts with a root's name ("Canvas/panel").
//
// Nothing is attached to a world here: components wake up when the caller attaches the
// result, after every field is bound. A fault (bad JSON, unknown key, component type or
// field, a bad value, a missing node, picture or template, a template placing itself)
// fails the whole build with one line naming the file and the node (and field).
// Threads: main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/core/node.h"

namespace eng {

class TemplateLoader {
 public:
  // Prepares the build of the template or scene at path (kind Template or Scene).
  TemplateLoader(ResourceStore& store, std::string path, ResourceKind kind);
  ~TemplateLoader();
  TemplateLoader(const TemplateLoader&) = delete;
  TemplateLoader& operator=(const TemplateLoader&) = delete;

  // Runs the next step (read the file, build the tree, bind the fields); false once
  // there is nothing left to do (done or failed).
  bool step();
  // Runs every remaining step; true when the build succeeded.
  bool finish();
  // True once the build succeeded.
  bool done() const;
  // True once the build failed; error() says why.
  bool failed() const { return !error_.empty(); }
  // Share of the steps run, 0..1.
  float progress() const;
  // The one-line reason of a failed build.
  const std::string& error() const { return error_; }
  // Hands over the built roots (one for a template); empty unless done.
  std::vector<std::unique_ptr<Node>> take_roots();

 private:
  struct Build;
  std::unique_ptr<Build> build_;
  std::string error_;
};

// Builds a template; nullptr on failure (the reason in *error, else logged).
std::unique_ptr<Node> load_template(ResourceStore& store, std::string_view path,
                                    std::string* error = nullptr);
// Builds a scene's roots; nullopt on failure (the reason in *error, else logged).
std::optional<std::vector<std::unique_ptr<Node>>> load_scene_roots(ResourceStore& store,
                                                                   std::string_view path,
                                                                   std::string* error = nullptr);
// Builds a template from the current store under parent (a new root of the current
// world when null), where it wakes up; nullptr (and an error logged) on failure.
Node* instantiate(std::string_view path, Node* parent);

}  // namespace eng
