#include "src/screens/gameover.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tweens.h"
#include "engine/services/settings.h"
#include "src/features/album_mgr.h"
#include "src/features/gift_box.h"
#include "src/features/gift_box_data.h"
#include "src/features/gift_offers.h"
#include "src/play/archive_data.h"
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

constexpr std::int32_t kFirstCloudSave = 20;

std::string progressText(std::int32_t stars, std::int32_t goal) {
  return std::to_string(stars) + "/" + std::to_string(goal);
}

float fillOf(std::int32_t stars, std::int32_t goal) {
  return std::clamp(static_cast<float>(stars) / static_cast<float>(goal), 0.0f, 1.0f);
}

// A copy of the store after a won level, for a store found damaged later; written off the
// frame.
void backupAfterWin() { eng::Settings::instance().backup_later(); }

// The opened box is paid for: its stars are spent and the gift cycle moves on.
void spendOpenedBox() {
  GiftBoxData box = gift_box::getGiftBoxData(0);
  box.spendBox(G1_Tavoro_AlbumMgr::giftAwardConfig.size());
  gift_box::saveGiftBoxData(box);
}

bool placesSpotInPanel() { return channel_rules::showsNativeSpots(); }

}  // namespace

bool G1_Tavoro_Gameover::cloudSaveAfter(std::int32_t w) {
  return w == kFirstCloudSave || (w > kFirstCloudSave && w % 3 == 0);
}

// Replaces the base's close action: a result page has no opener waiting for it.
void G1_Tavoro_Gameover::on_destroy() {
  if (placesSpotInPanel()) CorvaneSDKManager::GetInstance().closeSpotAd();
}

void G1_Tavoro_Gameover::initPanel() {
  eng::Ref<eng::Node> panel = node()->find("panel");
  MO_Tool::delayOnce(
      kSpotDelay, [panel] { MO_Tool::showSpotByEnd(Global::addLevel(0) - 1, panel.get()); },
      node());
  if (isWin) {
    bookWin();
  } else {
    bookFail();
  }
  updateOfferBtns();  // after a win, for the level the player has reached
}

std::int32_t G1_Tavoro_Gameover::storeWin(std::int32_t stars) {
  std::int32_t won = 0;
  {
    auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
    won = Global::addLevel(0);
    Global::gameDotFinish(won);
    Global::addLevel(1);
    gift_box::getGiftBoxData(stars);
    G1_Tavoro_AlbumMgr::initAlbum(G1_Tavoro_AlbumMgr::kBoardPictures);
    // The next level must not take up the board of this one.
    ArchiveData::erase();
  }
  backupAfterWin();
  return won;
}

void G1_Tavoro_Gameover::bookWin() {
  std::int32_t won = storeWin(Global::curLevelStar);
  updateStarPro(false);
  MO_Tool::playEffect("win");
  dot("show_success_page");
  if (cloudSaveAfter(won)) {
    eng::log::info("云存档: 第", won, "关过关");
    CorvaneSDKManager::GetInstance().setCloudData(nullptr);
  }
}

void G1_Tavoro_Gameover::bookFail() {
  dot("show_fail_page");
  auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
  Global::gameDotFail(Global::addLevel(0));
  MO_Tool::playEffect("fail");
}

void G1_Tavoro_Gameover::updateStarPro(bool reset) {
  if (starNumLab) starNumLab->text = std::to_string(Global::curLevelStar);
  GiftBoxData box = gift_box::getGiftBoxData(0);
  std::int32_t from = reset ? 0 : std::max(0, box.curStar - Global::curLevelStar);
  showProgress(from, box.goalStar);
  if (box.isFull() && topMask) topMask->set_active(true);

  eng::Ref<eng::Text> label = proLab;
  std::int32_t goal = box.goalStar;
  eng::Sequence seq = eng::tween::sequence();
  seq.append_interval(kProgressDelay).append_callback([label, from, to = box.curStar, goal] {
    MO_Tool::scrollNum(
        label.get(), static_cast<float>(from), static_cast<float>(to), {},
        [label, goal](std::int32_t stars) {
          if (label) label->text = progressText(stars, goal);
        },
        kProgressSeconds);
  });
  if (bar) {
    seq.append(eng::tween::fill(bar.get(), fillOf(box.curStar, goal), kProgressSeconds));
  } else {
    seq.append_interval(kProgressSeconds);
  }
  seq.on_complete([self = eng::Ref<G1_Tavoro_Gameover>(this)] {
    if (self) self->btnCall("giftBox");
  });
  seq.target(node());
}

