/*
 * Chooses the canvas match from the screen's shape and applies it only when the size has changed.
 */
#include "src/sdk/ui/scaler_init.h"

#include <cmath>

#include "engine/ui/canvas.h"

float CorvaneSDK_ScalerInit::matchFor(eng::Vec2 screen) {
  // 1080 x 1920 gives 1; 1080 x 2400 gives 0.
  return std::floor(screen.y / screen.x) < 2 ? 1.0f : 0.0f;
}

void CorvaneSDK_ScalerInit::follow() {
  eng::Vec2 screen = eng::Canvas::screen_size();
  if (screen == screen_) return;
  screen_ = screen;
  eng::Canvas::set_match(matchFor(screen));
}
