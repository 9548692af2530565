/*
 * Runs the motion that actionType selects. The full turn is a looping tween made in start(), the
 * two pulses are looping sequences that a routine starts after a delay, and the light is turned
 * step by step in update().
 */
#include "src/ui/tween_action.h"

#include "engine/core/node.h"
#include "engine/motion/tweens.h"

void G1_Tavoro_TweenAction::start() {
  switch (actionType) {
    case G1_Tavoro_ActionType::turnBtn:
      // The end angle is a whole turn away, so the jump back at Restart shows the same picture,
      // and linear easing keeps the speed even across it.
      eng::tween::rotate(node(), node()->rotation() - 360, kTurnSeconds)
          .ease(eng::Ease::Linear)
          .loops(-1, eng::LoopType::Restart)
          .target(node());
      break;
    case G1_Tavoro_ActionType::scaleAnima:
    case G1_Tavoro_ActionType::homeBtn:
      start_routine(pulseLater());
      break;
    case G1_Tavoro_ActionType::lightRotate:
    case G1_Tavoro_ActionType::none:
      break;
  }
}

void G1_Tavoro_TweenAction::update(float /*dt*/) {
  if (actionType == G1_Tavoro_ActionType::lightRotate)
    node()->set_rotation(node()->rotation() + kLightDegreesPerFrame);
}

eng::Routine G1_Tavoro_TweenAction::pulseLater() {
  co_await eng::wait_seconds(kStartDelay);
  // The type is read after the wait; whatever is not scaleAnima by then gets the home pulse.
  if (actionType == G1_Tavoro_ActionType::scaleAnima) {
    scaleAnima();
  } else {
    homeBtn();
  }
}

void G1_Tavoro_TweenAction::scaleAnima() {
  float s = node()->local_scale().x;
  eng::tween::sequence()
      .append(eng::tween::scale(node(), s * kPulse, kScaleSeconds))
      .append(eng::tween::scale(node(), s, kScaleSeconds))
      .loops(-1)
      .target(node());
}

void G1_Tavoro_TweenAction::homeBtn() {
  float s = node()->local_scale().x;
  node()->set_local_scale(s);
  auto pulse = [this](float to) {
    return eng::tween::scale(node(), to, kHomePulseSeconds).ease(eng::Ease::OutSine);
  };
  eng::tween::sequence()
      .append(pulse(s * kPulse))
      .append(pulse(s))
      .append(pulse(s * kPulse))
      .append(pulse(s))
      .delay(kHomePause)
      .loops(-1)
      .id(node()->instance_id())
      .target(node());
}
