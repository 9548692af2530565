// G1_Tavoro_SideButtons: the side buttons of the game scene's top bar, on "Canvas" beside the
// game controller. One of them shows at a time; the lucky box button counts down to the next
// free box and wobbles while the box is free. It owns the buttons, the count-down label and
// the lucky box button's animation.
//
// Main thread only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/motion/animator.h"
#include "engine/ui/text.h"

class G1_Tavoro_SideButtons : public eng::Component {
 public:
  // Binds giftBtns, btnLuckyTimeLab and luckyAnima for templates.
  static void register_type();

  // Refreshes the buttons now and then every second while the scene lives.
  void keepUpdated();
  // The lucky box's count-down, and the buttons when the box became free or busy.
  void updateLuckyBox();
  // Shows the first candidate button only.
  void updateGiftBtn();

 private:
  std::vector<eng::Ref<eng::Node>> giftBtns_;  // 0: lucky box, 2: crazy gift
  eng::Ref<eng::Text> btnLuckyTimeLab_;
  eng::Ref<eng::Animator> luckyAnima_;
  bool luckyAnimaShow_ = false;  // the lucky box animation is playing
};
