#include "engine/ui/pointer_input.h"

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/raycast.h"

namespace eng {
namespace {

PointerHandler* live_handler(const std::unique_ptr<Component>& c) {
  auto* h = dynamic_cast<PointerHandler*>(c.get());
  return h && c->is_active_and_enabled() ? h : nullptr;
}

// The nearest node from `from` upwards with a handler that answers yes to `wants`.
Node* nearest_handler(Node* from, bool (PointerHandler::*wants)() const) {
  for (Node* n = from; n; n = n->parent())
    for (auto& c : n->components())
      if (PointerHandler* h = live_handler(c); h && (h->*wants)()) return n;
  return nullptr;
}

// Calls fn on each live handler of the node, if the node is still there.
template <class Fn>
void send(const Ref<Node>& node, Fn fn) {
  Node* n = node.get();
  if (!n) return;
  // Index loop: a handler may add components.
  for (size_t i = 0; i < n->components().size(); ++i)
    if (PointerHandler* h = live_handler(n->components()[i])) fn(*h);
}

}  // namespace

PointerInput::PointerInput(World& world) : world_(world) {
  listener_ = world_.listen(FramePhase::EarlyUpdate, [this](float) { dispatch(); });
}

PointerInput::~PointerInput() { world_.unlisten(listener_); }

void PointerInput::press(Vec2 canvas_pos) { queue_.push_back({Kind::Press, canvas_pos}); }
void PointerInput::move(Vec2 canvas_pos) { queue_.push_back({Kind::Move, canvas_pos}); }
void PointerInput::release(Vec2 canvas_pos) { queue_.push_back({Kind::Release, canvas_pos}); }

void PointerInput::tap(const Node& node) {
  Vec2 centre = node.to_world(node.local_rect().center());
  press(centre);
  release(centre);
}

void PointerInput::dispatch() {
  // Events queued by handlers wait for the next dispatch.
  running_.clear();
  running_.swap(queue_);
  for (const Queued& e : running_) {
    switch (e.kind) {
      case Kind::Press:
        on_press(e.pos);
        break;
      case Kind::Move:
        on_move(e.pos);
        break;
      case Kind::Release:
        on_release(e.pos);
        break;
    }
  }
}

Node* PointerInput::press_target(Node* hit) {
  return nearest_handler(hit, &PointerHandler::wants_press);
}

PointerEvent PointerInput::event_at(Vec2 pos) const {
  return {pos, press_pos_, pos - last_pos_, hit_.get()};
}

void PointerInput::on_press(Vec2 pos) {
  if (pressed_) end_press(last_pos_, false);  // a lost release: cancel, never click
  pressed_ = true;
  dragging_ = false;
  press_pos_ = last_pos_ = pos;
  Node* hit = raycast(world_, pos);
  hit_ = hit;
  press_node_ = press_target(hit);
  drag_node_ = nearest_handler(hit, &PointerHandler::wants_drag);
  PointerEvent e = event_at(pos);
  send(press_node_, [&](PointerHandler& h) { h.on_pointer_down(e); });
}

void PointerInput::on_move(Vec2 pos) {
  PointerEvent e = event_at(pos);
  last_pos_ = pos;
  if (!pressed_) return;
  if (!dragging_) {
    if (!drag_node_ || (pos - press_pos_).length() < kDragThreshold) return;
    dragging_ = true;
    send(press_node_, [&](PointerHandler& h) { h.on_pointer_up(e); });
    press_node_ = nullptr;  // a drag is no click
    send(drag_node_, [&](PointerHandler& h) { h.on_begin_drag(e); });
  }
  send(drag_node_, [&](PointerHandler& h) { h.on_drag(e); });
}

void PointerInput::on_release(Vec2 pos) {
  if (!pressed_) return;
  if (pos != last_pos_) on_move(pos);
  end_press(pos, true);
}

void PointerInput::end_press(Vec2 pos, bool allow_click) {
  PointerEvent e = event_at(pos);
  if (dragging_) {
    send(drag_node_, [&](PointerHandler& h) { h.on_end_drag(e); });
  } else {
    send(press_node_, [&](PointerHandler& h) { h.on_pointer_up(e); });
    // After the release, so a pressed button is back at full size for the test.
    if (allow_click && press_node_ && press_target(raycast(world_, pos)) == press_node_.get())
      send(press_node_, [&](PointerHandler& h) { h.on_pointer_click(e); });
  }
  pressed_ = dragging_ = false;
  hit_ = press_node_ = drag_node_ = nullptr;
}

}  // namespace eng
