/*
 * Turns slash-separated paths without an extension into files under a root folder, and those files
 * into sprites, texts, fonts and JSON documents. The loaders find their file through file_for,
 * which tries the extensions of the asked kind, and they keep sprites, texts and documents in
 * caches until clear_cache. For a picture just the PNG header is read here: a texture carries an
 * id, a name, a file and a size, but no pixels. A load that fails is reported through the error
 * argument, gives an empty result and is not cached, so a later call looks at the disk again.
 * Asynchronous loads are a queue that poll works through on its caller's thread, filling the same
 * caches.
 */
#include "engine/assets/resource_store.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/world.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Shared by all stores and by picture_from_png, so ids stay distinct across them. It is a plain
// int: textures must be made on one thread at a time.
int next_texture_id = 1;

// It ends in ".json", so a border file also matches the Text kind, and list has to leave it out.
constexpr std::string_view kSidecar = ".sprite.json";

// The order is a priority: file_for takes the first extension that has a file, so a .json hides a
// .txt of the same path.
std::vector<std::string_view> extensions(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Template:
      return {".prefab"};
    case ResourceKind::Scene:
      return {".scene"};
    case ResourceKind::Picture:
      return {".png"};
    case ResourceKind::Text:
      return {".json", ".txt"};
    case ResourceKind::Clip:
      return {".wav", ".ogg"};
    case ResourceKind::Font:
      return {".ttf", ".otf"};
  }
  return {};
}

const char* kind_name(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Template:
      return "template";
    case ResourceKind::Scene:
      return "scene";
    case ResourceKind::Picture:
      return "picture";
    case ResourceKind::Text:
      return "text";
    case ResourceKind::Clip:
      return "clip";
    case ResourceKind::Font:
      return "font";
  }
  return "resource";
}

std::string missing(std::string_view path, ResourceKind kind) {
  return log::concat("no ", kind_name(kind), " \"", path, "\"");
}

// The error_code overload does not throw; a path that cannot be examined counts as no file.
bool is_regular_file(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// An empty file gives an empty string, not nullopt: copying no characters marks the output stream
// as failed, but just the input stream is checked.
std::optional<std::string> read_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

// The bytes 00 00 02 d0 give 2 * 256 + 208 = 720. Each byte is widened before its shift, as a high
// byte shifted by 24 would not fit a signed int.
std::uint32_t big_endian(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The checksum that PNG chunks carry, taken a byte at a time through a table that is built on the
// first call.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// True when the bytes after the signature are whole chunks with good checksums, ending
// with IEND: a cut or damaged file fails here rather than when a backend draws it.
bool png_chunks_whole(std::string_view bytes) {
  // Needs at least 8 bytes, or the unsigned subtraction below wraps round. picture_from_png sees
  // to that by calling png_size first, which refuses a file shorter than 24 bytes.
  std::size_t at = 8;
  // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum.
  while (bytes.size() - at >= 12) {
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    std::uint32_t length = big_endian(p);
    // Compared by subtraction, since length comes from the file and adding 12 to it could
    // overflow. The check also keeps "at" from passing the end.
    if (length > bytes.size() - at - 12) return false;
    // The checksum covers the type and the data but not the length field, so it stands at p + 8 +
    // length.
    std::string_view typed = bytes.substr(at + 4, 4 + length);
    if (crc32(typed) != big_endian(p + 8 + length)) return false;
    at += 12 + length;
    // Bytes after IEND make the picture fail too.
    if (typed.substr(0, 4) == "IEND") return at == bytes.size();
  }
  return false;
}

// Width and height from the IHDR chunk, which a PNG file must start with.
std::optional<std::pair<std::uint32_t, std::uint32_t>> png_size(const std::string& file) {
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1a, '\n'};
  // 8 bytes of signature, 4 of chunk length, 4 of type, then width at 16 and height at 20.
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR") return std::nullopt;
  std::uint32_t w = big_endian(&head[16]), h = big_endian(&head[20]);
  if (w == 0 || h == 0) return std::nullopt;
  return std::pair{w, h};
}

// Why a picture of this size is not decoded; empty when it is.
std::string too_large(std::pair<std::uint32_t, std::uint32_t> size) {
  constexpr auto kMost = static_cast<std::uint32_t>(kMostPictureSide);
  if (size.first <= kMost && size.second <= kMost) return "";
  return log::concat("is ", size.first, " x ", size.second, " pixels, more than ", kMost,
                     " a side");
}

// The texture of a picture file of a size that is decoded.
std::shared_ptr<Texture> texture_of(std::string name, std::string file,
                                    std::pair<std::uint32_t, std::uint32_t> size) {
  // The casts to int rely on the caller having put the size through too_large.
  return std::make_shared<Texture>(Texture{next_texture_id++, std::move(name), std::move(file),
                                           static_cast<int>(size.first),
                                           static_cast<int>(size.second)});
}

}  // namespace

