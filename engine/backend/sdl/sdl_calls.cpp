/*
 * Records a frame's copies, triangles and clips in order, then compares the recording with another
 * frame's or replays it. Each drawing call carries the clip in force when it was recorded, and
 * triangles keep their vertices and indices in arrays shared by the whole frame, found by offset.
 * changed_areas pairs the drawing calls of two recordings and gathers the rectangles where they
 * differ; run replays the list inside one given area, skipping calls that do not reach it. clear
 * must come before a new frame is recorded, or its calls are added to the old ones.
 */
#include "engine/backend/sdl/sdl_calls.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/sdl_modulated.h"
#include "engine/backend/sdl/sdl_stretched.h"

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

// True when a and b are drawn to the same pixels by SDL's software drawing, which truncates
// each position and texel to a whole one, and the sides of a triangle pair it copies as a
// rectangle too: a fill that moves by a fraction of a pixel draws nothing new.
bool same_in_software(std::span<const SDL_Vertex> a, std::span<const SDL_Vertex> b,
                      std::span<const int> indices, SDL_Texture* texture) {
  // Equal sizes let same_side check an index against a alone and then use it in b too.
  if (a.size() != b.size()) return false;
  int w = 0, h = 0;
  // Without a texture both sizes stay 0, so texture coordinates are multiplied away and cannot
  // make a difference.
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  auto tw = static_cast<float>(w), th = static_cast<float>(h);
  // A move from 10.2 to 10.9 is no change, while one from 10.9 to 11.0 is.
  auto whole = [](float x, float y) { return std::trunc(x) == std::trunc(y); };
  for (std::size_t i = 0; i < a.size(); ++i) {
    const SDL_Vertex &p = a[i], &q = b[i];
    if (!same_color(p.color, q.color) || !whole(p.position.x, q.position.x) ||
        !whole(p.position.y, q.position.y) || !whole(p.tex_coord.x * tw, q.tex_coord.x * tw) ||
        !whole(p.tex_coord.y * th, q.tex_coord.y * th))
      return false;
  }
  // Corners alone are not enough: when a side's ends go from 0.0 and 10.9 to 0.9 and 10.0, each
  // truncates as before, but its length falls from 10 whole pixels to 9.
  auto same_side = [&](int from, int to) {
    auto f = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
    // An index out of range, or a negative one (huge once cast), counts as a difference, so the
    // call is drawn again.
    if (f >= a.size() || t >= a.size()) return false;
    return whole(a[t].position.x - a[f].position.x, b[t].position.x - b[f].position.x) &&
           whole(a[t].position.y - a[f].position.y, b[t].position.y - b[f].position.y) &&
           whole((a[t].tex_coord.x - a[f].tex_coord.x) * tw,
                 (b[t].tex_coord.x - b[f].tex_coord.x) * tw) &&
           whole((a[t].tex_coord.y - a[f].tex_coord.y) * th,
                 (b[t].tex_coord.y - b[f].tex_coord.y) * th);
  };
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (!same_side(indices[i], indices[i + 1]) || !same_side(indices[i + 1], indices[i + 2]) ||
        !same_side(indices[i], indices[i + 2]))
      return false;
  }
  return true;
}

// The smallest rectangle around both (an empty one adds nothing).
SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  if (SDL_RectEmpty(&a)) return b;
  if (SDL_RectEmpty(&b)) return a;
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

long pixels(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// Adds a rectangle to a frame's changed areas, merged with one that then costs fewer pixels
// than the two apart (each area drawn apart also costs a pass over the calls, counted as
// kPassPixels), or with the one it grows least when there are too many.
void add_area(std::vector<SDL_Rect>& areas, SDL_Rect r) {
  constexpr long kPassPixels = 32 * 32;
  if (SDL_RectEmpty(&r)) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      SDL_Rect both = joined(*it, r);
      // Two 10 by 10 areas 100 pixels apart in a row join to 120 by 10, 1200 pixels, within 100 +
      // 100 + 1024 = 1224, so they are merged.
      if (pixels(both) <= pixels(*it) + pixels(r) + kPassPixels) {
        r = both;
        // Erasing invalidates the iterator, so the inner loop must be left at once. Each merge
        // shortens the list, which is why the outer loop ends.
        areas.erase(it);
        merged = true;  // the grown rectangle may now be worth merging with another
        break;
      }
    }
  }
  if (areas.size() < SdlCalls::kMostAreas) {
    areas.push_back(r);
    return;
  }
  // The list is full here, so there is an entry to find. The widened entry is not compared with
  // the others again, so areas may overlap.
  auto least = std::ranges::min_element(
      areas, {}, [&](const SDL_Rect& a) { return pixels(joined(a, r)) - pixels(a); });
  *least = joined(*least, r);
}

}  // namespace

