// SdlStretched: parts of textures stretched once to the size they are drawn at, cached, for
// software drawing. SDL's software renderer stretches a scaled copy by first stretching the
// whole part into new surfaces, every time it is drawn, however little of it the clip lets
// through: a background stretched over the screen costs that on every frame, however small
// the part redrawn. Drawn from the cache, such a copy is a plain clipped blit of the same
// pixels. A copy past the edge of what it draws into is cached at once; any other is cached
// when it is drawn again at the same size (a picture at rest, or a size that a pulse comes
// back to), so that a picture drawn at a new size every frame costs no texture each time.
// Entries unused for a while are evicted, before the sources they were made from; past a
// budget of pixels the least recently used go at once, but never one used in the frame being
// drawn (its later calls may draw it again) or the one before (a margin: a picture at rest is
// looked up only where a frame is redrawn).
// Threads: main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

#include "engine/backend/sdl/sdl_handles.h"

namespace eng {

class SdlStretched {
 public:
  // Below the eviction age of picture and text textures, so that no entry outlives its source.
  static constexpr long kEvictAfterFrames = 120;
  // Bytes of pixels kept; past it the least recently used entries go down to 3/4 of it.
  static constexpr std::size_t kBudgetBytes = 4u << 20;

  // Told of each copy as it is evicted, so that what is kept of it elsewhere by its address
  // goes with it (a new texture may take the address at once).
  using Evicted = std::function<void(SDL_Texture*)>;

  explicit SdlStretched(SDL_Renderer* renderer, Evicted evicted = {})
      : renderer_(renderer), evicted_(std::move(evicted)) {}

  // The part of a texture stretched to w x h pixels (made now when not cached); nullptr when
  // it cannot be made. Draws into a texture of its own and then returns to the target drawn
  // into before, with its clip.
  SDL_Texture* get(SDL_Texture* source, const SDL_Rect& part, int w, int h, long frame);
  // As get, but the first time this stretch is asked for only remembers it and gives nullptr:
  // the caller stretches it directly this once.
  SDL_Texture* get_when_repeated(SDL_Texture* source, const SDL_Rect& part, int w, int h,
                                 long frame);
  // Destroys the entries not used in the last kEvictAfterFrames frames.
  void evict_unused(long frame);
  // Destroys every entry.
  void clear() {
    entries_.clear();
    bytes_ = 0;
  }
  // Textures made so far.
  int textures_made() const { return textures_made_; }
  // Bytes of pixels of the entries kept.
  std::size_t bytes() const { return bytes_; }

 private:
  struct Key {
    SDL_Texture* source;
    int x, y, w, h;  // the part
    int to_w, to_h;  // the size stretched to
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    sdl::TexturePtr texture;  // null while the stretch has been asked for once only
    long last_used = 0;
    std::size_t bytes = 0;
  };

  SDL_Texture* find(SDL_Texture* source, const SDL_Rect& part, int w, int h, long frame,
                    bool make_at_once);
  sdl::TexturePtr stretch(SDL_Texture* source, const SDL_Rect& part, int w, int h);
  // Evicts the least recently used entries, except those used in this frame or the one before,
  // down to 3/4 of the budget.
  void keep_to_budget(long frame);

  // Takes the entry's pixels off the count and tells of its texture.
  void forget(const Entry& entry);

  SDL_Renderer* renderer_;
  Evicted evicted_;
  std::unordered_map<Key, Entry, KeyHash> entries_;  // looked up for every copy drawn
  int textures_made_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace eng
