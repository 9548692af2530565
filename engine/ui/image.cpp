#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/mesh.h"
#include "engine/ui/renderer.h"

namespace eng {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Texture coordinates of a point of the sprite's region given in pixels from its lower-left corner.
Vec2 sprite_uv(const Sprite& s, Vec2 pixel) {
  if (!s) return {pixel.x, 1 - pixel.y};  // plain colour: region is the unit square
  float tw = static_cast<float>(s.texture->width), th = static_cast<float>(s.texture->height);
  if (tw <= 0 || th <= 0) return {0, 0};
  // Pixels count up from the bottom while v counts down from the top: in a texture 100 high,
  // region y 20 plus pixel y 30 gives v = 0.5.
  return {(s.region.x + pixel.x) / tw, 1 - (s.region.y + pixel.y) / th};
}

Vec2 region_size(const Sprite& s) { return s ? s.size() : Vec2{1, 1}; }

// Texture coordinates of a point of rectangle r (the sprite stretched over it).
Vec2 stretched_uv(const Sprite& s, Rect r, Vec2 p) {
  Vec2 frac{r.w > 0 ? (p.x - r.x) / r.w : 0, r.h > 0 ? (p.y - r.y) / r.h : 0};
  return sprite_uv(s, frac * region_size(s));
}

// Clockwise angle from the top at which a radial fill starts.
float start_angle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Top:
      return 0;
    case FillOrigin::Right:
      return 90;
    case FillOrigin::Bottom:
      return 180;
    case FillOrigin::Left:
      return 270;
  }
  return 0;
}

float wrap_degrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360 : a;
}

// Where the ray from the centre at a clockwise angle from the top leaves the rectangle.
Vec2 edge_point(Rect r, float degrees) {
  Vec2 d{std::sin(degrees * kDegrees), std::cos(degrees * kDegrees)};
  float hx = r.w * 0.5f, hy = r.h * 0.5f;
  // The nearer side ends the ray. An axis the ray barely moves along counts as infinitely far,
  // which avoids dividing by almost zero. In a 200 x 100 rectangle, 90 degrees gives k = 100, the
  // middle of the right side.
  float k = std::min(std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : INFINITY,
                     std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : INFINITY);
  return r.center() + d * k;
}

}  // namespace

void Image::set_native_size() {
  if (sprite) node()->set_size(sprite.size());
}

Vec2 Image::preferred_size() const { return sprite ? sprite.size() : Vec2{0, 0}; }