// Writes the bytes to the file, then checks them, so whatever the file held is replaced even when
// the picture is refused; a refused picture's file is removed. The sprite has no border and enters
// no store's cache.
Sprite picture_from_png(std::string_view bytes, const std::string& file, std::string name,
                        std::string* error) {
  auto fail = [&](std::string why) {
    log::report(error, log::concat("picture \"", name, "\" ", why));
    return Sprite{};
  };
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
    return fail("cannot be written to " + file);
  out.close();
  auto size = png_size(file);
  // The order matters: the chunks are walked and the size is read only once png_size has
  // succeeded.
  std::string refused =
      !size || !png_chunks_whole(bytes) ? "is not a whole PNG file" : too_large(*size);
  if (!refused.empty()) {
    fs::remove(file);
    return fail(refused);
  }
  auto texture = texture_of(std::move(name), file, *size);
  return Sprite{texture,
                Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)},
                {}};
}

ResourceStore::ResourceStore(std::string root) : root_(std::move(root)) {
  RunService<ResourceStore>::attach_if_none(this);
}

ResourceStore::~ResourceStore() { RunService<ResourceStore>::detach(this); }

std::optional<std::string> ResourceStore::file_for(std::string_view path, ResourceKind kind) const {
  // An empty path would otherwise match a file named just ".png" in the root.
  if (path.empty()) return std::nullopt;
  for (std::string_view ext : extensions(kind)) {
    std::string file = log::concat(root_, '/', path, ext);
    if (is_regular_file(file)) return file;
  }
  return std::nullopt;
}

// Gives sorted paths without duplicates: a.json and a.txt are listed once, as "a". A folder that
// cannot be opened gives an empty list.
std::vector<std::string> ResourceStore::list(std::string_view folder, ResourceKind kind) const {
  fs::path base = fs::path(root_) / folder;
  std::set<std::string> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative to the root, not to the folder asked for, and with forward slashes, so that a
    // listed path can be handed straight to the loaders.
    std::string name = it->path().lexically_relative(root_).generic_string();
    if (kind == ResourceKind::Text && name.ends_with(kSidecar)) continue;
    for (std::string_view ext : extensions(kind))
      if (name.ends_with(ext)) found.insert(name.substr(0, name.size() - ext.size()));
  }
  return {found.begin(), found.end()};
}

std::shared_ptr<const Texture> ResourceStore::load_texture(std::string_view path,
                                                           std::string* error) {
  return load_sprite(path, error).texture;
}

// The cache is keyed by path and asked before the disk, so repeated loads share one texture and
// its id, even if the file has changed since.
Sprite ResourceStore::load_sprite(std::string_view path, std::string* error) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  auto file = file_for(path, ResourceKind::Picture);
  if (!file) {
    log::report(error, missing(path, ResourceKind::Picture));
    return {};
  }
  auto size = png_size(*file);
  std::string refused = size ? too_large(*size) : "is not a readable PNG file";
  if (!refused.empty()) {
    log::report(error, log::concat("picture \"", path, "\" ", refused));
    return {};
  }
  auto texture = texture_of(std::string(path), *file, *size);
  Rect region{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  Sprite sprite{texture, region, load_border(log::concat(root_, '/', path, kSidecar))};
  sprites_.emplace(std::string(path), sprite);
  return sprite;
}

