// G1_Tavoro_CrazyGiftItem: one card of the crazy-gift ladder: its props, and either a lock,
// a free button, a video button with the videos watched, or the mark of a taken card. Once
// its reward was taken, nextFun lets the ladder move on.
//
//   item->nextFun = [](G1_Tavoro_CrazyGiftItem* card) { ladder->nextCardFun(card->node()); };
//   item->initItem(card, true);
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/motion/tween.h"
#include "engine/ui/text.h"
#include "src/features/video_gift_award.h"

class G1_Tavoro_CrazyGiftItem : public eng::Component {
 public:
  static constexpr float kPulseScale = 1.05f;
  static constexpr float kPulseSeconds = 1;

  // Amount texts, each inside its own cell.
  eng::Ref<eng::Text> hint;
  eng::Ref<eng::Text> upset;
  eng::Ref<eng::Text> bomb;
  eng::Ref<eng::Text> btnLockLab;     // two levels below the lock group
  eng::Ref<eng::Text> btnVideoTimes;  // inside the video button
  eng::Ref<eng::Node> btnFree;
  eng::Ref<eng::Node> finish;  // the mark of a taken card
  videoGiftAward data;
  std::function<void(G1_Tavoro_CrazyGiftItem*)> nextFun;  // after the reward was taken

  // Shows card config, locked unless unlock.
  void initItem(const videoGiftAward& config, bool unlock);
  // "video" or "free".
  void btnCall(const std::string& type);
  void freeClick();
  void videoClick();
  // Shows the card as taken.
  void getedCall();

 private:
  eng::Node* lockGroup() const;
  eng::Node* videoButton() const;
  void hideButtons();
  void pulse(eng::Node* button);
  void payCard(const std::string& getType);

  eng::Tween pulse_;
};
