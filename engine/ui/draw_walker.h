// DrawWalker: turns the UI of a world into renderer calls, once a frame. Canvases go in
// sort order; each tree depth first, parents before children, skipping inactive nodes and
// subtrees whose alpha is 0. Graphics emit triangles or text runs; masks push and pop clips.
// Buffers are kept between frames, so a steady frame does not allocate.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/mesh.h"

namespace eng {

class Canvas;
class Node;
class Renderer;
class World;

class DrawWalker {
 public:
  // Draws one frame of the world: begin_frame, every canvas, end_frame.
  void draw(const World& world, Renderer& renderer);

 private:
  void visit(const Node& node, const Affine& parent, float parent_alpha);

  Renderer* renderer_ = nullptr;
  DrawBuffers buffers_;
  std::vector<Canvas*> canvases_;
};

}  // namespace eng
