/*
 * Appends vertices and index triples; a quad is split along a-c, so both triangles share that
 * diagonal and keep the corner order.
 */
#include "engine/ui/mesh.h"

namespace eng {

int Mesh::add_vertex(Vec2 pos, Vec2 uv, Color color) {
  vertices.push_back({pos, uv, color});
  return static_cast<int>(vertices.size()) - 1;
}

void Mesh::add_quad(int a, int b, int c, int d) {
  add_triangle(a, b, c);
  add_triangle(a, c, d);
}

void Mesh::add_triangle(int a, int b, int c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

}  // namespace eng
