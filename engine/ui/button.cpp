/*
 * Turns pointer events into a click and a pressed look. A press shrinks the node, and release or
 * disabling restores it; the click event runs the template's calls and then the code listeners.
 * Whether the button may click is checked once, before the first handler.
 */
#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/alpha_group.h"

namespace eng {

bool Button::can_click() const {
  return interactable && is_active_and_enabled() && AlphaGroup::allows_interaction(*node());
}

void Button::click() {
  if (!can_click()) return;
  // Index loop: a handler may change the list.
  for (size_t i = 0; i < calls.size(); ++i) {
    // A copy, since a handler that changes the list may move or destroy the element run_call() is
    // still reading.
    ButtonCall call = calls[i];
    World::guard("button click", this, [&] { run_call(call); });
  }
  World::guard("button click", this, [&] { on_click.invoke(); });
}

void Button::run_call(const ButtonCall& call) {
  Node* target = call.target.empty() ? node() : call.target_node.get();
  if (!target) {
    log::error("button ", node()->path(), ": the target \"", call.target, "\" of handler \"",
               call.handler, "\" no longer exists");
    return;
  }
  if (!registry::call_handler(*target, call.handler, call.arg))
    log::error("button ", node()->path(), ": no handler \"", call.handler, "\" on ",
               target->path());
}

void Button::on_pointer_down(const PointerEvent&) {
  // A second press must not save the scale again: it would store the shrunken one, and release
  // would restore that.
  if (!can_click() || pressed_) return;
  pressed_ = true;
  scale_before_press_ = node()->local_scale();
  node()->set_local_scale(scale_before_press_ * kPressedScale);
}

void Button::on_pointer_up(const PointerEvent&) { release_press(); }

void Button::on_pointer_click(const PointerEvent&) { click(); }

void Button::release_press() {
  if (!pressed_) return;
  pressed_ = false;
  node()->set_local_scale(scale_before_press_);
}

}  // namespace eng
