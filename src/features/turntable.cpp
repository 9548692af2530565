/*
 * Runs a wheel of weighted prizes from its opening motion to the handing over of a prize. A button
 * either spins at once (the free one) or spins from the callback of a video or share, and both
 * ways meet in startTurn. There the prize is drawn and booked as owed before the wheel moves, so
 * the turn only displays a result that is already fixed; when it ends, openAward passes the prize
 * and its pending entry to the reward panel. turning_ and closing_ keep a spin from starting
 * during another spin or during the closing motion.
 */
#include "src/features/turntable.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/motion/tweens.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

constexpr float kOpenTurn = -45;  // the wheel turns in from here
// Added to whatever rotation the wheel has reached, as the closing tween is relative.
constexpr float kCloseTurn = -60;
constexpr float kClosePop = 0.1f;
constexpr float kCloseSeconds = 0.2f;

// Null for a missing group, so callers test one pointer instead of both the group and its node.
eng::Node* nodeOf(const eng::Ref<eng::AlphaGroup>& group) {
  return group ? group->node() : nullptr;
}

void setAlpha(const eng::Ref<eng::AlphaGroup>& group, float alpha) {
  if (group) group->alpha = alpha;
}

}  // namespace

// Weights are relative and need not add up to 100. They total 170 here, so 30 coins come up in 40
// of 170 draws (about 24%) and 100 coins in 10 of 170 (about 6%). Each angle must match the
// wheel's picture, or the pointer would stop at a prize other than the one paid.
std::vector<G1_Tavoro_Turntable::TurnItem> G1_Tavoro_Turntable::makeTurnConfig() {
  return {
      {23, GiftAwardItem{.coin = 30}, 40},   {68, GiftAwardItem{.upset = 1}, 20},
      {113, GiftAwardItem{.coin = 50}, 30},  {158, GiftAwardItem{.bomb = 1}, 20},
      {203, GiftAwardItem{.coin = 70}, 20},  {248, GiftAwardItem{.frozen = 1}, 10},
      {293, GiftAwardItem{.coin = 100}, 10}, {338, GiftAwardItem{.hint = 1}, 20},
  };
}

// With the wheel's own weights, r = 0.5 gives the point 85; the running sums are 40, 60 and 90, so
// the third slot (index 2) wins. A slot of weight 0 does not raise the sum and is passed over.
std::size_t G1_Tavoro_Turntable::drawSlot(const std::vector<TurnItem>& slots, double r) {
  std::int64_t total = 0;
  for (const TurnItem& slot : slots) total += slot.weight;
  double point = r * static_cast<double>(total);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    sum += slots[i].weight;
    if (point < static_cast<double>(sum)) return i;
  }
  // Also reached when the list is empty or its weights total 0; the caller must make sure that
  // there is a slot 0 to index.
  return 0;
}

// Starting at 0 with angle 68 the target is 0 - 5760 + 68 = -5692. From there the next spin to
// angle 113 has fmod = -292, so whole is -5400 and the target -11047, which is again 113 modulo
// 360. Dropping the remainder keeps the previous slot's angle out of the next result.
std::int32_t G1_Tavoro_Turntable::turnTarget(float from, std::int32_t angle) {
  double whole = from - std::fmod(double{from}, 360.0);  // a multiple of 360
  return static_cast<std::int32_t>(whole - 360.0 * kTurns + angle);
}

void G1_Tavoro_Turntable::start() {
  turnConfig = makeTurnConfig();
  updateBtn();

  setAlpha(mask, 0);
  if (mask) eng::tween::fade(mask.get(), 1, kOpenSeconds);
  for (const auto* group : {&btns, &title, &turnNd}) setAlpha(*group, 0);
  if (eng::Node* block = nodeOf(turnNd)) block->set_local_scale(0.7f);
  if (table) {
    table->set_rotation(kOpenTurn);
    eng::tween::rotate(table.get(), 0, kOpenSeconds);
  }

  if (!turnNd) return;
  eng::Ref<G1_Tavoro_Turntable> self = this;
  // closePage kills this sequence by its id; left running, its callback would fade the title and
  // buttons in again while the dialog closes.
  eng::tween::sequence()
      .append(eng::tween::fade(turnNd.get(), 1, kOpenSeconds))
      .join(eng::tween::scale(turnNd->node(), 1, kOpenSeconds))
      .append_callback([self] {
        if (!self) return;
        if (self->title) eng::tween::fade(self->title.get(), 1, kOpenSeconds);
        if (self->btns) eng::tween::fade(self->btns.get(), 1, kOpenSeconds);
      })
      .id(instance_id())
      .target(node());
}

void G1_Tavoro_Turntable::updateBtn() {
  // The free and video buttons exclude each other. The choice is made again after each spin, since
  // that spin may have used up the free one.
  bool free = Global::isFreeTurnTable();
  setShown(btnInvite, false);
  setShown(btnFree, free);
  setShown(btnVideo, !free);
}

