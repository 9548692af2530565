// Resource store: the assets/ folder (or another root). A resource path has no extension
// and uses "/" between folders ("G1_Tavoro/prefab/winPage"); the kind asked for picks the
// file: template .prefab, scene .scene, picture .png, text .json or .txt (in that order),
// clip .wav/.ogg, font .ttf/.otf. Pictures, texts and parsed templates and scenes are
// cached: asking twice gives the same object.
//
// A missing or unreadable resource answers nothing. The reason is one line naming the
// path: written to `*error` when the caller passes one (it reports it in its own words),
// else logged as an error. exists() and file_for() never log.
// Threads: main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"

namespace eng {

enum class ResourceKind { Template, Scene, Picture, Text, Clip, Font };

class ResourceStore {
 public:
  static constexpr const char* kServiceName = "resource store";
  // A store over this folder; the first one made while the run has none is the run's.
  explicit ResourceStore(std::string root);
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  // The folder resources are read from.
  const std::string& root() const { return root_; }
  // File of a resource of this kind, or nullopt when there is none.
  std::optional<std::string> file_for(std::string_view path, ResourceKind kind) const;
  // True when a resource of this kind exists at the path.
  bool exists(std::string_view path, ResourceKind kind) const {
    return file_for(path, kind).has_value();
  }
  // Paths of every resource of this kind in a folder and its subfolders, sorted.
  std::vector<std::string> list(std::string_view folder, ResourceKind kind) const;

  // A picture (size read from the file); nullptr when missing, not a PNG or larger than
  // kMostPictureSide a side.
  std::shared_ptr<const Texture> load_texture(std::string_view path, std::string* error = nullptr);
  // The whole picture as a sprite, with the 9-slice border of its optional
  // "<name>.sprite.json" ({"border": [left, bottom, right, top]}); empty when missing.
  // A damaged sidecar is logged and gives no border.
  Sprite load_sprite(std::string_view path, std::string* error = nullptr);
  // A text asset (.json or .txt) as UTF-8; nullopt when missing.
  std::optional<std::string> load_text(std::string_view path, std::string* error = nullptr);
  // A font; nullopt when missing.
  std::optional<Font> load_font(std::string_view path, std::string* error = nullptr);
  // The parsed JSON of a template or scene; nullptr when missing or not JSON.
  std::shared_ptr<const nlohmann::json> load_document(std::string_view path, ResourceKind kind,
                                                      std::string* error = nullptr);

  // Loads on a later frame: reads the resource into the cache, then calls done with
  // whether it is there. A missing resource is not logged (the caller is told); a
  // damaged one is.
  void load_async(std::string path, ResourceKind kind, std::function<void(bool found)> done);
  // Calls watcher with every asynchronous request as it is made (tests record what the
  // game asked for); an empty function stops watching.
  void watch_async_requests(std::function<void(std::string_view path, ResourceKind kind)> watcher) {
    async_watcher_ = std::move(watcher);
  }
  // Finishes the asynchronous loads asked for before this call (once a frame).
  void poll();
  // Forgets every cached resource (they reload on the next ask).
  void clear_cache();

  // The run's store, the one game code uses (stops the program when the run has none).
  static ResourceStore& current();
  // Makes this the store resources() returns.
  void make_current();

 private:
  struct Pending {
    std::string path;
    ResourceKind kind;
    std::function<void(bool)> done;
  };

  bool read_into_cache(const std::string& path, ResourceKind kind);
  Border load_border(const std::string& file) const;

  std::string root_;
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> documents_;
  std::vector<Pending> pending_;
  std::function<void(std::string_view, ResourceKind)> async_watcher_;
};

// The run's resource store (stops the program when the run has none).
ResourceStore& resources();

// The widest and tallest picture that is decoded (4096 x 4096 takes 64 MB as pixels): a
// PNG whose header claims more is refused before any backend decodes it.
inline constexpr int kMostPictureSide = 4096;

// A picture made from the bytes of a PNG file (a download, say): the bytes are checked whole
// (every chunk and its checksum, from the header to the end marker), written to `file` for
// the backends to read, and given as a sprite named `name`. Empty, with the reason in
// *error, when they are no whole PNG, larger than kMostPictureSide a side or cannot be
// written.
Sprite picture_from_png(std::string_view bytes, const std::string& file, std::string name,
                        std::string* error);

}  // namespace eng
