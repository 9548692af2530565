// G1_Tavoro_Turntable: the prize wheel ("turnTable") with eight slots. One spin a calendar
// day is free; after that each spin costs a rewarded video (or a share where the platform
// offers it). The prize is drawn by the slots' weights, the wheel turns sixteen times and on
// to the prize's slot, and the reward panel hands the prize out.
//
// The wheel's picture puts slot k under the pointer at a z rotation of 23 + 45 (k - 1)
// degrees. While the wheel turns the buttons are hidden, so no second spin can start.
//
// Tweens are tied to the dialog's objects. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/alpha_group.h"
#include "src/resources/gift_award_item.h"

class G1_Tavoro_Turntable : public eng::Component {
 public:
  // One slot of the wheel.
  struct TurnItem {
    std::int32_t angle = 0;  // the wheel's z rotation that puts this slot under the pointer
    GiftAwardItem award;     // the prize
    std::int32_t weight = 20;
  };

  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kTurnSeconds = 4.5f;
  static constexpr std::int32_t kTurns = 16;  // full turns before the wheel runs on to the slot

  eng::Ref<eng::Node> btnFree, btnVideo, btnInvite;
  eng::Ref<eng::Node> table;  // the rotating wheel
  eng::Ref<eng::AlphaGroup> mask, turnNd, btns, title;
  std::vector<TurnItem> turnConfig;

  // The wheel's slots, in order.
  static std::vector<TurnItem> makeTurnConfig();
  // The slot that a draw r in [0, 1] wins: the first whose running weight exceeds r times the
  // total; slot 0 when none does (r = 1).
  static std::size_t drawSlot(const std::vector<TurnItem>& slots, double r);
  // The wheel's end rotation from `from` for a slot's angle: kTurns turns down, then on to
  // the slot; always the angle modulo 360.
  static std::int32_t turnTarget(float from, std::int32_t angle);

  // "free", "video", "share" or "close".
  void btncall(const std::string& type);
  // Draws a prize, turns the wheel to it and hands it to the reward panel with getType.
  void startTurn(const std::string& getType);
  // The free button while a free spin waits, the video button otherwise.
  void updateBtn();
  // Plays the closing motion and destroys the dialog.
  void closePage();

 protected:
  void start() override;

 private:
  // The reward panel for a prize owed as PendingAwards entry pendingId.
  void openAward(const GiftAwardItem& prize, const std::string& getType, std::int32_t pendingId);
  // A paid spin: turns, and counts the turntable videos of this run.
  void paidTurn(const std::string& getType);

  bool turning_ = false;
  bool closing_ = false;
};
