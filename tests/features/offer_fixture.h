// The offer dialogs' fixture: the dialog fixture with the reward panel and the feature
// types registered, a clock the test sets, and a few helpers to take a reward and to fill
// the crazy-gift ladder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "src/features/album_mgr.h"
#include "src/features/features_types.h"
#include "src/features/video_gift_award.h"
#include "src/resources/award_types.h"
#include "src/resources/coin_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/ui/i18n_mgr.h"
#include "tests/ui/dialog_fixture.h"

namespace offer_test {

inline constexpr const char* kAward = "Canvas/awardGetPanel";

class OfferTest : public dialog_test::DialogTest {
 protected:
  OfferTest() {
    register_award_types();
    register_features_types();
    eng::clock::set_source([this] { return now; });
    G1_Tavoro_i18nMgr::checkInit();  // the language is known from start-up on
    // The SDK's timers tick, as after SDK start-up.
    CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDKTimer>().Init();
  }
  // The clock reads this fixture's time: it must not outlive it.
  ~OfferTest() override { eng::clock::set_source({}); }

  // Rewarded videos end unwatched (a channel is set: without one every video succeeds).
  void skipVideos() {
    CorvaneSDKManager::GetInstance().platformString = "test";
    platform->videos = tavoro_test::RecordingPlatform::Videos::Skipped;
  }

  // A local date and time as Unix seconds.
  static std::int64_t at(int year, int month, int day, int hour = 12, int minute = 0,
                         int second = 0) {
    eng::clock::LocalTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    return eng::clock::from_local(local);
  }
  // Takes the reward panel's reward once it is up; false when there is none.
  bool takeAward() {
    h.run_for(0.35f);
    return h.find(kAward) && h.tap(std::string(kAward) + "/panel/btnGet2");
  }
  // A ladder of n cards with ids 1..n: odd ids free, even ids needing `videos` videos; card
  // k gives k hints.
  static void useLadder(int n, int videos = 2) {
    G1_Tavoro_AlbumMgr::crazyConfig.clear();
    for (int id = 1; id <= n; ++id) {
      videoGiftAward card;
      card.id = id;
      card.type = id % 2 == 1 ? 1 : 2;
      card.hint = id;
      card.videoCount = card.type == 1 ? 0 : videos;
      G1_Tavoro_AlbumMgr::crazyConfig.push_back(card);
    }
  }

  std::int64_t now = at(2024, 5, 15);  // a Wednesday
};

}  // namespace offer_test
