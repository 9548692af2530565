// G1_Tavoro_StaminaItem: the stamina counter shown on screens. Once a second it shows the
// units held (or the unlimited mark) and the countdown, and shows its plus button, which
// opens "staminaAddDia", while units are missing. With stamina switched off the widget
// removes itself.
// Template fields: valLab, timeLab (Texts), unlimitNd (the unlimited mark), add (the plus
// button's node, whose Button calls showAddDia), updateAdd (whether the plus button may
// show at all).
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class G1_Tavoro_StaminaItem : public eng::Component {
 public:
  static constexpr float kRefreshSeconds = 1;
  static constexpr float kTimeLabSlide = 0.1f;
  // Local x of timeLab beside the plus button, and without it.
  static constexpr float kTimeLabXWithAdd = -6;
  static constexpr float kTimeLabXAlone = 10;

  eng::Ref<eng::Text> valLab;
  eng::Ref<eng::Text> timeLab;
  eng::Ref<eng::Node> unlimitNd;
  eng::Ref<eng::Node> add;
  bool updateAdd = true;

  // Shows the current stamina; removes the widget when stamina is switched off.
  void updateUI();
  // Opens the stamina dialog.
  void showAddDia();

 protected:
  void start() override;
};
