// G1_Tavoro_CrazyGift: the crazy gift ("propDiaCrazy"), a weekly ladder of cards from the
// album manager's crazy-gift table. Three cards show at a time, from the first one not taken
// this week; free cards and video cards are taken one after the other, and each taken card
// fades out while the others rise and the next card of the ladder comes in locked at the
// bottom.
//
//   G1_Tavoro_Global::showUiPrefab("propDiaCrazy", true, [](eng::Node* dia) {
//     dia->get_component<G1_Tavoro_CrazyGift>()->closeAct = [] { refreshEntry(); };
//   });
//
// closeAct (of the dialog base) runs when the dialog goes. Opening it marks
// "gift_dia_show_crazy". Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_CrazyGift : public G1_Tavoro_DiaBase {
 public:
  static constexpr std::string_view kShownKey = "gift_dia_show_crazy";
  static constexpr int kSlots = 3;
  static constexpr float kSlotSpacing = 302;

  eng::Ref<eng::Text> title;
  eng::Ref<eng::Node> content;  // the card slots, top to bottom
  eng::Ref<eng::Node> topMask;

  // After the reward of curNd's card was taken: the next card of the ladder comes in.
  void nextCardFun(eng::Node* curNd);
  void closePage();

 protected:
  void start() override;

 private:
  std::vector<eng::Node*> slots() const;
  void animaIn(eng::Node* slot, int k);
};