void G1_Tavoro_Turntable::btncall(const std::string& type) {
  if (type == "free") {
    MO_Tool::playEffect("btn");
    startTurn("normal");
    sdk().CustomEventDot("click_spin_free");
  } else if (type == "video") {
    MO_Tool::playEffect("btn");
    sdk().CustomEventDot("click_spin_ad");
    eng::Ref<G1_Tavoro_Turntable> self = this;
    MO_Tool::lookVideo([self] {
      if (self) self->paidTurn("video");
    });
  } else if (type == "share") {
    sdk().CustomEventDot("click_spin_invite");
    eng::Ref<G1_Tavoro_Turntable> self = this;
    sdk().shareTo("normal", "spin", false, [self] {
      if (self) self->paidTurn("share");
    });
  } else if (type == "close") {
    MO_Tool::playEffect("btn");
    closePage();
  } else {
    eng::log::error("turnTable: unknown button ", type);
  }
}

void G1_Tavoro_Turntable::paidTurn(const std::string& getType) {
  // Checked here as well as in startTurn, so that an ignored spin does not raise spinVideoTimes
  // either.
  if (turning_) {
    // A video that ends while the wheel turns (it was asked for before) spins nothing.
    eng::log::warn("turnTable: a ", getType, " spin came while the wheel turns; ignored");
    return;
  }
  startTurn(getType);
  Global::spinVideoTimes += 1;
}

void G1_Tavoro_Turntable::startTurn(const std::string& getType) {
  if (turning_ || closing_ || !table) return;
  // drawSlot answers 0 for an empty list, which would index past its end below.
  if (turnConfig.empty()) turnConfig = makeTurnConfig();
  turning_ = true;
  if (eng::Node* row = nodeOf(btns)) row->set_active(false);

  const TurnItem& slot = turnConfig[drawSlot(turnConfig, eng::random::value())];
  // The prize is owed from the moment it is drawn: the free spin of the day is used in the
  // same step, and a start after the game stopped while the wheel turned books it.
  std::int32_t pending = 0;
  {
    auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
    // Only the free spin passes "normal"; "video" and "share" leave the stored day alone.
    if (getType == "normal")
      CorvaneSDK_StorageMgr::GetInstance().SetString(Global::localKey::TURNTABLE_FREE_DAY,
                                                     MO_Tool::getTodayDate(), false);
    pending = PendingAwards::add(slot.award, "spin");
  }
  MO_Tool::playEffect("zhuanpan");
  // The opening turn may still run; the spin takes over the wheel.
  eng::tween::kill_target(table.get());
  // Read after the kill, so the spin starts from where the wheel stands. Caught at -45, whole is 0
  // and the target is the same as from 0.
  float target = static_cast<float>(turnTarget(table->rotation(), slot.angle));
  GiftAwardItem prize = slot.award;
  eng::Ref<G1_Tavoro_Turntable> self = this;
  eng::tween::rotate(table.get(), target, kTurnSeconds)
      .ease(eng::Ease::InOutSine)
      .on_complete([self, prize, getType, pending] {
        // With the dialog gone no panel opens, and the pending entry stays as it was booked.
        if (!self) return;
        self->turning_ = false;
        if (eng::Node* row = nodeOf(self->btns)) row->set_active(true);
        self->updateBtn();
        self->openAward(prize, getType, pending);
      });
}

void G1_Tavoro_Turntable::openAward(const GiftAwardItem& prize, const std::string& getType,
                                    std::int32_t pendingId) {
  Global::showUiPrefab("awardGetPanel", true, [prize, getType, pendingId](eng::Node* nd) {
    auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
    if (!panel) {
      eng::log::error("awardGetPanel has no G1_Tavoro_AwardGetPanel");
      return;
    }
    // The panel gets its data and the pending entry first; initPanel comes last, once they are
    // set.
    panel->getType = getType;
    panel->data = prize;
    panel->pendingId = pendingId;
    panel->initPanel("spin");
  });
}

void G1_Tavoro_Turntable::closePage() {
  // A second call would start the closing motion again over the first. The flag is not cleared, as
  // the dialog is destroyed at the end.
  if (closing_) return;
  closing_ = true;
  eng::tween::kill(instance_id());
  if (mask) eng::tween::fade(mask.get(), 0, kOpenSeconds);
  if (title) eng::tween::fade(title.get(), 0, kClosePop);
  if (btns) eng::tween::fade(btns.get(), 0, kClosePop);
  sdk().CustomEventDot("close_spin");

  eng::Ref<eng::Node> dialog = node();
  eng::Node* block = nodeOf(turnNd);
  if (!block) {
    node()->destroy();
    return;
  }
  eng::Ref<eng::Node> wheel = table;
  // The pop of 0.1 s and the fade of 0.2 s add up to the 0.3 s of the mask's fade, so the mask is
  // gone when the dialog is destroyed. Change these times together.
  eng::tween::sequence()
      .append(eng::tween::scale(block, 1.1f, kClosePop))
      .append_callback([wheel] {
        if (wheel) eng::tween::rotate(wheel.get(), kCloseTurn, kCloseSeconds).relative();
      })
      .append(eng::tween::fade(turnNd.get(), 0, kCloseSeconds))
      .join(eng::tween::scale(block, 0.4f, kCloseSeconds))
      .append_callback([dialog] {
        if (dialog) dialog->destroy();
      })
      .target(node());
}
