// G1_Tavoro_CoinItem: the coin counter shown on screens. It shows the balance, counts to
// each new balance, floats the amount spent above the number, and its plus button opens
// the store. Coins won on screen fly to it and it counts as they land. Template fields: numLab (the
// number's Text, whose template text is a number) and addBtn (the plus button's node, whose Button
// calls addClickCall).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/motion/tween.h"
#include "engine/ui/text.h"
#include "src/sdk/runtime/event_action.h"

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
  // Flies coins from a world point to the counter's icon; the number steps up as each coin
  // lands and shows the balance when the last has. Balance changes meanwhile wait for it.
  void flyCoins(eng::Vec2 fromPos);

  // The counter on screen that started last, or nullptr.
  static G1_Tavoro_CoinItem* onScreen();

 protected:
  void start() override;
  void on_destroy() override;

 private:
  // The number the label shows now; a label that is no number counts as the balance.
  std::int32_t shown_number(std::int32_t balance) const;

  // The counters alive in the run, owned by the run (eng::Run).
  struct Fields {
    std::vector<eng::Ref<G1_Tavoro_CoinItem>> counters;
  };

  EventAction<bool> updateCoinAct = [this](bool anima) { updateLab(anima); };
  eng::TweenRef pulseTween_;
  bool landing_ = false;  // coins are flying in
};
