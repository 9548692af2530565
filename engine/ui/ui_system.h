// UiSystem: the UI of one world. It owns the world's pointer input and, at the end of each
// frame, fits the canvases to the screen, lays them out and draws them through the renderer
// when the frame differs from the last one drawn.
// The runtime (or a test) makes one per world; the last one made is the run's.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/draw_walker.h"
#include "engine/ui/pointer_input.h"

namespace eng {

class Canvas;
class Renderer;

class UiSystem {
 public:
  // Serves the world (which must outlive it); renderer may be null (no drawing).
  explicit UiSystem(World& world, Renderer* renderer = nullptr);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static constexpr const char* kServiceName = "UI system";
  // The run's UI system (stops the program when the run has none).
  static UiSystem& current();
  // The renderer of the run's UI system, or nullptr when there is none (texts measure
  // through it, and measure without one too).
  static Renderer* current_renderer();
  // Makes this the run's UI system.
  void make_current();

  // The world served.
  World& world() const { return world_; }
  // The renderer drawn through, or nullptr.
  Renderer* renderer() const { return renderer_; }
  // Changes the renderer (the backend owns it; it must outlive its use here); it draws at
  // the render size set here.
  void set_renderer(Renderer* renderer);
  // Draws at this size in pixels, scaled to the window, when it is below the window's
  // size; {0, 0}: at the window's own size (see Renderer::set_render_size).
  void set_render_size(Vec2 pixels);
  // The world's pointer: backends and tests feed it.
  PointerInput& pointer() { return pointer_; }

  // Fits every root canvas to the screen and lays it out now.
  void layout();
  // Draws a frame now (nothing without a renderer), unless it would look exactly like the
  // last one drawn.
  void draw();
  // True when the last draw() reached the screen.
  bool drew_last_frame() const { return drew_; }
  // Draws the next frame even if nothing in it changed (the window lost its picture).
  void redraw() { walker_.redraw(); }

 private:
  World& world_;
  Renderer* renderer_;
  Vec2 render_size_;
  PointerInput pointer_;
  DrawWalker walker_;
  std::vector<Canvas*> canvases_;
  ListenerId listener_ = 0;
  bool drew_ = false;
};

}  // namespace eng
