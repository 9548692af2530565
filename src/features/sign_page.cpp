/*
 * Shows the sign-in board and hands out one step of a reward table per signed day. The number of
 * days already signed is the single index behind it all: it marks the ticked cells, the cell of
 * today and the table entry to pay. Both buttons end in sign(), with multiplier 1 for the plain
 * button and 2 after a video; it records the day and the owed reward together, opens the reward
 * panel and closes the board.
 */
#include "src/features/sign_page.h"

#include "engine/core/log.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

// As a count this is also the zero-based index of the next step: with two days signed, step 2 is
// the third day.
std::int32_t signedDays() { return static_cast<std::int32_t>(Global::getSignData(false).size()); }

}  // namespace

std::map<std::int32_t, GiftAwardItem> G1_Tavoro_SignPage::makeAwardConfig() {
  return {
      {0, GiftAwardItem{.coin = 50}},
      {1, GiftAwardItem{.hint = 1}},
      {2, GiftAwardItem{.coin = 70}},
      {3, GiftAwardItem{.upset = 1}},
      {4, GiftAwardItem{.coin = 100}},
      {5, GiftAwardItem{.frozen = 1}},
      {6, GiftAwardItem{.coin = 200, .hint = 1, .bomb = 1}},
  };
}

void G1_Tavoro_SignPage::start() {
  G1_Tavoro_DiaBase::start();
  awardConfig = makeAwardConfig();
  updatePanel();
  sdk().CustomEventDot("Pop_Dailyboard");
  if (!hasSpotAd()) return;
  eng::Ref<G1_Tavoro_SignPage> self = this;
  CorvaneSDKTimer::Once(
      kSpotAdDelay,
      [self] {
        if (self) sdk().showSpotAd(self->node()->find("panel"));
      },
      node());
}

void G1_Tavoro_SignPage::on_destroy() {
  // Replaces the base's destruction step: the board has no close action of its own.
  if (hasSpotAd()) sdk().closeSpotAd();
}

bool G1_Tavoro_SignPage::hasSpotAd() { return channel_rules::showsNativeSpots(); }

void G1_Tavoro_SignPage::updatePanel() {
  if (!dayWrap) return;
  std::int32_t taken = signedDays();
  bool open = Global::checkCanSignToday();
  for (std::size_t i = 0; i < dayWrap->child_count(); ++i) {
    eng::Node* cell = dayWrap->child(i);
    auto day = static_cast<std::int32_t>(i);
    // With taken = 2 on an open day, cells 0 and 1 are ticked and cell 2 is highlighted. Once
    // today is signed, no cell is highlighted.
    setShown(cell->find("signed"), day < taken);
    setShown(cell->find("bg"), open && day == taken);
  }
  if (open) return;
  setShown(btnGet.get(), false);
  setShown(btnVideo.get(), false);
}

void G1_Tavoro_SignPage::btnCall(const std::string& type) {
  if (type == "sign") {
    sign(1);
  } else if (type == "video") {
    eng::Ref<G1_Tavoro_SignPage> self = this;
    MO_Tool::lookVideo([self] {
      if (self) self->sign(2);
    });
  } else {
    eng::log::error("signPage: unknown button ", type);
  }
}

void G1_Tavoro_SignPage::sign(std::int32_t mult) {
  // A video that ends after today was signed (the board stayed open behind it) gives nothing.
  if (!Global::checkCanSignToday()) return;
  // The reward is looked up before getSignData(true) records the day. Afterwards the count would
  // be one higher and would pick the next step's reward.
  std::optional<GiftAwardItem> award = awardOf(signedDays(), mult);
  // A step without an entry ends here, so no day is used up without a reward.
  if (!award) return;
  std::int32_t pending = 0;
  {
    auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
    Global::getSignData(true);
    pending = PendingAwards::add(*award, "sign");
  }
  openAward(*award, mult > 1, pending);
  updatePanel();
}

std::optional<GiftAwardItem> G1_Tavoro_SignPage::awardOf(std::int32_t index,
                                                         std::int32_t mult) const {
  auto entry = awardConfig.find(index);
  if (entry == awardConfig.end()) {
    eng::log::error("signPage: no reward for step ", index);
    return std::nullopt;
  }
  // Works on a copy, so the table keeps its single amounts. The last step with mult 2 gives 400
  // coins, 2 hints and 2 bombs; the frozen item of step 5 stays at 1.
  GiftAwardItem award = entry->second;
  award.coin *= mult;
  award.bomb *= mult;
  award.upset *= mult;
  award.hint *= mult;
  eng::log::info("签到奖励: coin ", award.coin, ", hint ", award.hint, ", upset ", award.upset,
                 ", bomb ", award.bomb, ", frozen ", award.frozen);
  return award;
}

void G1_Tavoro_SignPage::openAward(const GiftAwardItem& award, bool doubled,
                                   std::int32_t pendingId) {
  Global::showUiPrefab("awardGetPanel", true, [award, doubled, pendingId](eng::Node* nd) {
    auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
    if (!panel) {
      eng::log::error("awardGetPanel has no G1_Tavoro_AwardGetPanel");
      return;
    }
    panel->getType = doubled ? "video" : "normal";
    panel->data = award;
    // A reward already doubled by a video must not be offered for doubling again in the panel.
    panel->hasDouble = !doubled;
    panel->pendingId = pendingId;
    panel->initPanel("sign");
  });
  // The board closes without waiting for the panel's callback, which therefore captures values and
  // not this.
  closeDia();
}
