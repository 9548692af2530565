// Opening the reward panel for a feature's card or offer, always without doubling.
//
//   feature_award::show(gift, "video", "store", {}, {});
#pragma once

#include <functional>
#include <string>

#include "src/features/video_gift_award.h"
#include "src/resources/gift_award_item.h"

namespace feature_award {

// The props of a card as a reward.
GiftAwardItem of(const videoGiftAward& card);

// Opens "awardGetPanel" with gift; closeCall runs after the reward was taken, opened once
// the panel is set up.
void show(const GiftAwardItem& gift, const std::string& getType, const std::string& page,
          std::function<void()> closeCall, std::function<void()> opened = {});

}  // namespace feature_award
