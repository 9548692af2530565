// Picture resources: a texture is one picture file; a sprite is a rectangle of one,
// with optional 9-slice borders. Backends upload textures lazily and cache them by id.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

struct Texture {
  int id = 0;        // unique per loaded picture; backends key their caches on it
  std::string path;  // resource path ("G1_Tavoro/res/album/1")
  std::string file;  // file on disk
  int width = 0;     // pixels
  int height = 0;
};

// 9-slice borders in pixels of the picture.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const Border&) const = default;
  bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
  std::shared_ptr<const Texture> texture;
  Rect region;    // pixels of the texture, y up from the picture's lower-left corner
  Border border;  // for sliced drawing
  explicit operator bool() const { return texture != nullptr; }
  // Natural size in canvas units (one pixel per unit).
  Vec2 size() const { return {region.w, region.h}; }
};

struct Font {
  std::string path;  // resource path
  std::string file;  // font file on disk
};

}  // namespace eng
