// Mesh: a reusable buffer of vertices and triangle indices that graphics fill before
// handing them to the renderer; DrawBuffers: the scratch the draw walker lends to graphics.
// Clearing keeps the capacity, so steady frames do not allocate.
#pragma once

#include <vector>

#include "engine/ui/renderer.h"

namespace eng {

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  // Empties the buffers (keeping their memory).
  void clear() {
    vertices.clear();
    indices.clear();
  }
  // Adds one vertex and returns its index.
  int add_vertex(Vec2 pos, Vec2 uv, Color color);
  // Adds the quad a-b-c-d (in order around it) as two triangles.
  void add_quad(int a, int b, int c, int d);
  // Adds one triangle.
  void add_triangle(int a, int b, int c);
};

// Scratch space reused by every graphic drawn in a frame.
struct DrawBuffers {
  Mesh mesh;
  TextRun text;
};

}  // namespace eng
