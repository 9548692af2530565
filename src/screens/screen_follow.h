// G1_Tavoro_ScreenFollow: made by start-up on a node kept across scenes, it follows a screen
// that changes size (a resized window, a turned tablet): it measures the layout again, so
// that the next board gets the rows and columns that fit, and has a level being played
// refit its board and bars.
//
// Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class G1_Tavoro_ScreenFollow : public eng::Component {
 protected:
  void start() override;
  void update(float dt) override;

 private:
  eng::Vec2 canvas_;  // the canvas size the layout was measured for
};
