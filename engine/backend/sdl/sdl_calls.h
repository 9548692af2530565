// SdlCalls: one frame's SDL drawing calls, resolved to pixels and recorded before any of
// them runs. A frame differs from the one before in pixels, not in canvas units: a picture
// that grows by a tenth of a pixel is copied to the same whole pixels, and a pulse spends
// half its frames so. Compared with the calls of the frame on screen, a frame whose calls
// are all the same is not drawn at all, and one whose calls differ in some places is drawn
// only around them.
// Textures are told apart by address: the caches never destroy a texture drawn in the last
// frame drawn, except when they are emptied, after which the next frame is drawn whole.
// Threads: main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <SDL2/SDL.h>

namespace eng {

class SdlCalls {
 public:
  void clear();
  // A texture copied to a rectangle on whole pixels, tinted.
  void copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color tint);
  // Triangles (texture may be null).
  void geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                std::span<const int> indices);
  // What follows is clipped to this rectangle (empty: draws nothing).
  void clip(const SDL_Rect& rect);

  // The pixels outside which this frame draws the same as `before`: empty when every call is
  // the same; nullopt when the two make different sequences of calls or clips.
  std::optional<SDL_Rect> changed_area(const SdlCalls& before) const;
  // Runs the calls, each clip narrowed to `area`.
  void run(SDL_Renderer* renderer, const SDL_Rect& area) const;

 private:
  enum class Kind : unsigned char { Copy, Geometry, Clip };
  struct Call {
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};  // Copy
    SDL_Rect rect{};    // Copy: its target; Clip: the clip
    SDL_Color tint{};   // Copy
    std::size_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;  // Geometry
  };

  // An opaque picture (drawn without blending) is blended while it is drawn faded.
  class Faded {
   public:
    Faded(SDL_Texture* texture, bool faded);
    ~Faded();
    Faded(const Faded&) = delete;
    Faded& operator=(const Faded&) = delete;

   private:
    SDL_Texture* texture_ = nullptr;
  };

  bool same(const Call& mine, const SdlCalls& other, const Call& theirs) const;
  // True when the call draws at full alpha.
  bool drawn_opaque(const Call& call) const;
  // The pixels a drawing call touches.
  SDL_Rect touched(const Call& call) const;
  std::span<const SDL_Vertex> vertices_of(const Call& call) const;
  std::span<const int> indices_of(const Call& call) const;

  std::vector<Call> calls_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
