// PointerHandler: an interface a component adds (next to Component) to receive the pointer.
// A press goes to the nearest node, from the hit raycast target upwards, whose components
// want presses; a drag to the nearest one whose components want drags. Every handler of
// that node gets the event.
//
//   class TileView : public eng::Component, public eng::PointerHandler {
//     void on_pointer_click(const eng::PointerEvent&) override { ... }
//   };
#pragma once

#include "engine/core/math.h"

namespace eng {

class Node;

struct PointerEvent {
  Vec2 position;           // canvas units, y up
  Vec2 press_position;     // where the press started
  Vec2 delta;              // movement since the previous event
  Node* target = nullptr;  // the raycast target hit by the press
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // True when this handler takes presses, releases and clicks.
  virtual bool wants_press() const { return true; }
  // True when this handler takes drags.
  virtual bool wants_drag() const { return false; }

  // The pointer went down on this node (or a child without handlers).
  virtual void on_pointer_down(const PointerEvent&) {}
  // The pointer that went down here came up (or started a drag elsewhere).
  virtual void on_pointer_up(const PointerEvent&) {}
  // Press and release both on this node, without a drag between.
  virtual void on_pointer_click(const PointerEvent&) {}
  // The pointer moved beyond the drag threshold after a press.
  virtual void on_begin_drag(const PointerEvent&) {}
  // Each move during a drag.
  virtual void on_drag(const PointerEvent&) {}
  // The pointer came up after a drag.
  virtual void on_end_drag(const PointerEvent&) {}
};

}  // namespace eng
