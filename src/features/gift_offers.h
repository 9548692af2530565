// When the entries of the time pack and the crazy gift show: on the B variant, from level 20
// for the time pack while it is open with a card left, from level 30 for the crazy gift while
// its ladder has a card left this week. Home, the level screen and the result page share it.
#pragma once

namespace gift_offers {

bool timePackOffered();
bool crazyGiftOffered();

}  // namespace gift_offers
