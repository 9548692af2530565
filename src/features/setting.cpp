/*
 * Drives one dialog as either a settings panel or a pause menu, chosen in start() by the scene's
 * name. The switches keep no state in the dialog: a tap writes the store, updateSwitch redraws
 * from it, and events tell the listeners afterwards. The data repair works the same way around one
 * stored moment, from which repairWait derives the cool-down for both the button's text and the
 * tap. In a level, opening sets Global::isPause, and the ways back into the game have to clear it
 * again.
 */
#include "src/features/setting.h"

#include <charconv>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/clock.h"
#include "engine/services/settings.h"
#include "src/resources/stamina.h"
#include "src/resources/stamina_tip_dia.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/assets/scenes_mgr.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_event_value.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/store/stored_text.h"
#include "src/sdk/ui/show_toast_mgr.h"
#include "src/state/global.h"
#include "src/ui/i18n_label.h"
#include "src/ui/i18n_mgr.h"

namespace {

using Global = G1_Tavoro_Global;
using Events = CorvaneSDK_GlobalEventValue;

constexpr std::string_view kVibrateForce = "Key_Vibrate_Force";
constexpr std::int32_t kVibDefault = 1;
constexpr std::size_t kAlbumBtn = 2;
constexpr float kRepairTick = 1;  // the cool-down text counts down by the second

CorvaneSDK_EventCenter& events() { return CorvaneSDK_EventCenter::GetInstance(); }

// Shows the on-look (first) or the off-look (second) of a switch.
void showSwitch(const std::vector<eng::Ref<eng::Node>>& looks, bool on) {
  // Index 0 is active when the switch is on, and the other entries when it is off. An empty list
  // or an unset entry is skipped.
  for (std::size_t i = 0; i < looks.size(); ++i)
    if (looks[i]) looks[i]->set_active((i == 0) == on);
}

void setPanelHeight(const eng::Ref<eng::Node>& panel, float height) {
  if (panel) panel->set_size({panel->size().x, height});
}

// A stored level out of range reads as the default.
std::int32_t vibLevel() {
  // The range check keeps the result usable as an index into vibSf and as the start of the next
  // step in switchClick. A stored 7 reads as 1.
  std::int32_t level = storage().GetInt(kVibrateForce, kVibDefault, false);
  return level >= 0 && level < G1_Tavoro_Setting::kVibLevels ? level : kVibDefault;
}

bool albumAvailable() {
  return storage().GetInt("album_first_get") == 1 && Global::showAlbumSystem;
}

// Lives module on and no unlimited period running.
bool livesLimited() {
  if (!Global::module_lifes) return false;
  // GetData runs before the flag is read; keep this order, so that the answer does not rest on an
  // earlier call.
  G1_Tavoro_Stamina::GetData();
  return !G1_Tavoro_Stamina::isUnlimited;
}

}  // namespace

void G1_Tavoro_Setting::start() {
  G1_Tavoro_DiaBase::start();
  sdk().CustomEventDot("show_pause_page");
  updateSwitch();
  updateRepair();
  // A scene counts as the home screen when its name contains "Home" anywhere, with that capital; a
  // scene with another name gets the pause menu.
  if (eng::world().scene_name().find("Home") == std::string::npos) {
    setupInLevel();
  } else {
    setupAtHome();
  }
  eng::Ref<G1_Tavoro_Setting> self = this;
  CorvaneSDKTimer::Forever(
      [self] {
        if (self) self->updateRepair();
      },
      kRepairTick, kRepairTick, 0, node());
  CorvaneSDKTimer::Once(
      kPauseSpotDelay,
      [self] {
        if (self) MO_Tool::showSpotByPause(Global::addLevel(0), self->node()->find("panel"));
      },
      node());
}

void G1_Tavoro_Setting::setupInLevel() {
  // Without an album the third button is hidden and the panel takes the height for the shorter
  // list. The size check allows templates with fewer buttons.
  if (!albumAvailable()) {
    setPanelHeight(panel, kPanelHeightNoAlbum);
    if (btns.size() > kAlbumBtn && btns[kAlbumBtn]) btns[kAlbumBtn]->set_active(false);
  }
  Global::isPause = true;
  events().EventTrigger<bool>("auto_hide_partic", false);
  // Undoes the pause set above for a close that does not go through close(). It captures nothing,
  // so it does not depend on the dialog still being there.
  closeMaskCall = [] { Global::isPause = false; };
}

