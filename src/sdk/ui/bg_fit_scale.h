// CorvaneSDK_BgFitScale: grows a background made for 720 x 1280 on screens at least twice
// as tall as wide, so that it still covers them: the scale is (height / 1280) / (width /
// 720) of the screen. Other screens leave it as it is.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

class CorvaneSDK_BgFitScale : public eng::Component {
 public:
  // The scale for a screen of this size in pixels; none when it is left alone.
  static std::optional<float> scaleFor(eng::Vec2 screen);

 protected:
  void awake() override;
};
