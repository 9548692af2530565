// What a drawing backend must implement. The UI walker turns the node tree into calls
// of this interface each frame, in drawing order (depth first, later siblings on top):
// images as textured, coloured triangles in canvas units, texts as text runs.
// Canvas units: origin at the canvas's lower-left corner, y up.
// Backends: engine/backend/sdl (SDL_Renderer), engine/backend/null (records calls).
#pragma once

#include <span>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/math.h"

namespace eng {

struct Vertex {
  Vec2 pos;     // canvas units
  Vec2 uv;      // 0..1 over the texture, v down from the top of the picture
  Color color;  // tint times the alpha of the enclosing groups
  bool operator==(const Vertex&) const = default;
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextRun {
  std::string text;  // UTF-8
  const Font* font = nullptr;
  int size = 30;  // canvas units
  Color color;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;  // wrap inside the rectangle's width
  Rect rect;         // local rectangle of the text node
  Affine transform;  // local space of the node to canvas units
  float line_spacing = 1.0f;
  Color outline{0, 0, 0, 0};  // drawn around the letters when outline_width > 0
  float outline_width = 0;    // canvas units
  bool operator==(const TextRun&) const = default;
};

// Where an alignment places a block in a rectangle: 0 left/bottom, 0.5 centre, 1 right/top.
inline float horizontal_place(TextAlign a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
inline float vertical_place(TextAlign a) {
  return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// The local rectangle a text's laid-out block of this size takes, placed in the run's
// rectangle by its alignment (it may stick out of a rectangle too small for it).
inline Rect text_block_rect(const TextRun& run, Vec2 block) {
  const Rect& r = run.rect;
  return {r.x + (r.w - block.x) * horizontal_place(run.align),
          r.y + (r.h - block.y) * vertical_place(run.align), block.x, block.y};
}

// True when the run's letters get an outline.
inline bool has_outline(const TextRun& run) { return run.outline_width > 0 && run.outline.a > 0; }

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Starts a frame for a canvas of this size (canvas units).
  virtual void begin_frame(Vec2 canvas_size) = 0;
  // Called before begin_frame: the coming frame differs from the last one drawn into this
  // renderer only inside this canvas rectangle, so a renderer that keeps its last frame may
  // draw just that part of it. Applies to the coming frame only.
  virtual void redraw_only(Rect canvas_area) { (void)canvas_area; }
  // Called before begin_frame: the picture shown was lost, so the coming frame must reach
  // the screen whole, even where it looks like the last one drawn.
  virtual void redraw_whole() {}
  // Draws triangles (indices into vertices); texture may be null for plain colour.
  virtual void draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
  // Draws a text run.
  virtual void draw_text(const TextRun& run) = 0;
  // Clips what follows to a canvas rectangle (intersected with the current clip).
  virtual void push_clip(Rect canvas_rect) = 0;
  // Restores the previous clip.
  virtual void pop_clip() = 0;
  // Ends the frame (presents it).
  virtual void end_frame() = 0;
  // False when the last frame ended without reaching the screen, because its pixels came
  // out the same as those shown.
  virtual bool presented() const { return true; }
  // True when the next frame must be drawn even if it would look like the last one drawn
  // (a screenshot is due, the window changed size).
  virtual bool needs_frame() const { return false; }
  // Size a text would take (canvas units); wrap_width <= 0 means one line.
  virtual Vec2 measure_text(const std::string& text, const Font* font, int size,
                            float wrap_width) = 0;
  // Draws frames at this size in pixels, scaled to the window, when it is smaller than the
  // window (devices short of graphics memory); {0, 0}: at the window's own size.
  virtual void set_render_size(Vec2 pixels) = 0;
};

}  // namespace eng
