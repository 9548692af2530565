/*
 * Records the draw calls of one frame in plain lists that stay readable until the next begin_frame
 * clears them. Clip pushes and pops are tracked as a depth, from which end_frame settles whether
 * they were balanced.
 */
#include "engine/backend/null/null_renderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/text_metrics.h"

namespace eng {

int NullRenderer::triangle_count(const std::string& texture_path) const {
  int count = 0;
  // Compares the path copied at draw time and never follows the texture pointer, which may be
  // stale by now.
  for (auto& t : triangles_)
    if (t.texture_path == texture_path) count += static_cast<int>(t.indices.size() / 3);
  return count;
}

bool NullRenderer::drew_text(const std::string& text) const {
  return std::any_of(texts_.begin(), texts_.end(),
                     [&](const TextRun& run) { return run.text == text; });
}

void NullRenderer::begin_frame(Vec2 canvas_size) {
  ++frames_;
  canvas_size_ = canvas_size;
  // Takes the requested area and empties the request, so redraw_only must precede begin_frame and
  // holds for one frame only.
  drawn_area_ = std::exchange(next_area_, std::nullopt);
  triangles_.clear();
  texts_.clear();
  clips_.clear();
  clip_depth_ = 0;
  clips_balanced_ = true;
}

void NullRenderer::draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
  triangles_.push_back({texture,
                        texture ? texture->path : std::string{},
                        {vertices.begin(), vertices.end()},
                        {indices.begin(), indices.end()}});
}

void NullRenderer::draw_text(const TextRun& run) { texts_.push_back(run); }

void NullRenderer::push_clip(Rect canvas_rect) {
  clips_.push_back(canvas_rect);
  ++clip_depth_;
}

void NullRenderer::pop_clip() {
  if (clip_depth_ == 0) {
    log::error("pop_clip without a matching push_clip");
    // Stays false for the rest of the frame, as end_frame never sets it back to true. Returning
    // early keeps the depth from going negative.
    clips_balanced_ = false;
    return;
  }
  --clip_depth_;
}

void NullRenderer::end_frame() {
  if (clip_depth_ != 0) clips_balanced_ = false;
}

Vec2 NullRenderer::measure_text(const std::string& text, const Font*, int size, float wrap_width) {
  return estimate_text_size(text, size, wrap_width);
}

}  // namespace eng