void G1_Tavoro_Setting::setupAtHome() {
  setPanelHeight(panel, kPanelHeightHome);
  if (panel)
    if (eng::Node* title = panel->find_descendant("title"))
      if (auto* label = title->get_component<G1_Tavoro_i18nLabel>()) label->I18n_string("setting");
  for (auto& btn : btns)
    if (btn) btn->set_active(false);
}

void G1_Tavoro_Setting::on_destroy() {
  // Sent from both faces, although only setupInLevel sends the matching false.
  events().EventTrigger<bool>("auto_hide_partic", true);
  if (channel_rules::showsNativeSpots()) sdk().closeSpotAd();
}

// --- switches ---

void G1_Tavoro_Setting::updateSwitch() {
  showSwitch(musicSwitch, storage().GetBool(CorvaneSDK_GlobalValue::MusicSwitch, true, false));
  showSwitch(effectSwitch, storage().GetBool(CorvaneSDK_GlobalValue::SoundSwitch, true, false));
  std::size_t level = static_cast<std::size_t>(vibLevel());
  // With fewer pictures than levels, the old picture stays instead of reading past the end of
  // vibSf.
  if (vibImg && level < vibSf.size()) vibImg->sprite = vibSf[level];
}

void G1_Tavoro_Setting::switchClick(const std::string& index) {
  std::int32_t value = -1;
  auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), value);
  // The whole text must be a number: "2" passes, while "2x" stops before the end and an empty text
  // gives an error. Both are refused here, before any sound or change.
  if (error != std::errc{} || end != index.data() + index.size()) {
    eng::log::error("setting: unknown button ", index);
    return;
  }
  switchClick(value);
}

void G1_Tavoro_Setting::switchClick(std::int32_t index) {
  MO_Tool::playEffect("btn");
  if (index == 2) {
    // The level wraps around: 1 gives 2, and 3 gives (3 + 1) % 4 = 0, which is off.
    std::int32_t level = (vibLevel() + 1) % kVibLevels;
    storage().SetInt(kVibrateForce, level, false);
    // The on/off switch is derived from the level in the same tap, so the two stored values agree:
    // false for level 0, true for 1 to 3.
    storage().SetBool(CorvaneSDK_GlobalValue::VibrateSwitch, level > 0, false);
    updateSwitch();
    // The events follow the writes, so a listener that reads the store finds the new value.
    events().EventTrigger(Events::vibrateTogChange);
    MO_Tool::vibrateAuto();
    return;
  }
  if (index != 0 && index != 1) {
    eng::log::error("setting: unknown button ", index);
    return;
  }
  std::string_view key =
      index == 0 ? CorvaneSDK_GlobalValue::MusicSwitch : CorvaneSDK_GlobalValue::SoundSwitch;
  // A switch that was never stored reads as on, so its first tap turns it off. The default must
  // match the one in updateSwitch.
  storage().SetBool(key, !storage().GetBool(key, true, false), false);
  updateSwitch();
  if (index == 0) events().EventTrigger(Events::musTogChange);
  events().EventTrigger(Events::soundTogChange);
  events().EventTrigger(Events::vibrateTogChange);
}

// --- pause-menu buttons ---

void G1_Tavoro_Setting::close() {
  Global::isPause = false;
  closeDia();
}

void G1_Tavoro_Setting::continueGame() { close(); }

void G1_Tavoro_Setting::restartGame() {
  // The restart runs while the level is still paused; close() then lets the clock go on. Without a
  // restartFun the button just closes the dialog.
  if (restartFun) restartFun();
  close();
  MO_Tool::playEffect("btn");
}

void G1_Tavoro_Setting::albumClick() {
  MO_Tool::playEffect("btn");
  Global::showUiPrefab("albumPage");
}