void G1_Tavoro_Gameover::showProgress(std::int32_t stars, std::int32_t goal) {
  if (bar) bar->fill_amount = fillOf(stars, goal);
  if (proLab) proLab->text = progressText(stars, goal);
}

void G1_Tavoro_Gameover::getGiftBox() {
  if (!gift_box::getGiftBoxData(0).isFull() && !Global::debug) return;
  if (giftBoxOpen_) return;  // a second box for the same stars would pay twice
  Global::debug = false;
  giftBoxOpen_ = true;
  eng::Ref<G1_Tavoro_Gameover> self = this;
  Global::showUiPrefab("giftBox", true, [self](eng::Node* nd) {
    auto* box = nd->get_component<G1_Tavoro_GiftBox>();
    if (!box) {
      eng::log::error("giftBox has no G1_Tavoro_GiftBox: no gift to give");
      nd->destroy();
      if (self) self->giftBoxOpen_ = false;
      return;
    }
    box->data = G1_Tavoro_AlbumMgr::getBoxAwardData();
    box->initPanel();
    if (self) self->onGiftBoxShown();
    // The stars are spent even when the result page has gone meanwhile.
    box->closeCall = [self] {
      spendOpenedBox();
      if (!self) return;
      self->giftBoxOpen_ = false;
      self->updateStarPro(true);
    };
  });
}

void G1_Tavoro_Gameover::updateOfferBtns() {
  if (btn_xslb) btn_xslb->set_active(gift_offers::timePackOffered());
  if (btn_fkjx) btn_fkjx->set_active(gift_offers::crazyGiftOffered());
}

void G1_Tavoro_Gameover::onGiftBoxShown() {
  if (bar) bar->fill_amount = 0;
  if (topMask) topMask->set_active(false);
}

void G1_Tavoro_Gameover::btnCall(const std::string& type) {
  // While stamina is limited, leaving asks first; the tip dialog goes home by itself.
  if (type == "home" && !hasLeft() && !G1_Tavoro_Stamina::isUnlimited && Global::module_lifes) {
    Global::showUiPrefab("staminaTipDia");
    return;
  }
  ResultDialog::btnCall(type);
}

// Home only when stamina is still short; the page stays when the dialog refilled it.
void G1_Tavoro_Gameover::restartCancelled() {
  G1_Tavoro_Stamina::Check(false, {}, [self = eng::Ref<G1_Tavoro_Gameover>(this)] {
    if (self) self->goHome();
  });
}

void G1_Tavoro_Gameover::pageButton(const std::string& type) {
  if (type == "giftBox") {
    getGiftBox();
  } else if (type == "btn_xslb") {
    showGiftDialog("propDiaTimePack");
  } else if (type == "btn_fkjx") {
    showGiftDialog("propDiaCrazy");
  } else {
    ResultDialog::pageButton(type);
  }
}

void G1_Tavoro_Gameover::showGiftDialog(std::string_view name) {
  eng::Ref<G1_Tavoro_Gameover> self = this;
  Global::showUiPrefab(name, true, [self](eng::Node* gift) {
    auto* giftDia = gift->get_component<G1_Tavoro_DiaBase>();
    // Without a close action of the gift dialog this page could never come back: keep it up.
    if (!self || !giftDia) return;
    self->node()->set_active(false);
    giftDia->closeAct = [self] {
      if (!self) return;
      self->node()->set_active(true);
      self->updateOfferBtns();  // the offer may be used up or closed now
    };
  });
}