// Resets the clip as well, so that the last clip of one frame does not carry into the next. The
// vectors keep their capacity, so a frame of like size records without allocating.
void SdlCalls::clear() {
  calls_.clear();
  draws_.clear();
  clip_ = kUnclipped;
  vertices_.clear();
  indices_.clear();
}

void SdlCalls::copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
                    SDL_Color tint, Stretch stretch) {
  Call call;
  call.stretch = stretch;
  call.texture = texture;
  call.source = source;
  call.rect = target;
  call.tint = tint;
  call.clip = clip_;
  // Taken before the push, so it is the index the call is about to get.
  draws_.push_back(calls_.size());
  calls_.push_back(call);
}

// Indices stay relative to the call's own first vertex. The same shape therefore has equal indices
// wherever it lies in the shared arrays, which same relies on.
void SdlCalls::geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
  Call call;
  call.kind = Kind::Geometry;
  call.texture = texture;
  // Offsets rather than pointers, since the arrays may move as they grow; both must be read before
  // the inserts below.
  call.first_vertex = vertices_.size();
  call.vertex_count = vertices.size();
  call.first_index = indices_.size();
  call.index_count = indices.size();
  call.clip = clip_;
  draws_.push_back(calls_.size());
  calls_.push_back(call);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

// Replaces the clip before it rather than narrowing it. It is not entered in draws_: a changed
// clip shows up through the drawing calls that carry it.
void SdlCalls::clip(const SDL_Rect& rect) {
  Call call;
  call.kind = Kind::Clip;
  call.rect = rect;
  clip_ = rect;
  calls_.push_back(call);
}

// Walks both lists with one cursor each. With A B C before and A X B C now, A matches; X against B
// does not, but one call further on this frame has B, so only X's area is added and the walk goes
// on from B.
void SdlCalls::changed_areas(const SdlCalls& before, std::vector<SDL_Rect>& areas,
                             bool software) const {
  areas.clear();
  const std::vector<std::size_t>& mine = draws_;
  const std::vector<std::size_t>& theirs = before.draws_;
  auto same_at = [&](std::size_t i, std::size_t j) {
    return same(calls_[mine[i]], before, before.calls_[theirs[j]], software);
  };
  auto mine_changed = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) add_area(areas, drawn_area(calls_[mine[i]]));
  };
  // Where a call is gone or has moved, the pixels it used to cover need drawing too. Its area is
  // worked out by `before`, whose arrays hold its vertices.
  auto theirs_changed = [&](std::size_t from, std::size_t to) {
    for (std::size_t j = from; j < to; ++j)
      add_area(areas, before.drawn_area(before.calls_[theirs[j]]));
  };
  std::size_t i = 0, j = 0;
  while (i < mine.size() && j < theirs.size()) {
    if (same_at(i, j)) {
      ++i;
      ++j;
      continue;
    }
    // Calls added or gone here: skip them when the one after matches.
    std::size_t k = 1;
    // The nearest match wins, and at equal distance an added call is tried before a gone one. When
    // nothing matches, k ends one past kLookAhead, which the test after the loop looks for.
    for (; k <= kLookAhead; ++k) {
      if (i + k < mine.size() && same_at(i + k, j)) {
        mine_changed(i, i + k);
        i += k;
        break;
      }
      if (j + k < theirs.size() && same_at(i, j + k)) {
        theirs_changed(j, j + k);
        j += k;
        break;
      }
    }
    if (k > kLookAhead) {  // one call that changed
      mine_changed(i, i + 1);
      theirs_changed(j, j + 1);
      ++i;
      ++j;
    }
  }
  // At most one list has calls left, and they have no counterpart. An empty `before` thus makes
  // every drawing call of this frame a change.
  mine_changed(i, mine.size());
  theirs_changed(j, theirs.size());
}

bool SdlCalls::same(const Call& mine, const SdlCalls& other, const Call& theirs,
                    bool software) const {
  if (mine.kind != theirs.kind) return false;
  // The same call under another clip reaches other pixels, so it counts as different.
  if (mine.kind != Kind::Clip && !same_rect(mine.clip, theirs.clip)) return false;
  switch (mine.kind) {
    case Kind::Copy:
      return mine.texture == theirs.texture && same_rect(mine.source, theirs.source) &&
             same_rect(mine.rect, theirs.rect) && same_color(mine.tint, theirs.tint);
    case Kind::Geometry:
      // Checked first because same_in_software is given one index list for both calls.
      if (mine.texture != theirs.texture ||
          !std::ranges::equal(indices_of(mine), other.indices_of(theirs)))
        return false;
      return software
                 ? same_in_software(vertices_of(mine), other.vertices_of(theirs), indices_of(mine),
                                    mine.texture)
                 : std::ranges::equal(vertices_of(mine), other.vertices_of(theirs), same_vertex);
    case Kind::Clip:
      return same_rect(mine.rect, theirs.rect);
  }
  return false;
}

