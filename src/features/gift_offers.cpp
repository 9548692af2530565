/*
 * Puts two offers behind one variant and level test, and looks up an offer's record only once that
 * test passes.
 */
#include "src/features/gift_offers.h"

#include "src/features/album_mgr.h"
#include "src/features/crazy_record.h"
#include "src/features/time_pack_record.h"
#include "src/state/global.h"

namespace gift_offers {

namespace {

constexpr std::int32_t kTimePackFrom = 20;
constexpr std::int32_t kCrazyGiftFrom = 30;

// The limit is inclusive: at level 20 the time pack passes, while the crazy gift waits for 30.
bool reached(std::int32_t level) {
  return G1_Tavoro_Global::isBVersion && G1_Tavoro_Global::addLevel(0) >= level;
}

}  // namespace

bool timePackOffered() {
  return reached(kTimePackFrom) && time_pack::getGiftTimePack(-1, 0).hasCardsLeft();
}

bool crazyGiftOffered() {
  return reached(kCrazyGiftFrom) &&
         crazy_gift::hasCardsLeft(crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken),
                                  G1_Tavoro_AlbumMgr::crazyConfig);
}

}  // namespace gift_offers
