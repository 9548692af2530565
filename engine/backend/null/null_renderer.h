// NullRenderer: a renderer without a window. It records what one frame drew (triangles
// per texture, text runs, clips) and the render size asked for, so tests can look, and measures
// texts approximately (see engine/ui/text_metrics.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/renderer.h"

namespace eng {

class NullRenderer : public Renderer {
 public:
  // One draw_triangles call, copied.
  struct Triangles {
    const Texture* texture = nullptr;  // valid while the texture is loaded
    std::string texture_path;          // "" for plain colour
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  // --- what the last (or current) frame drew ---
  Vec2 canvas_size() const { return canvas_size_; }
  const std::vector<Triangles>& triangles() const { return triangles_; }
  // Text runs drawn (their font pointers are only valid while the frame is drawn).
  const std::vector<TextRun>& texts() const { return texts_; }
  // Clip rectangles pushed, in order.
  const std::vector<Rect>& clips() const { return clips_; }
  // Triangles drawn with the texture of this resource path ("" for plain colour).
  int triangle_count(const std::string& texture_path) const;
  // True when the frame drew a text run with exactly this string.
  bool drew_text(const std::string& text) const;
  // The size asked for with set_render_size ({0, 0}: the window's).
  Vec2 render_size() const { return render_size_; }
  // The area the last frame was told it changed in (redraw_only); nullopt: all of it.
  std::optional<Rect> redrawn_area() const { return drawn_area_; }
  // Frames begun so far.
  int frames() const { return frames_; }
  // True when every push_clip had its pop_clip by end_frame (and none popped too many).
  bool clips_balanced() const { return clips_balanced_; }

  void redraw_only(Rect canvas_area) override { next_area_ = canvas_area; }
  void begin_frame(Vec2 canvas_size) override;
  void draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
  void draw_text(const TextRun& run) override;
  void push_clip(Rect canvas_rect) override;
  void pop_clip() override;
  void end_frame() override;
  Vec2 measure_text(const std::string& text, const Font* font, int size, float wrap_width) override;
  void set_render_size(Vec2 pixels) override { render_size_ = pixels; }

 private:
  Vec2 canvas_size_;
  Vec2 render_size_;
  std::vector<Triangles> triangles_;
  std::vector<TextRun> texts_;
  std::vector<Rect> clips_;
  int clip_depth_ = 0;
  bool clips_balanced_ = true;
  int frames_ = 0;
  std::optional<Rect> next_area_, drawn_area_;
};

}  // namespace eng
