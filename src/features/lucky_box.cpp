/*
 * Runs two reward dialogs from one class: diaType picks which stored record feeds the labels, and
 * btnCall sends a tap to the matching video. Both paths have the same shape: a finished video
 * changes the stored record and adds a PendingAwards entry inside one transaction, then openAward
 * passes the entry's id to the reward panel and the dialog closes. Progress lives in the records
 * behind Global, not in the dialog, so the update methods just read and redraw.
 */
#include "src/features/lucky_box.h"

#include <utility>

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

}  // namespace

void G1_Tavoro_LuckyBox::start() {
  G1_Tavoro_DiaBase::start();
  sdk().CustomEventDot("show_lucky_page");
  eng::Ref<G1_Tavoro_LuckyBox> self = this;
  CorvaneSDKTimer::Forever(
      [self] {
        if (self) self->updateTimer();
      },
      1, 1, 0, node());
  updateTimer();
  if (hasSpotAd()) {
    CorvaneSDKTimer::Once(
        kSpotAdDelay,
        [self] {
          if (self) sdk().showSpotAd(self->node()->find("panel"));
        },
        node());
  }
  if (diaType == DIATYPE::vault) {
    updateVault();
    CorvaneSDK_StorageMgr::GetInstance().SetInt("gift_dia_show_djbz", 1);
  }
  Global::isPause = true;
}

void G1_Tavoro_LuckyBox::on_destroy() {
  G1_Tavoro_DiaBase::on_destroy();
  if (hasSpotAd()) sdk().closeSpotAd();
  // The level goes on with the player's next tap on a tile.
  Global::isPause = true;
}

bool G1_Tavoro_LuckyBox::hasSpotAd() { return channel_rules::showsNativeSpots(); }

void G1_Tavoro_LuckyBox::updateTimer() {
  if (diaType != DIATYPE::luckbox) return;
  // Reduct 0 without a reset only reads the seconds left, so the ticks of this dialog do not speed
  // up the countdown.
  std::int32_t left = Global::getLuckyBox(0, false);
  if (timeLab) timeLab->text = MO_Tool::formatTime(left);
  setShown(btnTime, left > 0);
  setShown(btnFree, left < 0);
}

void G1_Tavoro_LuckyBox::updateVault() {
  GiftVaultRecord record = Global::GetGiftVault(0, false);
  if (videoTimes)
    videoTimes->text = "(" + std::to_string(record.videoCount) + "/" +
                       std::to_string(GiftVaultRecord::kVideos) + ")";
  bool taken = !record.getTime.empty();
  setShown(btnFree, !taken);
  setShown(btnTime, taken);
}

void G1_Tavoro_LuckyBox::btnCall(const std::string& type) {
  if (type == "free") {
    sdk().CustomEventDot("click_lucky_free");
    FreeClick();
  } else if (type == "vaultClick") {
    vaultClick();
  } else {
    eng::log::error("luckyBox: unknown button ", type);
  }
  MO_Tool::playEffect("btn");
}

void G1_Tavoro_LuckyBox::FreeClick() {
  // The video ends later, when the dialog may be gone. The callback needs the dialog to open the
  // panel and to close, so it holds a Ref and tests it first.
  eng::Ref<G1_Tavoro_LuckyBox> self = this;
  MO_Tool::lookVideo([self] {
    if (!self) return;
    GiftAwardItem gift{.hint = 1, .bomb = 1, .upset = 1};
    std::int32_t pending = 0;
    {
      // The block ends the transaction before the panel opens, so the new countdown and the owed
      // gift are already recorded by then.
      auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
      Global::getLuckyBox(0, true);
      pending = PendingAwards::add(gift, "luckbox");
    }
    self->openAward(gift, true, "luckbox", pending);
    self->closeDia();
  });
}

void G1_Tavoro_LuckyBox::vaultClick() {
  // A non-empty getTime means the gift is taken, so a further tap starts no video.
  if (!Global::GetGiftVault(0, false).getTime.empty()) return;
  eng::Ref<G1_Tavoro_LuckyBox> self = this;
  MO_Tool::lookVideo([self] {
    if (!self) return;
    GiftAwardItem gift{.hint = kVaultProps, .bomb = kVaultProps, .upset = kVaultProps};
    std::int32_t pending = 0;
    {
      // The video counted, the day's pack taken and owed: one step.
      auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
      // The call with 1 counts this video and returns the new record. From 1 stored video it gives
      // 2, below 3, so pending stays 0; from 2 it gives 3, and the gift is marked taken and owed.
      if (Global::GetGiftVault(1, false).videoCount >= GiftVaultRecord::kVideos) {
        Global::GetGiftVault(0, true);
        pending = PendingAwards::add(gift, "vault_gift_get");
      }
    }
    // Here 0 means that no gift was reached: the dialog stays open and only its count moves on,
    // for example to "(2/3)".
    if (pending == 0) {
      self->updateVault();
      return;
    }
    self->openAward(gift, false, "vault_gift_get", pending);
    self->closeDia();
  });
}

void G1_Tavoro_LuckyBox::openAward(const GiftAwardItem& gift, bool hasDouble,
                                   const std::string& page, std::int32_t pendingId) {
  // The callback captures copies, awardCloseCall included, and not this, because both callers
  // close the dialog right after this call.
  Global::showUiPrefab("awardGetPanel", true,
                       [gift, hasDouble, page, pendingId, closed = awardCloseCall](eng::Node* nd) {
                         auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
                         if (!panel) {
                           eng::log::error("awardGetPanel has no G1_Tavoro_AwardGetPanel");
                           return;
                         }
                         panel->getType = "video";
                         panel->data = gift;
                         panel->hasDouble = hasDouble;
                         panel->closeCall = closed;
                         panel->pendingId = pendingId;
                         panel->initPanel(page);
                       });
}
