// PendingAwards: rewards the player has been given but not yet taken. A feature that marks
// its day, counts its video or spends coins before the reward panel opens stores the
// reward here in the same step; the panel's Claim removes it in the step that books it,
// and a start after the game was stopped in between books what is still here.
//
//   auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
//   G1_Tavoro_Global::getSignData(true);                      // the day is taken
//   std::int32_t pending = PendingAwards::add(award, "sign");   // and its reward is owed
//   ... panel->pendingId = pending;                            // Claim books it once
//
// Stored as JSON under "tavoro_award_pending" (no prefix): {"next": id, "awards": [{"id",
// "page", "coin", "hint", "bomb", "upset", "frozen", "multiple"}, ...]}; a text that does not
// read is logged and taken as none. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/resources/gift_award_item.h"

class PendingAwards {
 public:
  static constexpr std::string_view kKey = "tavoro_award_pending";

  struct Entry {
    std::int32_t id = 0;
    std::string page;  // the page that gave it, for the log
    GiftAwardItem award;
    std::int32_t multiple = 1;  // 2 once its doubling video was watched
  };

  // Stores a reward owed; its id (above 0).
  static std::int32_t add(const GiftAwardItem& award, std::string_view page);
  // The reward's multiple from now on (after a doubling video).
  static void setMultiple(std::int32_t id, std::int32_t multiple);
  // Removes the reward; false when none has that id (it was booked already).
  static bool remove(std::int32_t id);
  // Books every reward still owed and removes them, in one step; how many there were.
  static std::size_t grantAll();
  // The rewards still owed.
  static std::vector<Entry> read();

  // Books a reward: coins to the balance, props to the stock, each amount times multiple.
  static void grant(const GiftAwardItem& award, std::int32_t multiple);
};
