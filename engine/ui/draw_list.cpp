/*
 * Records a frame as a list of ops whose vertices, indices and texts sit in shared buffers, each
 * op holding offsets into them. begin_frame() empties the record, the draw and clip calls append
 * to it, and replay() sends it on in the same order. changed_area() walks two records side by side
 * and boxes the ops that differ.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <limits>

namespace eng {
namespace {

// The smallest rectangle around the points and rectangles added.
class Box {
 public:
  void add(Vec2 p) {
    x0_ = std::min(x0_, p.x);
    y0_ = std::min(y0_, p.y);
    x1_ = std::max(x1_, p.x);
    y1_ = std::max(y1_, p.y);
  }
  void add(const Rect& r) {
    // An op that draws nothing has a zero rectangle at the origin; adding it would stretch the
    // area to the canvas corner. A rectangle flat on one side only still counts.
    if (r.w <= 0 && r.h <= 0) return;
    add(Vec2{r.x, r.y});
    add(Vec2{r.x + r.w, r.y + r.h});
  }
  // Zero-sized when nothing was added.
  Rect rect() const { return x1_ < x0_ ? Rect{} : Rect{x0_, y0_, x1_ - x0_, y1_ - y0_}; }

 private:
  static constexpr float kInf = std::numeric_limits<float>::infinity();
  // Inverted bounds: the first point replaces all four, and x1_ below x0_ marks a box that is
  // still empty.
  float x0_ = kInf, y0_ = kInf, x1_ = -kInf, y1_ = -kInf;
};

}  // namespace

void DrawList::begin_frame(Vec2 canvas_size) {
  canvas_size_ = canvas_size;
  ops_.clear();
  vertices_.clear();
  indices_.clear();
  // Only the count is reset, so the old runs stay in texts_ for draw_text() to overwrite.
  text_count_ = 0;
}

void DrawList::draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) {
  // The id is copied so that a later comparison need not read the texture, which may be gone by
  // then. replay() does pass the pointer on, so the texture must live until that call.
  Op op{Kind::Triangles,
        texture,
        texture ? texture->id : 0,
        vertices_.size(),
        vertices.size(),
        indices_.size(),
        indices.size(),
        {}};
  ops_.push_back(op);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Indices stay relative to their own call's first vertex, which is why replay() hands over
  // matching slices of both buffers.
  indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::draw_text(const TextRun& run) {
  // Assigning into a kept run reuses its string's memory.
  if (text_count_ < texts_.size()) {
    texts_[text_count_] = run;
  } else {
    texts_.push_back(run);
  }
  ops_.push_back({Kind::Text, nullptr, 0, text_count_++, 1, 0, 0, {}});
}

void DrawList::push_clip(Rect canvas_rect) {
  ops_.push_back({Kind::PushClip, nullptr, 0, 0, 0, 0, 0, canvas_rect});
}

void DrawList::pop_clip() {
  Op op;
  op.kind = Kind::PopClip;
  ops_.push_back(op);
}

Vec2 DrawList::measure_text(const std::string& text, const Font* font, int size, float wrap_width) {
  return measurer_ ? measurer_->measure_text(text, font, size, wrap_width) : Vec2{};
}

void DrawList::replay(Renderer& renderer) const {
  renderer.begin_frame(canvas_size_);
  std::span<const Vertex> vertices(vertices_);
  std::span<const int> indices(indices_);
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Kind::Triangles:
        renderer.draw_triangles(op.texture, vertices.subspan(op.first, op.count),
                                indices.subspan(op.first_index, op.index_count));
        break;
      case Kind::Text:
        renderer.draw_text(texts_[op.first]);
        break;
      case Kind::PushClip:
        renderer.push_clip(op.clip);
        break;
      case Kind::PopClip:
        renderer.pop_clip();
        break;
    }
  }
  renderer.end_frame();
}

std::optional<Rect> DrawList::changed_area(const DrawList& before) const {
  if (canvas_size_ != before.canvas_size_ || ops_.size() != before.ops_.size()) return std::nullopt;
  Box area;
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    const Op& now = ops_[i];
    const Op& then = before.ops_[i];
    if (now.kind != then.kind) return std::nullopt;
    if (same_op(now, before, then)) continue;
    // A clip decides what the ops inside it show, even those that are unchanged, so the bounds of
    // differing ops would not cover the change.
    if (now.kind == Kind::PushClip) return std::nullopt;
    // Both places count: the old pixels must go and the new ones appear. A quad moved from x 0..10
    // to 50..60 gives an area spanning 0..60.
    area.add(bounds(now, measurer_));
    area.add(before.bounds(then, measurer_));
  }
  return area.rect();
}

bool DrawList::same_op(const Op& mine, const DrawList& other, const Op& theirs) const {
  switch (mine.kind) {
    case Kind::Triangles:
      // Compares contents, not offsets: an earlier op that gained vertices shifts this one in the
      // buffer without making it differ.
      return mine.texture == theirs.texture && mine.texture_id == theirs.texture_id &&
             std::ranges::equal(std::span(vertices_).subspan(mine.first, mine.count),
                                std::span(other.vertices_).subspan(theirs.first, theirs.count)) &&
             std::ranges::equal(
                 std::span(indices_).subspan(mine.first_index, mine.index_count),
                 std::span(other.indices_).subspan(theirs.first_index, theirs.index_count));
    case Kind::Text:
      return texts_[mine.first] == other.texts_[theirs.first];
    case Kind::PushClip:
      return mine.clip == theirs.clip;
    case Kind::PopClip:
      return true;
  }
  return false;
}

Rect DrawList::bounds(const Op& op, Renderer* measurer) const {
  Box box;
  if (op.kind == Kind::Triangles) {
    for (const Vertex& v : std::span(vertices_).subspan(op.first, op.count)) box.add(v.pos);
  } else if (op.kind == Kind::Text) {
    // A text may overflow its rectangle: the block as laid out is where its pixels go.
    const TextRun& run = texts_[op.first];
    Vec2 block =
        measurer ? measurer->measure_text(run.text, run.font, run.size, run.wrap ? run.rect.w : 0)
                 : Vec2{};
    Rect ink = text_block_rect(run, block);
    if (has_outline(run)) {
      float w = run.outline_width;
      // The outline adds its width on every side: with width 2, a block of 100 x 20 becomes 104 x
      // 24.
      ink = {ink.x - w, ink.y - w, ink.w + 2 * w, ink.h + 2 * w};
    }
    // All four corners are needed, because under a rotation two opposite ones no longer bound the
    // rectangle.
    for (const Rect& r : {run.rect, ink})
      for (Vec2 corner :
           {Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}})
        box.add(run.transform.apply(corner));
  }
  return box.rect();
}

}  // namespace eng
