/*
 * Runs the stamina dialog from two sources: the stamina itself, read again every second, and the
 * list of invited friends, asked for once when the dialog starts. The answer sets addLifesNum, and
 * updateBtn compares that with the rewarded count in storage to choose the button and the pulsing
 * slots. getAward stores the new count first and leaves the units to the closing of its notice.
 * Callbacks that touch the dialog hold a Ref and test it, since the dialog may have gone before
 * they run.
 */
#include "src/resources/stamina_add.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/motion/tweens.h"
#include "src/resources/stamina.h"
#include "src/resources/stamina_labels.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"
#include "src/ui/clear_ad_award.h"

namespace {

constexpr float kRefreshSeconds = 1;
constexpr float kStarStep = 0.1f;  // between one star's entrance and the next
constexpr float kStarScaleIn = 0.2f;
constexpr float kPulseStep = 0.1f;
constexpr float kPulsePause = 1;
constexpr const char* kUnitsPanel = "stamina/awardGetPanel_staminaadd";
constexpr const char* kMaxPanel = "stamina/awardGetPanel_staminamaxadd";

// Read from storage on each call, so a reward booked through another panel counts at once.
std::int32_t rewardedInvites() { return storage().GetInt(G1_Tavoro_Stamina::kInviteNumKey); }

// Fills an award notice: its texts in order, its label with the key and one parameter.
void fillAward(eng::Node& panel, const std::vector<std::string>& texts, const char* key,
               std::int32_t param) {
  auto* award = panel.get_component<G1_Tavoro_ClearAdAward>();
  if (!award) return;
  // Stops at the shorter list: extra texts are dropped and extra labels keep what the template
  // gave them.
  for (std::size_t i = 0; i < texts.size() && i < award->texts.size(); ++i)
    if (award->texts[i]) award->texts[i]->text = texts[i];
  if (award->i18nLab) award->i18nLab->init(key, {std::to_string(param)});
}

// The units of newly rewarded invites, and their notice.
void giveInviteUnits(std::int32_t add) {
  // Added before the notice is asked for, so the units do not depend on the panel appearing.
  G1_Tavoro_Stamina::Add(add);
  G1_Tavoro_Global::showUiPrefab(kUnitsPanel, true, [add](eng::Node* panel) {
    fillAward(*panel, {"+" + std::to_string(add)}, "stamina_tlz", add);
  });
}

}  // namespace

void G1_Tavoro_StaminaAdd::start() {
  G1_Tavoro_DiaBase::start();
  eng::Ref<G1_Tavoro_StaminaAdd> self = this;
  updateUI();
  CorvaneSDKTimer::Forever(
      [self] {
        if (self) self->updateUI();
      },
      kRefreshSeconds, kRefreshSeconds, 0, node());
  // addLifesNum is still 0 here, so the invite button shows until the invite data arrives.
  updateBtn();
  CorvaneSDKManager::GetInstance().queryInviteData(
      [self](bool ok, const CorvaneSDKBase::inviteDataListRespon& respon) {
        if (self) self->onInviteData(ok, respon);
      });
}

void G1_Tavoro_StaminaAdd::onInviteData(bool ok,
                                        const CorvaneSDKBase::inviteDataListRespon& respon) {
  // A failed query leaves addLifesNum and the buttons as they were.
  if (!ok) return;
  auto count = static_cast<std::int32_t>(
      std::ranges::count_if(respon.data, [](const CorvaneSDKBase::inviteDataList& entry) {
        return entry.location == kInviteLocation;
      }));
  // Capped by the slots in the template, while addLifesNum is capped by kMaxInvites: seven
  // matching entries with five stars show five stars and count as five.
  showStars(std::min(count, static_cast<std::int32_t>(stars.size())));
  addLifesNum = std::min(kMaxInvites, count);
  updateBtn();
}

void G1_Tavoro_StaminaAdd::showStars(std::int32_t count) {
  for (std::int32_t j = 0; j < count; ++j) {
    eng::Node* star = stars[j].get();
    if (!star) continue;
    // Scaled to 0 before it is activated, or the star would flash at full size while it waits for
    // its delay.
    star->set_local_scale(0);
    star->set_active(true);
    // A filled slot shows its heart instead of the "+" of an empty one.
    if (eng::Node* plus = star->parent() ? star->parent()->find("plus") : nullptr)
      plus->set_active(false);
    // Entrances overlap: the third star (j = 2) starts at 0.2 s and ends at 0.4 s, while the
    // fourth starts at 0.3 s.
    eng::tween::scale(star, 1, kStarScaleIn).delay(static_cast<float>(j) * kStarStep);
  }
}

void G1_Tavoro_StaminaAdd::updateUI() {
  // Comes before the check because it reads the stamina now; the check then uses the values held
  // in G1_Tavoro_Stamina.
  stamina_labels::show(valLab.get(), timeLab.get(), unlimitNd.get());
  if (G1_Tavoro_Stamina::curNum >= G1_Tavoro_Stamina::maxlimit || G1_Tavoro_Stamina::isUnlimited)
    closeDia();
}

