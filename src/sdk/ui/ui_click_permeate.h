// CorvaneSDK_UIClickPermeate: lets a press on its piece reach what lies beneath as well:
// every UI element under the pointer, other than the one pressed, gets a click, the top-most
// first; with isPermeateAll off only the first permeateNum of them do. An element's click
// goes to the pointer handlers on that element itself.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

class CorvaneSDK_UIClickPermeate : public eng::Component, public eng::PointerHandler {
 public:
  bool isPermeateAll = true;
  std::int32_t permeateNum = 1;

  void on_pointer_down(const eng::PointerEvent& event) override;
};
