// CorvaneSDK_PraiseDia: the rating prompt ("CorvaneSDK/prefab/layer/PraiseDia"). Each
// showing is counted in the engine store ("showRateCount"); go() opens the store's rating
// page and remembers that the player chose to rate ("alreadyPraise" = 1).
//
// Template fields: title, desc (paths of Text nodes); handlers go, close.
// Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class CorvaneSDK_PraiseDia : public eng::Component {
 public:
  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> desc;

  // Registers the component type for templates (once at start-up).
  static void register_type();

  // Opens the store's rating page.
  void go();
  // Destroys the panel.
  void close();

 protected:
  // Counts the showing; English texts unless the system language is a Chinese one.
  void start() override;
};
