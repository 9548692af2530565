// G1_Tavoro_StaminaTipDia ("staminaTipDia"): asks the player to confirm leaving a level
// while stamina is limited. "sure" goes back to the home screen, "cancel" stays.
// Template fields: xin (the heart's Animator, with the clips "03-before-start" and
// "01-start"); handler btnCall. The opener sets sureCall and cancelCall.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/motion/animator.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_StaminaTipDia : public G1_Tavoro_DiaBase {
 public:
  static constexpr float kHeartDelay = 0.3f;  // the heart appears once the panel is in
  static constexpr float kLeaveDelay = 0.1f;  // the button sound starts before the scene goes
  static constexpr const char* kHomeScene = "G1_Tavoro_Home";

  eng::Ref<eng::Animator> xin;
  std::function<void()> sureCall;
  std::function<void()> cancelCall;

  // "sure": back home, then sureCall; "cancel": close, then cancelCall.
  void btnCall(const std::string& type);

 protected:
  void start() override;
};
