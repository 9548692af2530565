// SdlModulated: tinted and faded copies for software drawing, blended here rather than by
// SDL. SDL's software renderer sends every copy that carries a colour or alpha modulation
// through one generic loop that decides its blend mode and modulations again for every pixel;
// a faded panel under the board costs that wherever the frame is redrawn. The pixels of such
// a texture are read back once and kept, and its copies are blended from them into the
// drawing surface with the very arithmetic of that loop (so the pixels come out the same),
// without its per-pixel decisions. The tint is applied as the copy is drawn, so that a fade
// costs no new entry per step.
// Only unscaled copies into 32-bit surfaces of 8-bit channels, blended or not, are drawn
// here; draw says false for any other, which SDL then draws.
// Entries are evicted when unused for a while (before any cache destroys the texture by age,
// as the address is the key), and at once when a stretched copy goes past its budget; a texture
// that would take the pixels kept past kBudgetBytes is left to SDL until then. Threads: main thread
// only.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

namespace eng {

class SdlModulated {
 public:
  // Below the eviction age of every texture cache (stretched copies: 120 frames), counting the
  // 60 frames between evictions.
  static constexpr long kEvictAfterFrames = 60;
  static constexpr std::size_t kBudgetBytes = std::size_t{2} << 20;

  explicit SdlModulated(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The surface the next copies are drawn into (none: draw draws nothing), in this frame.
  void draw_into(SDL_Surface* into, long frame) {
    into_ = into;
    frame_ = frame;
  }
  // Draws the source part of a texture, tinted, to the target rectangle inside `clip`, as SDL
  // would; false (nothing drawn) when it cannot. The renderer's queued calls must have run.
  bool draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color tint,
            const SDL_Rect& clip);
  // Forgets the entries not used in the last kEvictAfterFrames frames.
  void evict_unused(long frame);
  // Forgets the entry of a texture about to be destroyed.
  void forget(SDL_Texture* texture);
  // Forgets every entry.
  void clear() {
    entries_.clear();
    bytes_ = 0;
  }
  // Bytes of pixels kept.
  std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::vector<Uint32> pixels;  // ARGB8888, row by row
    int width = 0;
    long last_used = 0;
  };

  // The texture's pixels, read back now when not kept; nullptr when they cannot be.
  const Entry* pixels_of(SDL_Texture* texture);
  bool read_back(SDL_Texture* texture, int w, int h, std::vector<Uint32>& pixels);

  SDL_Renderer* renderer_;
  std::unordered_map<SDL_Texture*, Entry> entries_;
  std::size_t bytes_ = 0;
  SDL_Surface* into_ = nullptr;
  long frame_ = 0;
};

}  // namespace eng
