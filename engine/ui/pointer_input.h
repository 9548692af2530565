// PointerInput: the pointer of one world. Backends (and tests) queue presses, moves and
// releases in canvas units; they are dispatched in the world's EarlyUpdate phase, in order.
//   press    raycast; the nearest node (from the hit upwards) that wants presses gets
//            on_pointer_down
//   move     beyond kDragThreshold from the press, and when a node above the hit wants
//            drags: it gets on_begin_drag and then on_drag, the press gets on_pointer_up
//            and no click
//   release  on_end_drag after a drag; else on_pointer_up, and on_pointer_click when the
//            release hits the same pressed node (anywhere on it)
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

class PointerInput {
 public:
  static constexpr float kDragThreshold = 10;  // canvas units

  // Listens to the world's EarlyUpdate phase until destroyed.
  explicit PointerInput(World& world);
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // Queues a press at a canvas point (y up).
  void press(Vec2 canvas_pos);
  // Queues a move.
  void move(Vec2 canvas_pos);
  // Queues a release.
  void release(Vec2 canvas_pos);
  // Queues a press and a release at the centre of the node's rectangle.
  void tap(const Node& node);
  // Dispatches the queued events now (the frame does this in EarlyUpdate).
  void dispatch();
  // The node a press on this raycast hit goes to (nearest upwards that wants presses), or nullptr.
  static Node* press_target(Node* hit);
  // True while a press is held (after dispatch).
  bool is_pressed() const { return pressed_; }
  // True while the held press is dragging.
  bool is_dragging() const { return dragging_; }

 private:
  enum class Kind { Press, Move, Release };
  struct Queued {
    Kind kind;
    Vec2 pos;
  };

  void on_press(Vec2 pos);
  void on_move(Vec2 pos);
  void on_release(Vec2 pos);
  // Ends the held press: end of drag, or release (and the click when allowed and it hits
  // the pressed node again).
  void end_press(Vec2 pos, bool allow_click);
  PointerEvent event_at(Vec2 pos) const;

  World& world_;
  ListenerId listener_ = 0;
  std::vector<Queued> queue_;
  std::vector<Queued> running_;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 press_pos_;
  Vec2 last_pos_;
  Ref<Node> hit_;
  Ref<Node> press_node_;
  Ref<Node> drag_node_;
};

}  // namespace eng
