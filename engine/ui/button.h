// Button: on a click it calls the handlers its template names ({target, handler, arg}:
// registry::call_handler on the target node) and then the listeners added by code.
// While pressed it shows at 0.92 of its scale. It clicks only when active, interactable
// and allowed by its alpha groups.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/callback_list.h"
#include "engine/ui/pointer_handler.h"

namespace eng {

// One handler call bound in a template.
struct ButtonCall {
  std::string target;     // path as written ("" is the button's own node), for messages
  Ref<Node> target_node;  // resolved target; unused when target is ""
  std::string handler;    // registered handler name ("btnCall")
  std::string arg;        // text argument ("continue")
};

class Button : public Component, public PointerHandler {
 public:
  static constexpr float kPressedScale = 0.92f;

  bool interactable = true;
  std::vector<ButtonCall> calls;  // from the template, run first
  CallbackList on_click;          // added by code, run after the calls

  // True when a tap would click: active, interactable and its alpha groups allow input.
  bool can_click() const;
  // Runs the click now (when can_click): the bound calls, then on_click.
  void click();

  void on_pointer_down(const PointerEvent&) override;
  void on_pointer_up(const PointerEvent&) override;
  void on_pointer_click(const PointerEvent&) override;

 protected:
  void on_disable() override { release_press(); }

 private:
  void run_call(const ButtonCall& call);
  void release_press();

  bool pressed_ = false;
  Vec2 scale_before_press_{1, 1};
};

}  // namespace eng
