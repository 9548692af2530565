// SdlStretched: parts of textures stretched once to the size they are drawn at, cached, for
// software drawing. SDL's software renderer stretches a copy that reaches past the edge of
// what it draws into by first stretching all of it into a new surface, every time it is
// drawn; a background larger than the screen would cost that on every frame, however small
// the part redrawn. Drawn from the cache, such a copy is a plain clipped blit of the same
// pixels. Entries unused for a while are evicted, before the sources they were made from.
// Threads: main thread only.
#pragma once

#include <map>
#include <tuple>

#include "engine/backend/sdl/sdl_handles.h"

namespace eng {

class SdlStretched {
 public:
  // Below the eviction age of picture and text textures, so that no entry outlives its source.
  static constexpr long kEvictAfterFrames = 120;

  explicit SdlStretched(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The part of a texture stretched to w x h pixels (made now when not cached); nullptr when
  // it cannot be made. Draws into a texture of its own and then returns to the target drawn
  // into before, with its clip.
  SDL_Texture* get(SDL_Texture* source, const SDL_Rect& part, int w, int h, long frame);
  // Destroys the entries not used in the last kEvictAfterFrames frames.
  void evict_unused(long frame);
  // Destroys every entry.
  void clear() { entries_.clear(); }
  // Textures made so far.
  int textures_made() const { return textures_made_; }

 private:
  using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
  struct Entry {
    sdl::TexturePtr texture;
    long last_used = 0;
  };

  sdl::TexturePtr stretch(SDL_Texture* source, const SDL_Rect& part, int w, int h);

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  int textures_made_ = 0;
};

}  // namespace eng
