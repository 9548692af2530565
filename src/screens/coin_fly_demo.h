// CoinFlyDemo: the component of the development scene "G1_Tavoro_CoinFlyDemo", which shows
// coins flying from the reward panel to the coin counter: it opens the panel with 30 coins
// and takes them a second later, as a player would.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

class CoinFlyDemo : public eng::Component {
 public:
  static constexpr float kOpenAfter = 0.3f;
  static constexpr float kTakeAfter = 1;

 protected:
  void start() override;

 private:
  eng::Routine play();
};
