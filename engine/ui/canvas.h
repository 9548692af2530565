// Canvas: placed on a root node, it maps canvas units to the screen. The reference
// resolution is 720 x 1280 portrait, matched on width unless set_match says otherwise: a
// screen of W x H pixels gives a canvas of 720 x (720 * H / W) units (a 9:19.5 phone:
// 720 x 1560); matched on height, (1280 * W / H) x 1280. The root's rectangle
// becomes the canvas rectangle: world positions under it are canvas units (origin at the
// lower-left corner, y up), and the root's own origin is the centre of the screen.
//
// Several canvases may exist (the scene's and an overlay kept across scenes): they are
// drawn by ascending sort order (later roots on ties) and the top-most gets input first.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class World;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 720;
  static constexpr float kReferenceHeight = 1280;

  int sort_order = 0;  // higher: drawn later, gets input first

  // Sets the screen size in pixels (default 720 x 1280); canvases follow at once.
  static void set_screen_size(Vec2 pixels);
  static Vec2 screen_size();
  // Which side of the reference the screen matches, for every canvas of the run: 0 width,
  // 1 height, between them a blend (clamped to 0..1); canvases follow at once.
  static void set_match(float width_or_height);
  static float match_width_or_height();
  // Canvas size in units for the current screen.
  static Vec2 canvas_size();
  // Screen pixels per canvas unit.
  static float scale_factor();
  // Screen pixels (origin top-left, y down) to canvas units (origin bottom-left, y up).
  static Vec2 screen_to_canvas(Vec2 pixels);
  // Canvas units to screen pixels.
  static Vec2 canvas_to_screen(Vec2 units);
  // The main canvas of the current world: the root named "Canvas", else the canvas with the
  // lowest sort order; nullptr when there is none.
  static Canvas* main();
  // The root canvases of a world in drawing order, into out (cleared first).
  static void collect(const World& world, std::vector<Canvas*>& out);

  // Gives the node the canvas rectangle (called on enable and when the screen changes).
  void fit_screen();

 protected:
  void on_enable() override { fit_screen(); }
};

}  // namespace eng
