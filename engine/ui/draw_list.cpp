#include "engine/ui/draw_list.h"

#include <algorithm>

namespace eng {

void DrawList::begin_frame(Vec2 canvas_size) {
  canvas_size_ = canvas_size;
  ops_.clear();
  vertices_.clear();
  indices_.clear();
  text_count_ = 0;
}

void DrawList::draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) {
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

bool DrawList::operator==(const DrawList& other) const {
  return canvas_size_ == other.canvas_size_ && ops_ == other.ops_ && vertices_ == other.vertices_ &&
         indices_ == other.indices_ && text_count_ == other.text_count_ &&
         std::equal(texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(text_count_),
                    other.texts_.begin());
}

}  // namespace eng
