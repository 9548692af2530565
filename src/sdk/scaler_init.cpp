#include "src/sdk/scaler_init.h"

#include <cmath>

#include "engine/ui/canvas.h"

float CorvaneSDK_ScalerInit::matchFor(eng::Vec2 screen) {
  // 720 x 1280 gives 1.78, floored to 1, so height; 1080 x 2400 gives 2.22, so width.
  return std::floor(screen.y / screen.x) < 2 ? 1.0f : 0.0f;
}

void CorvaneSDK_ScalerInit::start() {
  eng::Canvas::set_match(matchFor(eng::Canvas::screen_size()));
}
