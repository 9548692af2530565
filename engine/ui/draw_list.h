// DrawList: the renderer calls of one frame, recorded so that a frame can be compared with
// the one before and replayed into the real renderer only when it differs, and then, when
// both frames make the same sequence of calls, only over the area where they differ. Texts
// are measured by the renderer it records for. Recording again keeps the buffers' memory, so
// a steady frame does not allocate.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/renderer.h"

namespace eng {

class DrawList final : public Renderer {
 public:
  // Texts are measured by this renderer (may be null: then they measure 0 x 0).
  void measure_with(Renderer* renderer) { measurer_ = renderer; }

  void begin_frame(Vec2 canvas_size) override;
  void draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
  void draw_text(const TextRun& run) override;
  void push_clip(Rect canvas_rect) override;
  void pop_clip() override;
  void end_frame() override {}
  Vec2 measure_text(const std::string& text, const Font* font, int size, float wrap_width) override;
  void set_render_size(Vec2) override {}

  // Plays the recorded frame into a renderer, begin_frame to end_frame.
  void replay(Renderer& renderer) const;
  // The canvas rectangle outside which this frame draws the same pixels as `before`: empty
  // (zero size) when both make the same calls with the same arguments; nullopt when their
  // sequences of calls differ (a call more or less, or another clip), so that all may differ.
  std::optional<Rect> changed_area(const DrawList& before) const;

 private:
  enum class Kind : std::uint8_t { Triangles, Text, PushClip, PopClip };
  struct Op {
    Kind kind = Kind::Triangles;
    const Texture* texture = nullptr;
    int texture_id = 0;  // a texture loaded again at the same address is a new picture
    std::size_t first = 0, count = 0;              // vertices, or the text run's index
    std::size_t first_index = 0, index_count = 0;  // triangle indices
    Rect clip;
  };

  // True when op `mine` of this list and op `theirs` of `other` draw the same.
  bool same_op(const Op& mine, const DrawList& other, const Op& theirs) const;
  // The canvas rectangle an op draws in (texts: their rectangle and their block as this
  // renderer lays it out).
  Rect bounds(const Op& op, Renderer* measurer) const;

  Renderer* measurer_ = nullptr;
  Vec2 canvas_size_;
  std::vector<Op> ops_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<TextRun> texts_;  // the first text_count_ are this frame's; the rest keep memory
  std::size_t text_count_ = 0;
};

}  // namespace eng
