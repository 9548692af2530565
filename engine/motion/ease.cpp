/*
 * Computes easing curves in closed form and finds a curve by its template name. InBack and
 * InOutBack have their own helpers, while OutBack is InBack mirrored in both time and value.
 * eased() settles both ends before it picks a formula, so the formulas need not cope with times
 * outside 0..1. Nothing here keeps state, so calls may come in any order.
 */
#include "engine/motion/ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // overshoot of the back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half

// Stays below 0 until t passes kBack / (kBack + 1), about 0.63: t = 0.5 gives about -0.088, so
// OutBack gives 1.088 there.
float in_back(float t) { return t * t * ((kBack + 1) * t - kBack); }

float in_out_back(float t) {
  if (t < 0.5f) {
    float u = 2 * t;
    return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
  }
  // u runs from -1 up to 0 here; both halves meet at 0.5, so the curve has no jump.
  float u = 2 * t - 2;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

constexpr std::array<std::pair<std::string_view, Ease>, 13> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
}};

}  // namespace

float eased(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InBack:
      return in_back(t);
    case Ease::OutBack:
      return 1 - in_back(1 - t);
    case Ease::InOutBack:
      return in_out_back(t);
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

std::optional<Ease> ease_from_name(std::string_view name) {
  for (auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace eng
