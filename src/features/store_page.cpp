/*
 * Shows the store's first offer with a short entrance animation and pays coins for a watched
 * video. The payment does not depend on the page: the video's callbacks capture nothing of it, so
 * coins are still owed and shown if the store is closed meanwhile.
 */
#include "src/features/store_page.h"

#include "engine/core/log.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"
#include "src/features/feature_award.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/timer.h"

namespace {

constexpr float kHeadLift = 50;
constexpr float kSpotDelay = 0.3f;

// The channels that place a native advertisement inside the panel.
bool placesSpotInPanel() { return channel_rules::showsNativeSpots(); }

}  // namespace

void G1_Tavoro_StorePage::start() {
  node()->rect().size_delta = {0, 0};
  animaIn();
  if (!placesSpotInPanel()) return;
  // The panel is looked up once, before the delay; the Ref is tested later because the child may
  // be absent or gone by then.
  eng::Ref<eng::Node> panel = node()->find("panel");
  CorvaneSDKTimer::Once(
      kSpotDelay,
      [panel] {
        if (panel) sdk().showSpotAd(panel.get());
      },
      node());
}

void G1_Tavoro_StorePage::on_destroy() {
  if (placesSpotInPanel()) sdk().closeSpotAd();
}

void G1_Tavoro_StorePage::animaIn() {
  for (std::size_t i = 0; i < storeWrap.size(); ++i) {
    eng::Node* offer = storeWrap[i].get();
    if (!offer) continue;
    // Only the first entry is shown; the others are switched off on each opening.
    if (i > 0) {
      offer->set_active(false);
      continue;
    }
    eng::AlphaGroup* group = offer->get_or_add_component<eng::AlphaGroup>();
    group->alpha = 0;
    eng::tween::fade(group, 1, 0.2f).delay(0.1f);
  }
  if (head) {
    // The two moves are relative and cancel out: up 50 at once, then down 50 in 0.1 seconds, which
    // ends at the layout's position.
    eng::tween::sequence()
        .append(eng::tween::move_local_y(head.get(), kHeadLift, 0).relative())
        .append(eng::tween::move_local_y(head.get(), -kHeadLift, 0.1f).relative())
        .target(head.get());
  }
  if (scrollNd) {
    eng::Node* scroll = scrollNd.get();
    // The offsets must add up to 0 for the list to end where it began: -20 - 10 + 30. Change one
    // and another has to follow.
    eng::tween::sequence()
        .append(eng::tween::move_local_y(scroll, -20, 0).relative())
        .append_interval(0.05f)
        .append(eng::tween::move_local_y(scroll, -10, 0).relative())
        .append(eng::tween::move_local_y(scroll, 30, 0.5f).relative())
        .target(scroll);
  }
}

void G1_Tavoro_StorePage::btnCall(const std::string& type) {
  if (type == "videogetcoin") {
    videoCoin();
  } else if (type == "close") {
    // The sound after this branch uses no member, so it may follow the destroy.
    node()->destroy();
  } else {
    eng::log::error("storePage: unknown button ", type);
  }
  MO_Tool::playEffect("btn");
}

void G1_Tavoro_StorePage::videoCoin() {
  sdk().CustomEventDot("click_gold_ad");
  auto report = [](std::string_view outcome) {
    sdk().CustomEventDot(std::string(kVideoResult) + std::string(outcome));
  };
  MO_Tool::lookVideo(
      [report] {
        GiftAwardItem coins;
        coins.coin = kVideoCoins;
        // PendingAwards::add is evaluated as an argument, so the coins are recorded as owed before
        // the panel is asked to show them.
        feature_award::show(coins, "video", "store", {}, PendingAwards::add(coins, "store"));
        report("_success");
      },
      [report] { report("_fail"); });
}
