// A small UI world for the tests of this folder: a current world with a UI system drawing
// through a null renderer, and a root canvas "Canvas" on a 720 x 1280 screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/backend/null/null_renderer.h"
#include "engine/core/node.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace eng {
// Readable values in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
}  // namespace eng

namespace eng::test {

struct UiScene {
  UiScene() {
    world.make_current();
    ui.make_current();
    Canvas::set_screen_size({720, 1280});
    canvas = world.create_root("Canvas");
    canvas->add_component<Canvas>();
  }
  ~UiScene() { Canvas::set_screen_size({720, 1280}); }
  UiScene(const UiScene&) = delete;
  UiScene& operator=(const UiScene&) = delete;

  // A child whose rectangle is r in the parent's space, measured from the parent's
  // lower-left corner (anchors and pivot at the lower-left).
  static Node* box(Node* parent, const std::string& name, Rect r) {
    Node* n = parent->add_child(name);
    n->rect().anchor_min = n->rect().anchor_max = n->rect().pivot = {0, 0};
    n->rect().anchored_position = {r.x, r.y};
    n->rect().size_delta = {r.w, r.h};
    return n;
  }
  // A box with a plain-colour image (a raycast target).
  static Node* image_box(Node* parent, const std::string& name, Rect r,
                         Color color = Color::white()) {
    Node* n = box(parent, name, r);
    n->add_component<Image>()->color = color;
    return n;
  }
  // The node's rectangle in canvas units (axis-aligned nodes).
  static Rect canvas_rect(const Node& n) {
    Rect local = n.local_rect();
    Vec2 lo = n.to_world({local.x, local.y});
    Vec2 hi = n.to_world({local.x + local.w, local.y + local.h});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  void step() { world.step(1.0f / 60); }

  eng::Run run;  // the services below belong to the run
  World world;
  NullRenderer renderer;
  UiSystem ui{world, &renderer};
  Node* canvas = nullptr;
};

class UiTest : public ::testing::Test, public UiScene {};

// Area covered by triangles (indices into vertices).
inline float triangle_area(const NullRenderer::Triangles& t) {
  float area = 0;
  for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
    Vec2 a = t.vertices[t.indices[i]].pos, b = t.vertices[t.indices[i + 1]].pos,
         c = t.vertices[t.indices[i + 2]].pos;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace eng::test
