/*
 * Enlarges the node once, on awake, when the screen is tall enough.
 */
#include "src/sdk/ui/bg_fit_scale.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

std::optional<float> CorvaneSDK_BgFitScale::scaleFor(eng::Vec2 screen) {
  // The floor is 1 for any ratio from 1 up to 2; 1080 x 2400 gives 2 and a scale of 1.875 / 1.5 =
  // 1.25.
  if (std::floor(screen.y / screen.x) <= 1) return std::nullopt;
  return (screen.y / eng::Canvas::kReferenceHeight) / (screen.x / eng::Canvas::kReferenceWidth);
}

void CorvaneSDK_BgFitScale::awake() {
  if (std::optional<float> scale = scaleFor(eng::Canvas::screen_size()))
    node()->set_local_scale(*scale);
}
