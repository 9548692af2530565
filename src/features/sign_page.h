// G1_Tavoro_SignPage: the seven-day sign-in board ("signPage"). Each calendar day on which
// the player signs in takes the next step of a fixed seven-step table; missed days do not
// break the series, and after the seventh step it starts again on a later day. A rewarded
// video doubles the day's reward (the frozen clock excepted). The sign-in is recorded at
// once, before the player takes the reward in the reward panel.
//
// dayWrap holds the seven day cells in day order; each has the children "signed" (the tick
// of a taken day) and "bg" (today's highlight). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/resources/gift_award_item.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_SignPage : public G1_Tavoro_DiaBase {
 public:
  static constexpr float kSpotAdDelay = 0.3f;

  eng::Ref<eng::Node> dayWrap;
  eng::Ref<eng::Node> btnVideo, btnGet;
  std::map<std::int32_t, GiftAwardItem> awardConfig;

  // The reward of each step, from step 0 (day 1).
  static std::map<std::int32_t, GiftAwardItem> makeAwardConfig();

  // Ticks the taken days, highlights today's cell while it can be signed, else hides the
  // buttons.
  void updatePanel();
  // "sign" or "video".
  void btnCall(const std::string& type);
  // Hands the reward of step index, times mult (the frozen clock once), to the reward panel
  // and closes the board.
  // The reward panel for the day's reward, owed as PendingAwards entry pendingId.
  void openAward(const GiftAwardItem& award, bool doubled, std::int32_t pendingId);
  // The reward of the step index, times mult; none when the step has none.
  std::optional<GiftAwardItem> awardOf(std::int32_t index, std::int32_t mult) const;

 protected:
  void start() override;
  void on_destroy() override;

 private:
  static bool hasSpotAd();
  void sign(std::int32_t mult);
};
