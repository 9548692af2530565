/*
 * Adds the canvas only while there is none, so repeated calls share one.
 */
#include "src/sdk/ui/canvas_dont_destory.h"

eng::Node* CorvaneSDK_CanvasDontDestory::GetCanvas() {
  if (!canvas) {
    canvas = node()->add_component<eng::Canvas>();
    canvas->sort_order = kSortOrder;
  }
  return node();
}
