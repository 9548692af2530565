// G1_Tavoro_TweenAction: a small motion a template gives one of its pieces, started when
// the piece starts and running for as long as it lives (actionType):
//   turnBtn      a full turn clockwise every 4 s
//   scaleAnima   after 0.3 s, a slow pulse to 1.05 of its scale and back (0.8 s each way)
//   lightRotate  turns 0.3 degrees counter-clockwise every frame (the light behind a chest)
//   homeBtn      after 0.3 s and a 1 s pause, a double pulse to 1.05 of its scale, over and
//                over (2.4 s each; the start buttons of the home screen)
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"

enum class G1_Tavoro_ActionType : std::int32_t {
  none = 0,
  turnBtn = 1,
  scaleAnima = 2,
  lightRotate = 3,
  homeBtn = 4
};

class G1_Tavoro_TweenAction : public eng::Component {
 public:
  static constexpr float kTurnSeconds = 4;
  static constexpr float kStartDelay = 0.3f;
  static constexpr float kPulse = 1.05f;
  static constexpr float kScaleSeconds = 0.8f;
  static constexpr float kHomePulseSeconds = 0.6f;
  static constexpr float kHomePause = 1;
  static constexpr float kLightDegreesPerFrame = 0.3f;

  G1_Tavoro_ActionType actionType = G1_Tavoro_ActionType::none;

 protected:
  void start() override;
  void update(float dt) override;

 private:
  eng::Routine pulseLater();
  void scaleAnima();
  void homeBtn();
};
