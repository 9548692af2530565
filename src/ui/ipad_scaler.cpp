/*
 * Scales the node once, at start, from the shape of the screen.
 */
#include "src/ui/ipad_scaler.h"

#include <algorithm>

#include "engine/core/node.h"
#include "src/state/global.h"

float G1_Tavoro_IpadScaler::scaleFor(float width, float height) {
  if (!(width > 0 && height > 0)) return 1;  // no screen measured yet
  // 768 x 1024 gives 0.5625 / 0.75 = 0.75; 1080 x 2400 gives 1.25, cut to 1.
  return std::min(1.0f, std::max(kSmallest, kPhoneShape / (width / height)));
}

void G1_Tavoro_IpadScaler::start() {
  const eng::Rect& screen = G1_Tavoro_Global::screenRect;
  node()->set_local_scale(scaleFor(screen.w, screen.h));
}
