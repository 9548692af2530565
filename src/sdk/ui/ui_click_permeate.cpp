#include "src/sdk/ui/ui_click_permeate.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/raycast.h"

namespace {

void click(eng::Node& element, const eng::PointerEvent& event) {
  eng::PointerEvent passed = event;
  passed.target = &element;
  // Handlers may change the element's components; a copy of the list is walked.
  std::vector<eng::PointerHandler*> handlers;
  for (const auto& component : element.components())
    if (auto* handler = dynamic_cast<eng::PointerHandler*>(component.get()))
      handlers.push_back(handler);
  for (eng::PointerHandler* handler : handlers)
    if (handler->wants_press()) handler->on_pointer_click(passed);
}

}  // namespace

void CorvaneSDK_UIClickPermeate::on_pointer_down(const eng::PointerEvent& event) {
  std::vector<eng::Node*> hits;
  eng::raycast_all(eng::world(), event.position, hits);
  std::vector<eng::Ref<eng::Node>> beneath;
  for (eng::Node* hit : hits) {
    if (hit == event.target || hit == node()) continue;
    if (!isPermeateAll && static_cast<std::int32_t>(beneath.size()) >= permeateNum) break;
    beneath.emplace_back(hit);
  }
  // A click may destroy what lies further down (a dialog closing): each is checked first.
  for (const eng::Ref<eng::Node>& element : beneath)
    if (element && !element->destroying()) click(*element, event);
}