void G1_Tavoro_Setting::showPropListDia() {
  eng::Ref<G1_Tavoro_Setting> self = this;
  Global::showUiPrefab("propListShow", true, [self](eng::Node* list) {
    if (self) self->animaPanel(false, true);
    if (auto* dia = list->get_component<G1_Tavoro_DiaBase>()) dia->closeAct = [] {};
  });
}

void G1_Tavoro_Setting::homeClick() {
  if (livesLimited()) {
    // closeDia() and not close(): isPause keeps its value while the stamina dialog takes over. The
    // scene change below is not reached on this path.
    closeDia();
    Global::showUiPrefab("staminaTipDia", true, [](eng::Node* tip) {
      if (auto* dia = tip->get_component<G1_Tavoro_StaminaTipDia>()) dia->cancelCall = [] {};
    });
    return;
  }
  MO_Tool::playEffect("btn");
  // Not bound to the dialog: the way home is taken even when the dialog is gone by then.
  MO_Tool::delayOnce(kHomeDelay, [] {
    CorvaneSDK_ScenesMgr::GetInstance().LoadSceneAsyn(
        std::string(G1_Tavoro_StaminaTipDia::kHomeScene),
        [](const CorvaneSDK_ScenesMgr::LoadHandle&) {
          eng::log::info("setting: back on the home screen");
          sdk().CustomEventDot("click_quit_setting");
        },
        false);
  });
  sdk().CustomEventDot("click_quit");
}

// --- data repair ---

std::int64_t G1_Tavoro_Setting::lastRepair() {
  std::optional<eng::Settings::Value> stored = eng::Settings::instance().find(kRepairKey);
  // Moment 0 lies so far back that the first repair is allowed at once. The unreadable value at
  // the end falls back to the same 0.
  if (!stored) return 0;
  // Older versions kept the moment as a 32-bit int.
  if (auto* seconds = std::get_if<std::int32_t>(&*stored)) return *seconds;
  std::int64_t seconds = 0;
  if (auto* text = std::get_if<std::string>(&*stored)) {
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    if (error == std::errc() && end == text->data() + text->size()) return seconds;
  }
  stored_text::log_fallback(kRepairKey, "moment", *stored, "0");
  return 0;
}

std::int64_t G1_Tavoro_Setting::repairWait() {
  // Last repair plus 300 minus now: a repair at 1000 seen at 1100 leaves 200 seconds. The
  // saturating steps keep an extreme stored moment from overflowing.
  return saturating::sub64(saturating::add64(lastRepair(), kRepairCoolDown), eng::clock::now());
}

void G1_Tavoro_Setting::repairData() {
  std::int64_t wait = repairWait();
  if (wait <= 0) {
    // Decimal text: a moment past 2038 does not fit the store's ints.
    std::ignore =
        eng::Settings::instance().set_string(kRepairKey, std::to_string(eng::clock::now()));
    sdk().readCloudData({}, true);
  } else {
    // Rounds up to whole minutes, so a running wait never shows as 0: 200 seconds give 259 / 60 =
    // 4, and 1 second gives 1.
    std::int64_t minutes = (wait + 59) / 60;
    CorvaneSDK_ShowToastMgr::GetInstance().ShowToast(
        G1_Tavoro_i18nMgr::getLabel("setting_repair_wait", {std::to_string(minutes)}));
  }
  updateRepair();
}

void G1_Tavoro_Setting::updateRepair() {
  // Both boxes are hidden first and one is shown again below, so the two never show together. The
  // parent is switched because it holds the text together with the rest of its button.
  for (const auto* text : {&btnRepair, &btnRepairTime})
    if (*text && (*text)->node()->parent()) (*text)->node()->parent()->set_active(false);
  std::int64_t wait = repairWait();
  eng::Ref<eng::Text> shown = wait <= 0 ? btnRepair : btnRepairTime;
  if (!shown) return;
  shown->text =
      wait <= 0 ? G1_Tavoro_i18nMgr::getLabel("btn_name_tbsj") : MO_Tool::formatTime(wait);
  if (eng::Node* box = shown->node()->parent()) box->set_active(true);
}
