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

class SdlModulated;
class SdlStretched;

class SdlCalls {
 public:
  static constexpr std::size_t kMostAreas = 8;
  // How far ahead the matching looks for a call the other frame has too.
  static constexpr std::size_t kLookAhead = 32;

  // How a copy to a size other than its source's is drawn in software: from a copy stretched in
  // advance (SdlStretched::get, or get_when_repeated), looked up only when the copy is drawn.
  enum class Stretch : unsigned char { Direct, Kept, KeptWhenRepeated };

  void clear();
  // A texture copied to a rectangle on whole pixels, tinted.
  void copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color tint,
            Stretch stretch = Stretch::Direct);
  // Triangles (texture may be null).
  void geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                std::span<const int> indices);
  // What follows is clipped to this rectangle (empty: draws nothing).
  void clip(const SDL_Rect& rect);

  // The rectangles outside which this frame draws the same as `before`, into `areas`: none
  // when every call is the same. The drawing calls of both are matched in order (a call more
  // or less is skipped over), and the pixels of every call left unmatched or matched to a
  // different one (within its clip) changed. Rectangles that lie close are merged where one
  // costs fewer pixels than both, and at most kMostAreas are kept. With `software`, triangles
  // are compared in the whole pixels and texels SDL's software drawing takes from them.
  void changed_areas(const SdlCalls& before, std::vector<SDL_Rect>& areas, bool software) const;
  // Runs the calls, each clip narrowed to `area`; tinted and faded copies that `modulated`
  // can draw (when given) are drawn by it, and stretched ones from `stretched` (when given)
  // as their Stretch says, in this frame.
  void run(SDL_Renderer* renderer, const SDL_Rect& area, SdlModulated* modulated = nullptr,
           SdlStretched* stretched = nullptr, long frame = 0) const;

 private:
  enum class Kind : unsigned char { Copy, Geometry, Clip };
  struct Call {
    Kind kind = Kind::Copy;
    Stretch stretch = Stretch::Direct;  // Copy
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};  // Copy
    SDL_Rect rect{};    // Copy: its target; Clip: the clip
    SDL_Color tint{};   // Copy
    SDL_Rect clip{};    // Copy, Geometry: the clip it is drawn in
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

  // Rather than no clip: one far larger than any frame.
  static constexpr SDL_Rect kUnclipped{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};

  bool same(const Call& mine, const SdlCalls& other, const Call& theirs, bool software) const;
  // The pixels a drawing call touches inside its clip.
  SDL_Rect drawn_area(const Call& call) const;
  // True when the call draws at full alpha.
  bool drawn_opaque(const Call& call) const;
  // The pixels a drawing call touches.
  SDL_Rect touched(const Call& call) const;
  std::span<const SDL_Vertex> vertices_of(const Call& call) const;
  std::span<const int> indices_of(const Call& call) const;

  std::vector<Call> calls_;
  std::vector<std::size_t> draws_;  // the drawing calls among calls_
  SDL_Rect clip_ = kUnclipped;      // the clip of the next drawing call
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
