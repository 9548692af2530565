/*
 * Checks the easing curves one by one from a table: both ends must be exact, the value at a
 * quarter must match the formula, and the curve must be found again by its name.
 */
#include "engine/motion/ease.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  float at_quarter;  // worked out by hand from each curve's formula
};

TEST(Ease, EndsAreExactAndQuarterPointMatchesTheCurve) {
  const EaseCase cases[] = {
      {Ease::Linear, "Linear", 0.25f},
      {Ease::InSine, "InSine", 0.0761205f},
      {Ease::OutSine, "OutSine", 0.3826834f},
      {Ease::InOutSine, "InOutSine", 0.1464466f},
      {Ease::InQuad, "InQuad", 0.0625f},
      {Ease::OutQuad, "OutQuad", 0.4375f},
      {Ease::InOutQuad, "InOutQuad", 0.125f},
      {Ease::InCubic, "InCubic", 0.015625f},
      {Ease::OutCubic, "OutCubic", 0.578125f},
      {Ease::InOutCubic, "InOutCubic", 0.0625f},
      {Ease::InBack, "InBack", -0.0641366f},
      {Ease::OutBack, "OutBack", 0.8174097f},
      {Ease::InOutBack, "InOutBack", -0.0996818f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eased(c.ease, 0), 0.0f);
    EXPECT_EQ(eased(c.ease, 1), 1.0f);
    // For example InOutQuad gives 2 * 0.25^2 = 0.125 and OutQuad gives 1 - 0.75^2 = 0.4375. The
    // Back curves may leave 0..1 between the ends, as the negative values show.
    EXPECT_NEAR(eased(c.ease, 0.25f), c.at_quarter, 1e-5f);
    EXPECT_EQ(eased(c.ease, -0.5f), 0.0f);  // outside 0..1 holds the ends
    EXPECT_EQ(eased(c.ease, 1.5f), 1.0f);
    EXPECT_EQ(ease_from_name(c.name), c.ease);
  }
  // Names match by exact case, and an unknown one gives an empty result.
  EXPECT_EQ(ease_from_name("outBack"), std::nullopt);
}

}  // namespace
}  // namespace eng
