// Opening the reward panel for a feature's card or offer, always without doubling.
//
//   feature_award::show(gift, "video", "store", {}, PendingAwards::add(gift, "store"));
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "src/features/video_gift_award.h"
#include "src/resources/gift_award_item.h"

namespace feature_award {

// The props of a card as a reward.
GiftAwardItem of(const videoGiftAward& card);

// Opens "awardGetPanel" with gift, owed as PendingAwards entry pendingId (0: none);
// closeCall runs after the reward was taken.
void show(const GiftAwardItem& gift, const std::string& getType, const std::string& page,
          std::function<void()> closeCall, std::int32_t pendingId);

}  // namespace feature_award