// Four finite sides, none negative, or no border at all: [4, 4, -1, 4] stops at the third side and
// is dropped whole with a logged error. A picture without a border file is normal and logs
// nothing.
Border ResourceStore::load_border(const std::string& file) const {
  if (!is_regular_file(file)) return {};
  auto text = read_file(file);
  // With exceptions off, bad JSON yields a discarded value, which is no object, so it ends in the
  // same error as a wrong shape.
  auto j = nlohmann::json::parse(text.value_or(""), nullptr, false);
  const nlohmann::json* b = j.is_object() && j.contains("border") ? &j["border"] : nullptr;
  std::array<float, 4> sides{};
  bool ok = b && b->is_array() && b->size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) ok = json_number::finite((*b)[i], sides[i]) && sides[i] >= 0;
  if (!ok) {
    log::error("ignoring \"", file, "\": expected {\"border\": [left, bottom, right, top]}");
    return {};
  }
  return {sides[0], sides[1], sides[2], sides[3]};
}

std::optional<std::string> ResourceStore::load_text(std::string_view path, std::string* error) {
  if (auto it = texts_.find(path); it != texts_.end()) return it->second;
  auto file = file_for(path, ResourceKind::Text);
  if (!file) {
    log::report(error, missing(path, ResourceKind::Text));
    return std::nullopt;
  }
  auto text = read_file(*file);
  if (!text) {
    log::report(error, log::concat("cannot read \"", *file, "\""));
    return std::nullopt;
  }
  return texts_.emplace(std::string(path), std::move(*text)).first->second;
}

// Finds the file without opening it; nothing is cached.
std::optional<Font> ResourceStore::load_font(std::string_view path, std::string* error) {
  auto file = file_for(path, ResourceKind::Font);
  if (!file) {
    log::report(error, missing(path, ResourceKind::Font));
    return std::nullopt;
  }
  return Font{std::string(path), *file};
}

std::shared_ptr<const nlohmann::json> ResourceStore::load_document(std::string_view path,
                                                                   ResourceKind kind,
                                                                   std::string* error) {
  auto file = file_for(path, kind);
  if (!file) {
    log::report(error, missing(path, kind));
    return nullptr;
  }
  // Keyed by file rather than path, because one path can name both a .prefab and a .scene. The
  // file is therefore looked up before the cache, and a document whose file has gone is no longer
  // found.
  if (auto it = documents_.find(*file); it != documents_.end()) return it->second;
  auto text = read_file(*file);
  if (!text) {
    log::report(error, log::concat("cannot read \"", *file, "\""));
    return nullptr;
  }
  try {
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text));
    documents_.emplace(*file, doc);
    return doc;
  } catch (const nlohmann::json::exception& e) {
    log::report(error, log::concat("bad JSON in \"", *file, "\": ", e.what()));
    return nullptr;
  }
}

// Reads nothing yet: done is called from a later poll, even for something already cached. The
// watcher must come first, as the next line moves the path away.
void ResourceStore::load_async(std::string path, ResourceKind kind,
                               std::function<void(bool)> done) {
  if (async_watcher_) async_watcher_(path, kind);
  pending_.push_back({std::move(path), kind, std::move(done)});
}

void ResourceStore::poll() {
  // Loads asked for by these callbacks wait for the next poll.
  auto due = std::move(pending_);
  // A moved-from vector has no promised content. Callbacks may add to pending_ while the loop
  // runs, which is why it walks a separate list.
  pending_.clear();
  for (auto& load : due) {
    bool found = read_into_cache(load.path, load.kind);
    World::guard("resource load callback", nullptr, [&] { load.done(found); });
  }
}

// For clips and fonts true means just that the file exists; for the other kinds it was also read
// and accepted.
bool ResourceStore::read_into_cache(const std::string& path, ResourceKind kind) {
  if (!exists(path, kind)) return false;
  switch (kind) {
    case ResourceKind::Picture:
      return static_cast<bool>(load_sprite(path));
    case ResourceKind::Text:
      return load_text(path).has_value();
    case ResourceKind::Template:
    case ResourceKind::Scene:
      return load_document(path, kind) != nullptr;
    case ResourceKind::Clip:
    case ResourceKind::Font:
      return true;  // their players read the file themselves
  }
  return false;
}

// Sprites and documents already handed out live on through their shared pointers. Loading a
// picture again makes a new texture with a new id. Queued loads stay queued.
void ResourceStore::clear_cache() {
  sprites_.clear();
  texts_.clear();
  documents_.clear();
}

ResourceStore& ResourceStore::current() { return RunService<ResourceStore>::get(); }
void ResourceStore::make_current() { RunService<ResourceStore>::attach(this); }

ResourceStore& resources() { return ResourceStore::current(); }

}  // namespace eng
