// G1_Tavoro_CoinItem: the coin counter shown on screens. It shows the balance, counts to
// each new balance, floats the amount spent above the number, and its plus button opens
// the store. Template fields: numLab (the number's Text, whose template text is a number)
// and addBtn (the plus button's node, whose Button calls addClickCall).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/motion/tween.h"
#include "engine/ui/text.h"
#include "src/sdk/event_action.h"

class G1_Tavoro_CoinItem : public eng::Component {
 public:
  static constexpr float kCountSeconds = 0.3f;

  eng::Ref<eng::Text> numLab;
  eng::Ref<eng::Node> addBtn;

  // Shows the balance: counted from the number shown when anima is set, else at once. A
  // balance below the number shown floats the difference.
  void updateLab(bool anima);
  // The plus button: a short pulse, then the store.
  void addClickCall();
  // Floats "-num" up from the number and fades it out.
  void showCoinAnima(std::int32_t num);

 protected:
  void start() override;
  void on_destroy() override;

 private:
  // The number the label shows now; a label that is no number counts as the balance.
  std::int32_t shown_number(std::int32_t balance) const;

  EventAction<bool> updateCoinAct = [this](bool anima) { updateLab(anima); };
  eng::TweenRef pulseTween_;
};
