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
  Vec2 pos;    // canvas units
  Vec2 uv;     // 0..1 over the texture, v down from the top of the picture
  Color color; // tint times the alpha of the enclosing groups
  bool operator==(const Vertex&) const = default;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

struct TextRun {
  std::string text;     // UTF-8
  const Font* font = nullptr;
  int size = 30;        // canvas units
  Color color;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;     // wrap inside the rectangle's width
  Rect rect;            // local rectangle of the text node
  Affine transform;     // local space of the node to canvas units
  float line_spacing = 1.0f;
  bool operator==(const TextRun&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Starts a frame for a canvas of this size (canvas units).
  virtual void begin_frame(Vec2 canvas_size) = 0;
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
  // True when the next frame must be drawn even if it would look like the last one drawn
  // (a screenshot is due, the window changed size).
  virtual bool needs_frame() const { return false; }
  // Size a text would take (canvas units); wrap_width <= 0 means one line.
  virtual Vec2 measure_text(const std::string& text, const Font* font, int size, float wrap_width) = 0;
  // Draws frames at this size in pixels, scaled to the window, when it is smaller than the
  // window (devices short of graphics memory); {0, 0}: at the window's own size.
  virtual void set_render_size(Vec2 pixels) = 0;
};

}  // namespace eng