bool G1_Tavoro_StaminaAdd::checkCanGet(std::int32_t inviteNum) {
  // inviteNum only rules out zero; the comparisons use addLifesNum. With three friends counted and
  // both stored numbers at 2, the result is true; once getAward has stored 3, it is false.
  if (inviteNum == 0 || rewardedInvites() == addLifesNum) return false;
  return storage().GetInt(G1_Tavoro_Stamina::kInviteAwardKey) < addLifesNum;
}

void G1_Tavoro_StaminaAdd::updateBtn() {
  // Exactly one of the three buttons is active: the award while one is due, else finish at five
  // friends, else invite.
  bool can = checkCanGet(addLifesNum);
  if (btnGetAward) btnGetAward->set_active(can);
  if (btnFinish) btnFinish->set_active(!can && addLifesNum >= kMaxInvites);
  if (btnInvite) btnInvite->set_active(!can && addLifesNum < kMaxInvites);
  std::int32_t rewarded = rewardedInvites();
  for (std::size_t i = 0; i < stars.size(); ++i) {
    eng::Node* star = stars[i].get();
    eng::Node* slot = star ? star->parent() : nullptr;
    if (!slot || !star->active_self()) continue;
    // updateBtn runs repeatedly, so the old loop must end first, or two loops would scale the same
    // slot.
    stopPulse(*slot);
    // With two friends rewarded and four stars showing, slots 0 and 1 rest while 2 and 3 pulse.
    if (static_cast<std::int32_t>(i) >= rewarded) pulse(*slot);
  }
}

// Two beats of 0.2 s and a pause of 1 s make a cycle of 1.4 s, repeated without end. The slot is
// the target so that stopPulse can find the sequence.
void G1_Tavoro_StaminaAdd::pulse(eng::Node& slot) {
  eng::tween::sequence()
      .append(eng::tween::scale(&slot, 1.1f, kPulseStep))
      .append(eng::tween::scale(&slot, 1, kPulseStep))
      .append(eng::tween::scale(&slot, 1.1f, kPulseStep))
      .append(eng::tween::scale(&slot, 1, kPulseStep))
      .append_interval(kPulsePause)
      .loops(-1)
      .target(&slot);
}

void G1_Tavoro_StaminaAdd::stopPulse(eng::Node& slot) {
  eng::tween::kill_target(&slot);
  // A killed tween leaves the slot at whatever scale it had reached, up to 1.1.
  slot.set_local_scale(1);
}

void G1_Tavoro_StaminaAdd::hideInvite() {
  if (inviteNd) inviteNd->set_active(false);
  if (panelRect) panelRect->set_size({panelRect->size().x, kPanelHeightWithoutInvite});
}

void G1_Tavoro_StaminaAdd::getAward() {
  if (rewardedInvites() >= addLifesNum) return;
  // Copied now, so the panel rewards the count of this tap even if addLifesNum changes before it
  // opens.
  std::int32_t invited = addLifesNum;
  eng::Ref<G1_Tavoro_StaminaAdd> self = this;
  G1_Tavoro_Global::showUiPrefab(kMaxPanel, true, [self, invited](eng::Node* panel) {
    // Read again: a second tap may have opened another panel that already rewarded them.
    std::int32_t rewarded = rewardedInvites();
    std::int32_t add = invited - rewarded;
    auto* award = panel->get_component<G1_Tavoro_ClearAdAward>();
    // Leaves before anything is stored, so a panel without its award component does not use up the
    // invites.
    if (add <= 0 || !award) {
      panel->destroy();
      return;
    }
    // The maximum as of the last read: a read here could store the record.
    std::int32_t oldMax = G1_Tavoro_Stamina::maxlimit;
    // Both counts move together, because checkCanGet reads both. With four invited and two
    // rewarded, add is 2 and both become 4.
    storage().SetInt(G1_Tavoro_Stamina::kInviteNumKey, invited);
    storage().SetInt(G1_Tavoro_Stamina::kInviteAwardKey, invited);
    fillAward(*panel, {std::to_string(oldMax), std::to_string(oldMax + add)}, "stamina_tlsxadd",
              add);
    // The units wait for this notice to close; the lambda needs only add, so they do not depend on
    // the dialog still being there.
    award->closeCall = [add] { giveInviteUnits(add); };
    if (self) self->updateBtn();
  });
}

void G1_Tavoro_StaminaAdd::btnCall(const std::string& type) {
  if (type == "recover") {
    // Captures nothing of the dialog, so the unit is added even if the dialog has closed during
    // the video.
    MO_Tool::lookVideo([] {
      G1_Tavoro_Stamina::Add(1);
      G1_Tavoro_Global::showUiPrefab(kUnitsPanel);
    });
  } else if (type == "invite") {
    CorvaneSDKManager::GetInstance().shareTo("invite", kInviteLocation, true, {});
  } else if (type == "close") {
    // Runs only for the player's close button; updateUI closes the dialog without it.
    if (cancelCall) cancelCall();
    closeDia();
  } else if (type == "getAward") {
    getAward();
  } else if (type == "testadd") {
    addLifesNum = std::min(addLifesNum + 1, kMaxInvites);
    updateBtn();
  } else {
    eng::log::warn("staminaAddDia: unknown button ", type);
  }
}
