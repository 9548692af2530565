// SdlTextures: picture textures uploaded on first use with SDL_image and cached by
// Texture::id. A picture that cannot be loaded is logged once and draws nothing. Entries
// unused for a while are evicted (and uploaded again when drawn again).
// Threads: main thread only.
#pragma once

#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace eng {

class SdlTextures {
 public:
  static constexpr long kEvictAfterFrames = 600;

  explicit SdlTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture of a picture, uploaded now when not yet cached; nullptr when it cannot load.
  SDL_Texture* get(const Texture& texture, long frame);
  // Destroys the textures not used in the last kEvictAfterFrames frames.
  void evict_unused(long frame);
  // Destroys every texture (they are uploaded again when drawn again).
  void clear() { entries_.clear(); }
  // Textures uploaded so far.
  int textures_made() const { return textures_made_; }

 private:
  struct Entry {
    sdl::TexturePtr texture;
    long last_used = 0;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<int, Entry> entries_;
  int textures_made_ = 0;
};

}  // namespace eng
