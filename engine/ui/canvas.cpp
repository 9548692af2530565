#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/run.h"
#include "engine/core/world.h"

namespace eng {
namespace {
// The window's size belongs to the run; a new run starts at the reference size.
struct Screen {
  Vec2 pixels{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
  float match = 0;  // 0: on width, 1: on height
};
Vec2& screen() { return RunFields<Screen>::get().pixels; }
float& match() { return RunFields<Screen>::get().match; }

// The enabled canvas of a live root, or nullptr.
Canvas* root_canvas(const Node& root) {
  if (root.destroying()) return nullptr;
  auto* c = root.get_component<Canvas>();
  return c && c->is_active_and_enabled() ? c : nullptr;
}

void refit_canvases() {
  if (World* w = RunService<World>::find())
    for (auto& root : w->roots())
      if (Canvas* c = root_canvas(*root)) c->fit_screen();
}
}  // namespace

void Canvas::set_screen_size(Vec2 pixels) {
  if (!(pixels.x > 0 && pixels.y > 0)) {
    log::error("ignoring screen size ", pixels.x, " x ", pixels.y, ": both sides must be positive");
    return;
  }
  screen() = pixels;
  refit_canvases();
}

void Canvas::set_match(float width_or_height) {
  match() = std::clamp(width_or_height, 0.0f, 1.0f);
  refit_canvases();
}

float Canvas::match_width_or_height() { return match(); }

Vec2 Canvas::screen_size() { return screen(); }

Vec2 Canvas::canvas_size() {
  Vec2 px = screen();
  if (match() <= 0) return {kReferenceWidth, kReferenceWidth * px.y / px.x};
  if (match() >= 1) return {kReferenceHeight * px.x / px.y, kReferenceHeight};
  return px * (1 / scale_factor());
}

float Canvas::scale_factor() {
  float on_width = screen().x / kReferenceWidth, on_height = screen().y / kReferenceHeight;
  // The ends exactly; between them, the geometric blend of the two.
  if (match() <= 0) return on_width;
  if (match() >= 1) return on_height;
  return std::exp2(lerp(std::log2(on_width), std::log2(on_height), match()));
}

Vec2 Canvas::screen_to_canvas(Vec2 pixels) {
  float s = scale_factor();
  return {pixels.x / s, (screen().y - pixels.y) / s};
}

Vec2 Canvas::canvas_to_screen(Vec2 units) {
  float s = scale_factor();
  return {units.x * s, screen().y - units.y * s};
}

Canvas* Canvas::main() {
  World* w = RunService<World>::find();
  if (!w) return nullptr;
  Canvas* lowest = nullptr;
  for (auto& root : w->roots()) {
    Canvas* c = root_canvas(*root);
    if (!c) continue;
    if (root->name() == "Canvas") return c;
    if (!lowest || c->sort_order < lowest->sort_order) lowest = c;
  }
  return lowest;
}

void Canvas::collect(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (auto& root : world.roots())
    if (Canvas* c = root_canvas(*root)) out.push_back(c);
  // Insertion sort: stable, and without the buffer std::stable_sort allocates every frame.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sort_order > out[j]->sort_order; --j)
      std::swap(out[j - 1], out[j]);
}

void Canvas::fit_screen() {
  Node* n = node();
  if (n->parent()) return;  // only a root maps to the screen
  // The root's space is canvas units from the lower-left corner, and its own origin (its
  // pivot) is the centre: a piece placed at the local position 0 sits mid-screen.
  RectTransform& r = n->rect();
  r.anchor_min = r.anchor_max = {0, 0};
  r.pivot = {0.5f, 0.5f};
  r.size_delta = canvas_size();
  r.anchored_position = r.size_delta * 0.5f;
  n->set_local_scale(1);
  n->set_rotation(0);
}

}  // namespace eng
