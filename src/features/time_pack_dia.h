// G1_Tavoro_TimePackDia: the time pack ("propDiaTimePack"): three cards of props, each paid
// once after 1, 3 or 5 rewarded videos, open for 48 hours at a time. It shows the time left,
// counts each card's videos and closes itself when the pack closes while it is open.
//
//   G1_Tavoro_Global::showUiPrefab("propDiaTimePack", true, [](eng::Node* dia) {
//     dia->get_component<G1_Tavoro_TimePackDia>()->closeAct = [] { refreshEntry(); };
//   });
//
// closeAct (of the dialog base) runs whenever the dialog goes, also when it closes itself.
// Opening it marks "gift_dia_show_xslb". Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/text.h"
#include "src/features/video_gift_award.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_TimePackDia : public G1_Tavoro_DiaBase {
 public:
  static constexpr std::string_view kShownKey = "gift_dia_show_xslb";

  eng::Ref<eng::Text> timeLab;  // time left
  eng::Ref<eng::Text> title;
  eng::Ref<eng::AlphaGroup> can;                   // faded in to 0.8
  std::vector<eng::Ref<eng::AlphaGroup>> canList;  // faded in to 1
  std::vector<eng::Ref<eng::Node>> cardList;
  std::vector<eng::Ref<eng::Text>> cardLabList;  // progress, inside each card's video button
  eng::Ref<eng::Node> timeRect;                  // the time line, laid out again on each refresh
  std::vector<eng::Ref<eng::Node>> cardFinish;   // the marks of a taken card
  // Hints, shuffles, bombs and videos needed per card.
  std::array<videoGiftAward, 3> config{{
      {.hint = 3, .upset = 3, .bomb = 0, .videoCount = 1},
      {.hint = 0, .upset = 10, .bomb = 10, .videoCount = 3},
      {.hint = 15, .upset = 15, .bomb = 15, .videoCount = 5},
  }};

  // Shows each card's progress; closes the dialog when the pack is closed.
  void initPanel();
  // The time left.
  void updatePanel();
  // A card's video button; index is the card's number as text ("0".."2").
  void btnCall(const std::string& index);
  // A rewarded video for card index.
  void videoClick(std::int32_t index);
  void closePage();

 protected:
  void start() override;

 private:
  void animaIn();
  // The reward panel of a card whose props are owed as PendingAwards entry pendingId.
  void payCard(std::int32_t index, std::int32_t pendingId);
};