SDL_Rect SdlCalls::touched(const Call& call) const {
  if (call.kind != Kind::Geometry) return call.rect;
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  // Goes through the indices, so a vertex that no triangle uses does not widen the bounds.
  for (int i : indices_of(call)) {
    const SDL_FPoint& p = vertices_[call.first_vertex + static_cast<std::size_t>(i)].position;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Without indices the bounds are still infinite and must not be cast to int.
  if (x1 < x0) return {0, 0, 0, 0};
  // Every pixel whose centre an edge may reach.
  int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  // An x range of 10.2 to 20.5 gives left 9 and width 21 + 1 - 9 = 13, that is pixels 9 to 21.
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
          static_cast<int>(std::ceil(y1)) + 1 - top};
}

SDL_Rect SdlCalls::drawn_area(const Call& call) const {
  SDL_Rect all = touched(call), inside;
  return SDL_IntersectRect(&all, &call.clip, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
}

// The span points into vertices_, so it holds only until the next geometry or clear.
std::span<const SDL_Vertex> SdlCalls::vertices_of(const Call& call) const {
  return std::span(vertices_).subspan(call.first_vertex, call.vertex_count);
}

std::span<const int> SdlCalls::indices_of(const Call& call) const {
  return std::span(indices_).subspan(call.first_index, call.index_count);
}

bool SdlCalls::drawn_opaque(const Call& call) const {
  if (call.kind == Kind::Copy) return call.tint.a == 255;
  return std::ranges::all_of(vertices_of(call),
                             [](const SDL_Vertex& v) { return v.color.a == 255; });
}

// Keeps the texture only if it switched the blend mode, so the destructor restores exactly what
// was changed here. A null texture, or one that already blends, is left alone.
SdlCalls::Faded::Faded(SDL_Texture* texture, bool faded) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (!faded || !texture || SDL_GetTextureBlendMode(texture, &mode) != 0 ||
      mode != SDL_BLENDMODE_NONE)
    return;
  texture_ = texture;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

SdlCalls::Faded::~Faded() {
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
}

void SdlCalls::run(SDL_Renderer* renderer, const SDL_Rect& area, SdlModulated* modulated,
                   SdlStretched* stretched, long frame) const {
  bool clipped_out = SDL_RectEmpty(&area);
  SDL_Rect clip = area;
  if (!clipped_out) SDL_RenderSetClipRect(renderer, &area);
  for (const Call& call : calls_) {
    if (call.kind == Kind::Clip) {
      // An empty clip would switch SDL's clipping off, so empty ones skip drawing instead.
      clipped_out = !SDL_IntersectRect(&call.rect, &area, &clip);
      // The overlap is set instead of the recorded clip, so drawing never leaves `area`; it is
      // also kept for modulated, which is handed the clip directly.
      if (!clipped_out) SDL_RenderSetClipRect(renderer, &clip);
      continue;
    }
    if (clipped_out) continue;
    SDL_Rect touched_here = touched(call);
    // Comes before the stretched lookup, so no stretched copy is asked for when the call misses
    // the area.
    if (!SDL_HasIntersection(&touched_here, &area)) continue;
    SDL_Texture* texture = call.texture;
    SDL_Rect source = call.source;
    if (stretched && call.stretch != Stretch::Direct) {
      const SDL_Rect& r = call.rect;
      SDL_Texture* kept = call.stretch == Stretch::Kept
                              ? stretched->get(texture, source, r.w, r.h, frame)
                              : stretched->get_when_repeated(texture, source, r.w, r.h, frame);
      if (kept) {
        texture = kept;
        // The kept copy already has the target's size, so all of it is the source and nothing is
        // scaled. If none was returned, SDL stretches the original.
        source = {0, 0, r.w, r.h};
      }
    }
    if (modulated && call.kind == Kind::Copy && !same_color(call.tint, {255, 255, 255, 255})) {
      SDL_RenderFlush(renderer);  // what lies under it is drawn first
      // When this returns false, the copy falls through to SDL's own tinting below.
      if (modulated->draw(texture, source, call.rect, call.tint, clip)) continue;
    }
    // Lives until the end of this pass through the loop, so the blend mode goes back only after
    // the draw call was issued.
    Faded faded(texture, !drawn_opaque(call));
    if (call.kind == Kind::Copy) {
      SDL_SetTextureColorMod(texture, call.tint.r, call.tint.g, call.tint.b);
      SDL_SetTextureAlphaMod(texture, call.tint.a);
      SDL_RenderCopy(renderer, texture, &source, &call.rect);
      // The tint is state of the texture itself and would otherwise colour the next copy made from
      // it.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    } else {
      std::span<const SDL_Vertex> vertices = vertices_of(call);
      std::span<const int> indices = indices_of(call);
      SDL_RenderGeometry(renderer, call.texture, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
    }
  }
}

}  // namespace eng
