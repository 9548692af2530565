// ScrollView: moves a content node inside a viewport (its own node unless set; give the
// viewport a Mask) by dragging, on the vertical and/or horizontal axis. The content is
// kept clamped so it covers the viewport; a content smaller than the viewport sits at the
// top (left). After a drag the content glides on and slows down when inertia is on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class ScrollView : public Component, public PointerHandler {
 public:
  Ref<Node> content;
  Ref<Node> viewport;  // null: this node
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  float deceleration_rate = 0.135f;  // velocity kept after one second

  // Scroll position per axis: x 0 = left edge shown, 1 = right edge; y 0 = bottom, 1 = top.
  Vec2 normalized_position() const;
  // Scrolls to a position (clamped to 0..1); axes that cannot scroll stay put.
  void set_normalized_position(Vec2 position);
  // Scrolls as little as needed so that a node under the content is fully in view.
  void scroll_to(const Node& child);
  // Stops gliding.
  void stop_movement() { velocity_ = {0, 0}; }
  // Current glide speed (canvas units per second, in the content's parent space).
  Vec2 velocity() const { return velocity_; }

  bool wants_press() const override { return false; }
  bool wants_drag() const override { return true; }
  void on_begin_drag(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;
  void on_end_drag(const PointerEvent& e) override;

 protected:
  void late_update(float dt) override;

 private:
  Node* view_node() const;
  // Content and viewport rectangles in the content's parent space.
  Rect content_bounds() const;
  Rect view_bounds() const;
  // Moves the content by delta on the scrolling axes, then keeps it inside the limits;
  // returns the correction the limits made.
  Vec2 move_content(Vec2 delta);
  // The shift that brings the content back inside its limits.
  Vec2 clamp_offset() const;
  Vec2 to_content_space(Vec2 canvas_point) const;

  bool dragging_ = false;
  Vec2 last_pointer_;  // content's parent space
  Vec2 frame_drag_;    // dragged this frame, for the glide speed
  Vec2 velocity_;
};

}  // namespace eng
