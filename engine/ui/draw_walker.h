// DrawWalker: turns the UI of a world into renderer calls, once a frame. Canvases go in
// sort order; each tree depth first, parents before children, skipping inactive nodes and
// subtrees whose alpha is 0. Graphics emit triangles or text runs; masks push and pop clips.
// A frame is recorded first and reaches the renderer only when it differs from the last
// one drawn there (or the renderer needs a frame), so an unchanged screen costs no drawing;
// when only some calls changed, the renderer hears which area changed (Renderer::redraw_only).
// Buffers are kept between frames, so a steady frame does not allocate.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/mesh.h"

namespace eng {

class Canvas;
class Node;
class Renderer;
class World;

class DrawWalker {
 public:
  // Draws one frame of the world (begin_frame, every canvas, end_frame) unless it looks
  // exactly like the last frame drawn into this renderer; true when it reached the screen.
  bool draw(const World& world, Renderer& renderer);
  // Draws the next frame even if it is unchanged (the picture shown was lost).
  void redraw() { drawn_into_ = nullptr; }

 private:
  void visit(const Node& node, const Affine& parent, float parent_alpha);

  DrawList lists_[2];  // this frame's and the last one drawn, by turns
  int current_ = 0;
  const Renderer* drawn_into_ = nullptr;  // the renderer the last list went to
  DrawBuffers buffers_;
  std::vector<Canvas*> canvases_;
};

}  // namespace eng
