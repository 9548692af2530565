/*
 * Records copies, triangles and clips in drawing order, finds where two recordings differ, and
 * replays one within an area. The vertices and indices of all geometry calls share two arrays, and
 * each call keeps its offsets and counts into them, so a call can be read only together with the
 * SdlCalls that recorded it. changed_area pairs the two lists by position, using same() to compare
 * and touched() to measure; run() uses touched() again to skip calls outside its area.
 */
#include "engine/backend/sdl/sdl_calls.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool same_color(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool same_vertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         same_color(a.color, b.color) && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y;
}

// The smallest rectangle around both (an empty one adds nothing).
SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  // changed_area starts from an empty rectangle at 0,0, which must not stretch the result to that
  // corner.
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

}  // namespace

void SdlCalls::clear() {
  calls_.clear();
  vertices_.clear();
  indices_.clear();
}

void SdlCalls::copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                    SDL_Color tint) {
  Call call;
  call.texture = texture;
  call.source = source;
  call.rect = target;
  call.tint = tint;
  calls_.push_back(call);
}

void SdlCalls::geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
  Call call;
  call.kind = Kind::Geometry;
  call.texture = texture;
  // The offsets are taken before the arrays grow. Indices stay relative to their own call: a
  // second quad after one of four vertices has first_vertex 4 and still uses indices 0 to 3.
  call.first_vertex = vertices_.size();
  call.vertex_count = vertices.size();
  call.first_index = indices_.size();
  call.index_count = indices.size();
  calls_.push_back(call);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void SdlCalls::clip(const SDL_Rect& rect) {
  Call call;
  call.kind = Kind::Clip;
  call.rect = rect;
  calls_.push_back(call);
}

std::optional<SDL_Rect> SdlCalls::changed_area(const SdlCalls& before) const {
  // Calls are paired by position, so one added or removed would set every later pair against the
  // wrong partner.
  if (calls_.size() != before.calls_.size()) return std::nullopt;
  SDL_Rect area{0, 0, 0, 0};
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& now = calls_[i];
    const Call& then = before.calls_[i];
    if (now.kind != then.kind) return std::nullopt;
    if (same(now, before, then)) continue;
    // A changed clip alters what later calls show even when those calls are equal, so no area can
    // be given from the calls alone.
    if (now.kind == Kind::Clip) return std::nullopt;
    // Both places count: a picture that moved must be drawn where it is now, and what lay under it
    // must be drawn again where it was. The old call is measured by `before`, which holds its
    // vertices.
    area = joined(area, joined(touched(now), before.touched(then)));
  }
  return area;
}

bool SdlCalls::same(const Call& mine, const SdlCalls& other, const Call& theirs) const {
  switch (mine.kind) {
    case Kind::Copy:
      return mine.texture == theirs.texture && same_rect(mine.source, theirs.source) &&
             same_rect(mine.rect, theirs.rect) && same_color(mine.tint, theirs.tint);
    // Contents are compared, not offsets, since an earlier call with more vertices shifts the
    // offsets of an unchanged one.
    case Kind::Geometry:
      return mine.texture == theirs.texture &&
             std::ranges::equal(vertices_of(mine), other.vertices_of(theirs), same_vertex) &&
             std::ranges::equal(indices_of(mine), other.indices_of(theirs));
    case Kind::Clip:
      return same_rect(mine.rect, theirs.rect);
  }
  return false;
}

SDL_Rect SdlCalls::touched(const Call& call) const {
  if (call.kind != Kind::Geometry) return call.rect;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  // Goes by the indices, so a vertex that no triangle uses does not widen the area.
  for (int i : indices_of(call)) {
    const SDL_FPoint& p = vertices_[call.first_vertex + static_cast<std::size_t>(i)].position;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Without indices the bounds are still infinite, and they must not reach the conversion to int
  // below.
  if (x1 < x0) return {0, 0, 0, 0};
  // Every pixel whose centre an edge may reach.
  int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  // For x from 10.2 to 20.5, left is 9 and the width is 21 + 1 - 9 = 13, which covers pixels 9 to
  // 21.
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
          static_cast<int>(std::ceil(y1)) + 1 - top};
}

std::span<const SDL_Vertex> SdlCalls::vertices_of(const Call& call) const {
  return std::span(vertices_).subspan(call.first_vertex, call.vertex_count);
}

std::span<const int> SdlCalls::indices_of(const Call& call) const {
  return std::span(indices_).subspan(call.first_index, call.index_count);
}

bool SdlCalls::drawn_opaque(const Call& call) const {
  // Only the tint or the vertex colours are judged, not the alpha in the texture itself. One faded
  // vertex is enough to make the whole call faded.
  if (call.kind == Kind::Copy) return call.tint.a == 255;
  return std::ranges::all_of(vertices_of(call), [](const SDL_Vertex& v) { return v.color.a == 255; });
}

SdlCalls::Faded::Faded(SDL_Texture* texture, bool faded) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  // Without blending SDL ignores alpha, so a fade would not show. Only a texture in that mode is
  // switched; for the others texture_ stays null and the destructor changes nothing.
  if (!faded || !texture || SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_NONE)
    return;
  texture_ = texture;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

SdlCalls::Faded::~Faded() {
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
}

void SdlCalls::run(SDL_Renderer* renderer, const SDL_Rect& area) const {
  // With an empty area this stays true to the end, since no clip can intersect it, and nothing is
  // drawn.
  bool clipped_out = SDL_RectEmpty(&area);
  if (!clipped_out) SDL_RenderSetClipRect(renderer, &area);
  for (const Call& call : calls_) {
    if (call.kind == Kind::Clip) {
      SDL_Rect clip;
      // An empty clip would switch SDL's clipping off, so empty ones skip drawing instead.
      clipped_out = !SDL_IntersectRect(&call.rect, &area, &clip);
      if (!clipped_out) SDL_RenderSetClipRect(renderer, &clip);
      continue;
    }
    if (clipped_out) continue;
    SDL_Rect touched_here = touched(call);
    if (!SDL_HasIntersection(&touched_here, &area)) continue;
    // Lives until the end of this pass of the loop, so the blend mode is back before the next
    // call, which may draw the same texture opaque.
    Faded faded(call.texture, !drawn_opaque(call));
    if (call.kind == Kind::Copy) {
      SDL_SetTextureColorMod(call.texture, call.tint.r, call.tint.g, call.tint.b);
      SDL_SetTextureAlphaMod(call.texture, call.tint.a);
      SDL_RenderCopy(renderer, call.texture, &call.source, &call.rect);
      // Colour and alpha mods stay with the texture, so they are reset to neutral or they would
      // tint its next use elsewhere.
      SDL_SetTextureColorMod(call.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(call.texture, 255);
    } else {
      std::span<const SDL_Vertex> vertices = vertices_of(call);
      std::span<const int> indices = indices_of(call);
      SDL_RenderGeometry(renderer, call.texture, vertices.data(),
                         static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
  }
}

}  // namespace eng
