// CorvaneSDK_ScalerInit: on a canvas, chooses which side of the 720 x 1280 reference the
// screen matches: the height on screens less than twice as tall as wide (so a tablet shows
// the whole height of the layout), else the width. Every canvas of the engine shares one
// mapping, so this sets it for all of them: when it wakes, before any start-up measures the
// canvas, and again whenever the screen changes size (a resized window, a turned phone).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class CorvaneSDK_ScalerInit : public eng::Component {
 public:
  // 1 (height) or 0 (width) for a screen of this size in pixels.
  static float matchFor(eng::Vec2 screen);

 protected:
  void awake() override { follow(); }
  void update(float) override { follow(); }

 private:
  void follow();

  eng::Vec2 screen_;  // the screen the mapping was chosen for
};