Rect Image::drawn_rect() const {
  Rect r = node()->local_rect();
  if (!preserve_aspect || !sprite || type == ImageType::Sliced) return r;
  Vec2 s = sprite.size();
  if (s.x <= 0 || s.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  // The smaller ratio makes the sprite fit both ways: 50 x 50 in 200 x 100 gives min(4, 2) = 2, so
  // it is drawn 100 x 100 with 50 free on the left and right.
  float scale = std::min(r.w / s.x, r.h / s.y);
  Vec2 fitted = s * scale;
  return {r.x + (r.w - fitted.x) * 0.5f, r.y + (r.h - fitted.y) * 0.5f, fitted.x, fitted.y};
}

void Image::draw(Renderer& renderer, DrawBuffers& scratch, const Affine& m, float alpha) const {
  Mesh& mesh = scratch.mesh;
  mesh.clear();
  build_mesh(mesh, m, alpha);
  if (!mesh.indices.empty())
    renderer.draw_triangles(sprite.texture.get(), mesh.vertices, mesh.indices);
}

void Image::build_mesh(Mesh& mesh, const Affine& m, float alpha) const {
  Color c = color;
  c.a *= alpha;
  Rect r = drawn_rect();
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  switch (type) {
    case ImageType::Simple:
      return add_rect(mesh, m, r, r, c);
    case ImageType::Sliced:
      return build_sliced(mesh, m, r, c);
    case ImageType::Filled:
      if (fill_method == FillMethod::Horizontal) return build_horizontal(mesh, m, r, c);
      return build_radial(mesh, m, r, c);
  }
}

void Image::add_rect(Mesh& mesh, const Affine& m, Rect area, Rect stretch, Color c) const {
  auto corner = [&](float x, float y) {
    Vec2 p{x, y};
    return mesh.add_vertex(m.apply(p), stretched_uv(sprite, stretch, p), c);
  };
  int a = corner(area.x, area.y), b = corner(area.x + area.w, area.y);
  int d = corner(area.x + area.w, area.y + area.h), e = corner(area.x, area.y + area.h);
  mesh.add_quad(a, b, d, e);
}

void Image::build_sliced(Mesh& mesh, const Affine& m, Rect r, Color c) const {
  Border b = sprite.border;
  if (!sprite || b.empty()) return add_rect(mesh, m, r, r, c);
  // Borders keep their size in canvas units; a rectangle too small for both shrinks them evenly.
  float sx = b.left + b.right > r.w ? r.w / (b.left + b.right) : 1;
  float sy = b.bottom + b.top > r.h ? r.h / (b.bottom + b.top) : 1;
  std::array<float, 4> xs{r.x, r.x + b.left * sx, r.x + r.w - b.right * sx, r.x + r.w};
  std::array<float, 4> ys{r.y, r.y + b.bottom * sy, r.y + r.h - b.top * sy, r.y + r.h};
  Vec2 px = sprite.size();
  std::array<float, 4> us{0, b.left, px.x - b.right, px.x};
  std::array<float, 4> vs{0, b.bottom, px.y - b.top, px.y};
  // Borders that take the picture's whole width or height leave no middle to stretch: the
  // middle stretches the border's last column or row instead, one whole texel like the
  // other pieces, rather than a line of no size that backends sample unevenly.
  if (us[2] <= us[1] && us[1] >= 1) us[1] = us[2] - 1;
  if (vs[2] <= vs[1] && vs[1] >= 1) vs[1] = vs[2] - 1;
  int base = static_cast<int>(mesh.vertices.size());
  for (size_t j = 0; j < 4; ++j)
    for (size_t i = 0; i < 4; ++i)
      mesh.add_vertex(m.apply({xs[i], ys[j]}), sprite_uv(sprite, {us[i], vs[j]}), c);
  auto at = [base](int i, int j) { return base + j * 4 + i; };
  // A piece squeezed to no size draws nothing; some backends would draw it as a line.
  for (size_t j = 0; j < 3; ++j) {
    if (ys[j + 1] <= ys[j]) continue;
    for (size_t i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i]) continue;
      int x = static_cast<int>(i), y = static_cast<int>(j);
      mesh.add_quad(at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1));
    }
  }
}

void Image::build_horizontal(Mesh& mesh, const Affine& m, Rect r, Color c) const {
  float amount = std::clamp(fill_amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  float w = r.w * amount;
  float x = fill_origin == FillOrigin::Right ? r.x + r.w - w : r.x;
  // Passing the full r as the stretch crops the sprite: at amount 0.5 from the left, only its left
  // half shows.
  add_rect(mesh, m, {x, r.y, w, r.h}, r, c);
}

void Image::build_radial(Mesh& mesh, const Affine& m, Rect r, Color c) const {
  float sweep = std::clamp(fill_amount, 0.0f, 1.0f) * 360.0f;
  if (sweep <= 0) return;
  float start = start_angle(fill_origin);
  float sign = fill_clockwise ? 1.0f : -1.0f;
  // The fan turns at the rectangle's corners that the sweep passes.
  float corner = std::atan2(r.w, r.h) / kDegrees;
  std::array<float, 4> corners{corner, 180 - corner, 180 + corner, 360 - corner};
  std::array<float, 6> steps{};  // sweep angles of the fan's edge points, ascending
  size_t count = 1;              // steps[0] = 0: the start edge
  for (float a : corners) {
    float t = wrap_degrees(sign * (a - start));
    if (t <= 0 || t >= sweep) continue;
    size_t i = count++;
    for (; i > 1 && steps[i - 1] > t; --i) steps[i] = steps[i - 1];
    steps[i] = t;
  }
  steps[count++] = sweep;

  auto vertex = [&](Vec2 p) { return mesh.add_vertex(m.apply(p), stretched_uv(sprite, r, p), c); };
  int centre = vertex(r.center());
  int previous = vertex(edge_point(r, start));
  for (size_t i = 1; i < count; ++i) {
    int next = vertex(edge_point(r, start + sign * steps[i]));
    mesh.add_triangle(centre, previous, next);
    previous = next;
  }
}

}  // namespace eng
