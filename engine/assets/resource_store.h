// Resource store: the assets/ folder (or another root). A resource path has no extension
// and uses "/" between folders ("G1_Tavoro/prefab/winPage"); the kind asked for picks the
// file: template .prefab, scene .scene, picture .png, text .json or .txt, clip .wav/.ogg,
// font .ttf/.otf. Pictures and texts are cached: asking twice gives the same object.
// A missing or unreadable resource logs one error naming the path and answers nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"

namespace eng {

enum class ResourceKind { Template, Scene, Picture, Text, Clip, Font };

class ResourceStore {
 public:
  explicit ResourceStore(std::string root);

  // The folder resources are read from.
  const std::string& root() const { return root_; }
  // File of a resource of this kind, or nullopt when there is none.
  std::optional<std::string> file_for(std::string_view path, ResourceKind kind) const;
  // True when a resource of this kind exists at the path.
  bool exists(std::string_view path, ResourceKind kind) const { return file_for(path, kind).has_value(); }
  // A picture (size read from the file); nullptr when missing or not a picture.
  std::shared_ptr<const Texture> load_texture(std::string_view path);
  // The whole picture as a sprite, with the 9-slice border of its optional
  // "<name>.sprite.json" ({"border": [left, bottom, right, top]}); empty when missing.
  Sprite load_sprite(std::string_view path);
  // A text asset (.json or .txt) as UTF-8; nullopt when missing.
  std::optional<std::string> load_text(std::string_view path);
  // A font; nullopt when missing.
  std::optional<Font> load_font(std::string_view path);
  // Loads on a later frame: calls done with whether the resource exists, after reading it
  // (pumped by poll(), once a frame).
  void load_async(std::string path, ResourceKind kind, std::function<void(bool found)> done);
  // Runs the callbacks of asynchronous loads asked for before this frame.
  void poll();
  // Forgets cached pictures and texts (they reload on the next ask).
  void clear_cache();

  // The store game code uses; set by the runtime (or a test).
  static ResourceStore* current();
  void make_current();

 private:
  std::string root_;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
  std::map<std::string, std::string, std::less<>> texts_;
  struct Pending {
    std::string path;
    ResourceKind kind;
    std::function<void(bool)> done;
  };
  std::vector<Pending> pending_;
};

// The current resource store.
ResourceStore& resources();

}  // namespace eng
