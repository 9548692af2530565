// G1_Tavoro_IpadScaler: shrinks its piece on screens wider than 9:16 (tablets), so that a
// layout made for phones fits: the scale is 0.5625 / (width / height) of the screen
// rectangle in the global state, at least 0.75 and at most 1.
#pragma once

#include "engine/core/component.h"

class G1_Tavoro_IpadScaler : public eng::Component {
 public:
  static constexpr float kPhoneShape = 0.5625f;  // 9 / 16
  static constexpr float kSmallest = 0.75f;

  // The scale for a screen of this size.
  static float scaleFor(float width, float height);

 protected:
  void start() override;
};
