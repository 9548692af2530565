// G1_Tavoro_StaminaFly: the heart that flies from the stamina counter to the button that
// starts a level, before the level loads. It flies only while stamina is limited; otherwise
// the start goes on at once.
// Template fields: flyItem (the heart), formNd (where it starts), toNd (where it lands),
// partic (the node whose particle systems play on landing).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

class G1_Tavoro_StaminaFly : public eng::Component {
 public:
  static constexpr float kFlySeconds = 0.37f;
  static constexpr float kLandedSeconds = 0.73f;  // the landing plays before su runs

  eng::Ref<eng::Node> flyItem;
  eng::Ref<eng::Node> formNd;
  eng::Ref<eng::Node> toNd;
  eng::Ref<eng::Node> partic;

  // Flies the heart from formNd to toNd, then runs su; su at once without a flight.
  void fly(std::function<void()> su);

 private:
  // The particle systems under partic burst at toNd; the heart goes.
  void land();
};
