/*
 * Turns drags, leftover glide speed and scroll requests into shifts of the content node.
 * Rectangles and pointer positions are first brought into the space of the content's parent, so
 * they can be subtracted directly. Drags, glides and both scroll calls end in move_content(),
 * which applies the shift and then the clamp. During a drag late_update() turns each frame's
 * movement into a velocity, and after the release it spends that velocity until it fades or meets
 * a limit.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/rect_bounds.h"

namespace eng {
namespace {

// Multiplying by a decay factor only approaches zero, so a slower glide is cut to a full stop.
constexpr float kStopSpeed = 1;  // canvas units per second

Affine to_parent(const Node& n) {
  return Affine::trs(n.local_position(), n.rotation(), n.local_scale());
}

// The correction along one axis that keeps [lo, hi] of the content covering [view_lo, view_hi];
// a content shorter than the view aligns its start edge (start_at_high: the top).
float cover_offset(float lo, float hi, float view_lo, float view_hi, bool start_at_high) {
  // With a view of 0..100, content at 10..130 moves by -10 and content at -30..90 by +10. Content
  // at 20..80 is shorter, so with start_at_high it moves by +20 to put its top at 100.
  if (hi - lo <= view_hi - view_lo) return start_at_high ? view_hi - hi : view_lo - lo;
  if (lo > view_lo) return view_lo - lo;
  if (hi < view_hi) return view_hi - hi;
  return 0;
}

}  // namespace

Node* ScrollView::view_node() const { return viewport ? viewport.get() : node(); }

Vec2 ScrollView::to_content_space(Vec2 canvas_point) const {
  Node* parent = content->parent();
  return parent ? parent->to_local(canvas_point) : canvas_point;
}

Rect ScrollView::content_bounds() const {
  return transformed_bounds(to_parent(*content), content->local_rect());
}

Rect ScrollView::view_bounds() const {
  Node* view = view_node();
  Node* parent = content->parent();
  // The view need not share the content's parent, so its rectangle goes out to world space and
  // back through the parent's inverse.
  Affine m =
      parent ? parent->local_to_world().inverse() * view->local_to_world() : view->local_to_world();
  return transformed_bounds(m, view->local_rect());
}

Vec2 ScrollView::clamp_offset() const {
  Rect c = content_bounds(), v = view_bounds();
  return {horizontal ? cover_offset(c.x, c.x + c.w, v.x, v.x + v.w, false) : 0,
          vertical ? cover_offset(c.y, c.y + c.h, v.y, v.y + v.h, true) : 0};
}

Vec2 ScrollView::move_content(Vec2 delta) {
  Vec2 step{horizontal ? delta.x : 0, vertical ? delta.y : 0};
  if (step != Vec2{}) content->set_local_position(content->local_position() + step);
  // Must follow the move, because the clamp is computed from the position just set.
  Vec2 correction = clamp_offset();
  if (correction != Vec2{}) content->set_local_position(content->local_position() + correction);
  return correction;
}

Vec2 ScrollView::normalized_position() const {
  if (!content) return {0, 0};
  Rect c = content_bounds(), v = view_bounds();
  auto axis = [](float content_lo, float content_size, float view_lo, float view_size) {
    // Content -50..250 in a view 0..100 has a range of 200, which gives (0 + 50) / 200 = 0.25.
    float range = content_size - view_size;
    return range > 0 ? (view_lo - content_lo) / range : 0.0f;
  };
  return {axis(c.x, c.w, v.x, v.w), axis(c.y, c.h, v.y, v.h)};
}

void ScrollView::set_normalized_position(Vec2 position) {
  if (!content) return;
  Rect c = content_bounds(), v = view_bounds();
  auto shift = [](float target, float content_lo, float content_size, float view_lo,
                  float view_size) {
    float range = content_size - view_size;
    return range > 0 ? (view_lo - std::clamp(target, 0.0f, 1.0f) * range) - content_lo : 0.0f;
  };
  move_content({shift(position.x, c.x, c.w, v.x, v.w), shift(position.y, c.y, c.h, v.y, v.h)});
}

void ScrollView::scroll_to(const Node& child) {
  if (!content) return;
  Node* parent = content->parent();
  Affine m =
      parent ? parent->local_to_world().inverse() * child.local_to_world() : child.local_to_world();
  Rect r = transformed_bounds(m, child.local_rect());
  Rect v = view_bounds();
  // The nearest edge comes into view; a child larger than the view shows its top (left) edge.
  auto shift = [](float lo, float hi, float view_lo, float view_hi, bool start_at_high) {
    if (hi - lo >= view_hi - view_lo) return start_at_high ? view_hi - hi : view_lo - lo;
    if (lo < view_lo) return view_lo - lo;
    if (hi > view_hi) return view_hi - hi;
    return 0.0f;
  };
  // A leftover glide would otherwise carry the content away from the child on the next
  // late_update().
  stop_movement();
  move_content(
      {shift(r.x, r.x + r.w, v.x, v.x + v.w, false), shift(r.y, r.y + r.h, v.y, v.y + v.h, true)});
}

void ScrollView::on_begin_drag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = frame_drag_ = {0, 0};
  last_pointer_ = to_content_space(e.press_position);  // the content follows from the press on
}

void ScrollView::on_drag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  Vec2 p = to_content_space(e.position);
  Vec2 before = content->local_position();
  move_content(p - last_pointer_);
  last_pointer_ = p;
  // Adds the distance left after clamping, so pushing against a limit builds up no speed.
  frame_drag_ = frame_drag_ + (content->local_position() - before);
}

void ScrollView::on_end_drag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) stop_movement();
}

void ScrollView::late_update(float dt) {
  if (!content) return;
  if (dragging_) {
    // Several drag events in one frame are summed before this division. A frame without movement
    // sets the speed to zero, so holding still before the release leaves no glide.
    if (dt > 0) velocity_ = frame_drag_ * (1 / dt);
    frame_drag_ = {0, 0};
    return;
  }
  if (velocity_ != Vec2{}) {
    // The power makes the slowdown independent of frame rate: two steps of 0.5 s decay the speed
    // as much as one of 1 s.
    velocity_ = velocity_ * std::pow(deceleration_rate, dt);
    Vec2 correction = move_content(velocity_ * dt);
    // Hitting a limit ends the glide on that axis.
    if (correction.x != 0 || std::abs(velocity_.x) < kStopSpeed) velocity_.x = 0;
    if (correction.y != 0 || std::abs(velocity_.y) < kStopSpeed) velocity_.y = 0;
  } else {
    move_content({0, 0});  // the content or the view may have changed size
  }
}

}  // namespace eng
