/*
 * Fills the home screen from stored values and global switches and turns its button texts into
 * actions. start() calls updateBtnShow() before showGiftDia(), because the latter tests whether
 * the entry nodes are active, and raises backHomeTimes last, so the tests on that count see the
 * earlier visits. A level start sets curGameMode, passes the stamina check and loads the game
 * scene, directly or through the heart's flight. Callbacks that touch the screen later hold a Ref
 * to it and test that first.
 */
#include "src/screens/home.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/clock.h"
#include "src/features/album_mgr.h"
#include "src/features/gift_box.h"
#include "src/features/gift_box_data.h"
#include "src/features/gift_offers.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/compliance.h"
#if TAVORO_DEBUG_PANEL
#include "src/sdk/debug/buried_point_info.h"
#endif
#include "src/sdk/assets/scenes_mgr.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"
#include "src/ui/dia_base.h"

namespace {

using Global = G1_Tavoro_Global;

constexpr std::int32_t kLongLevel = 9999;  // above this the level label is scaled down
constexpr float kLongLevelScale = 0.9f;
constexpr std::int32_t kFreeCoins = 100;

bool shown(const eng::Ref<eng::Node>& entry) { return entry && entry->active_self(); }

}  // namespace

// One row per local hour: base, low, high.
const std::array<G1_Tavoro_Home::ChallNumRow, 24> G1_Tavoro_Home::challNumConfig{{
    {0, 80, 83},         // 0:00
    {5030, 41, 44},      // 1:00
    {7722, 26, 29},      // 2:00
    {9474, 19, 22},      // 3:00
    {10838, 18, 21},     // 4:00
    {12119, 29, 32},     // 5:00
    {14080, 61, 64},     // 6:00
    {17949, 97, 100},    // 7:00
    {23950, 134, 137},   // 8:00
    {32181, 161, 164},   // 9:00
    {42024, 184, 187},   // 10:00
    {53258, 184, 187},   // 11:00
    {64486, 184, 187},   // 12:00
    {75745, 176, 179},   // 13:00
    {86510, 169, 172},   // 14:00
    {96861, 188, 191},   // 15:00
    {108347, 207, 210},  // 16:00
    {120968, 239, 242},  // 17:00
    {135492, 264, 267},  // 18:00
    {151553, 293, 296},  // 19:00
    {169365, 318, 321},  // 20:00
    {188656, 308, 311},  // 21:00
    {207353, 251, 254},  // 22:00
    {222625, 168, 171},  // 23:00
}};

void G1_Tavoro_Home::start() {
  sdk().hideBanner();
  sdk().CustomEventDot("show_mainpage");
  if (Global::backHomeTimes == 0) sdk().CustomEventDot("start_game");

  std::int32_t level = Global::addLevel(0);
  if (levelLab) {
    levelLab->text = std::to_string(level);
    // Strictly above the limit: 9999 keeps the full size, 10000 is drawn at 0.9.
    if (level > kLongLevel) levelLab->node()->set_local_scale(kLongLevelScale);
  }
  updateBtnShow();
  showGiftDia();
  startChallNumTimer();
  CorvaneSDK_Compliance::showAge(eng::world().find("Canvas/age", true), nullptr);
  CorvaneSDK_Compliance::ShowIsbn(eng::world().find("Canvas", true));

  sdk().CustomEventDot("registration");
  Global::backHomeTimes += 1;
}

// --- players' count ---

G1_Tavoro_Home::ClockTime G1_Tavoro_Home::now() {
  eng::clock::LocalTime local = eng::clock::local(eng::clock::now());
  return {local.hour, local.minute};
}

std::string G1_Tavoro_Home::getChallNumLab() {
  ClockTime time = now();
  const ChallNumRow& row = challNumConfig.at(static_cast<size_t>(time.hour));
  // Neither number is padded: at 10:05 the key is "10:5". It holds no date, but it also seeds the
  // draws below, so the same minute gives the same sum on another day.
  std::string key = std::to_string(time.hour) + ":" + std::to_string(time.minute);
  // Only the whole key counts: "0:5" must not take the count kept at 10:05.
  std::string stored = storage().GetString(kPeopleNumKey);
  if (auto at = stored.find('@'); at != std::string::npos && stored.compare(0, at, key) == 0)
    return stored.substr(at + 1);

  // The count draws from a source of its own, seeded by the minute: the game's seeded
  // sequence (boards, shuffles) must not depend on the time of day.
  std::seed_seq minute(key.begin(), key.end());
  std::mt19937 draws(minute);
  // The distribution requires a lower bound that does not exceed the upper; max() keeps that true
  // for a row whose high is below its low.
  std::uniform_int_distribution<std::int32_t> step(row.low, std::max(row.low, row.high));
  std::int32_t value = row.base;
  // Adds one draw for each minute since the hour began, so minute 0 shows the base alone. At 10:05
  // five steps of 184 to 187 on 42024 give 42944 to 42959.
  for (std::int32_t i = 0; i < time.minute; ++i) value += step(draws);
  storage().SetString(kPeopleNumKey, key + "@" + std::to_string(value));
  return std::to_string(value);
}

void G1_Tavoro_Home::startChallNumTimer() {
  eng::Ref<G1_Tavoro_Home> self = this;
  CorvaneSDKTimer::Forever(
      [self] {
        // Ticks go on while the challenge group is hidden. Within one minute they return the kept
        // text; a new minute draws and stores a new count.
        if (self && self->challNum) self->challNum->text = self->getChallNumLab();
      },
      kChallNumFirst, kChallNumEvery, 0, node());
}

// --- entries ---

void G1_Tavoro_Home::updateBtnShow() {
  std::int32_t level = Global::addLevel(0);
  setShown(btnGetCoin, true);
  setShown(btnTurntable, level > 2);
  setShown(btnAlbum, storage().GetInt("album_first_get") == 1 && Global::showAlbumSystem);
  setShown(btn_xslb, gift_offers::timePackOffered());
  setShown(btn_fkjx, gift_offers::crazyGiftOffered());
  setShown(btnInvitePage, Global::module_invite);

  eng::Node* challGroup = btnChall ? btnChall->parent() : nullptr;
  if (!challGroup) return;
  // The unlock level itself is enough: with 60, level 59 hides the group and level 60 shows it.
  if (level < Global::todayChallUnlockLevel || !Global::module_dayChall) {
    challGroup->set_active(false);
    return;
  }
  challGroup->set_active(true);
  if (challNum) challNum->text = getChallNumLab();
  std::string today = MO_Tool::getTodayDate();
  // A won challenge stores its date from the same getTodayDate(), so the mark lapses by itself
  // when the date changes and needs no reset.
  bool passed = Global::takenDay("chall_pass_date", true) == today;
  setShown(btnChall, !passed);
  setShown(btnChalled, passed);
  setShown(challDot, storage().GetString("chall_click_dot") != today);
}

// Takes the first due dialog in a fixed order: crazy gift, time pack, sign-in, turntable. From
// backHomeTimes 1 on, a due sign-in goes before the turntable, which then opens at an even count
// only if no sign-in is due.
void G1_Tavoro_Home::showGiftDia() {
  // The crazy-gift and time-pack dialogs mark themselves as shown when they open. The
  // sign-in waits until the player comes back from a level; the turntable takes every
  // other visit, so that the two share the visits while both are due.
  if (shown(btn_fkjx) && storage().GetInt("gift_dia_show_crazy") == 0) {
    // Goes through btnCall() to reach openAndRefresh(), so the entries are updated when this
    // dialog closes, just as after a tap; the button sound plays too.
    btnCall("btn_fkjx");
  } else if (shown(btn_xslb) && storage().GetInt("gift_dia_show_xslb") == 0) {
    btnCall("btn_xslb");
  } else if (Global::checkCanSignToday() && Global::backHomeTimes > 0) {
    Global::showUiPrefab("signPage");
  } else if (Global::isFreeTurnTable() && shown(btnTurntable) && Global::backHomeTimes % 2 == 0) {
    Global::showUiPrefab("turnTable");
    sdk().CustomEventDot("spin_jump");
  }
}

// --- starting a level ---

void G1_Tavoro_Home::enterGameFun() {
  // The flag is set only after the stamina check succeeds, so a refused start can be tried again.
  if (entering_) return;
  eng::Ref<G1_Tavoro_Home> self = this;
  G1_Tavoro_Stamina::Check(
      true,
      [self] {
        if (!self) return;
        self->entering_ = true;
        auto loadGame = [] {
          CorvaneSDK_ScenesMgr::GetInstance().LoadSceneAsyn(std::string(kGameScene), {}, false);
        };
        if (!self->staminaFly) {
          loadGame();
          return;
        }
        if (Global::curGameMode == GameMode::chall) self->staminaFly->toNd = self->btnChall;
        self->staminaFly->fly(loadGame);
      },
      [] { Global::showUiPrefab("staminaAddDia"); });
}

// --- buttons ---

void G1_Tavoro_Home::btnCall(const std::string& type) {
  if (type == "debug") {
#if TAVORO_DEBUG_PANEL
    tapDebug();
#endif
    return;
  }
  if (type == "enterGame") {
    // The mode goes in before enterGameFun(), whose stamina callback reads it to choose the
    // flight's target.
    Global::curGameMode = GameMode::normal;
    enterGameFun();
  } else if (type == "enterGame_chall") {
    Global::curGameMode = GameMode::chall;
    enterGameFun();
    // Written whether or not the stamina check lets the player in; the dot goes out at the next
    // updateBtnShow().
    storage().SetString("chall_click_dot", MO_Tool::getTodayDate());
  } else if (type == "btnFreeCoin") {
    freeCoin();
  } else if (type == "btnTurntable") {
    Global::showUiPrefab("turnTable");
    sdk().CustomEventDot("spin_UI");
  } else if (type == "btnAlbum") {
    Global::showUiPrefab("albumPage");
  } else if (type == "testalbum") {
    openTestGiftBox();
  } else if (type == "setting") {
    Global::showUiPrefab("setting");
  } else if (type == "btn_xslb") {
    openAndRefresh("propDiaTimePack");
  } else if (type == "btn_fkjx") {
    openAndRefresh("propDiaCrazy");
  } else if (type == "btn_djbz") {
    openAndRefresh("propDiaPropVault");
  } else if (type == "yqyl") {
    Global::showUiPrefab("invitePage2");
  } else if (type == "invite") {
    sdk().shareTo("test", "1", true, {});
  } else if (type == "cloud_set") {
    sdk().setCloudData({});
  } else if (type == "cloud_get") {
    sdk().readCloudData({}, false);
  } else {
    eng::log::error("home: unknown button ", type);
  }
  MO_Tool::playEffect("btn");
}

void G1_Tavoro_Home::openAndRefresh(std::string_view dialog) {
  eng::Ref<G1_Tavoro_Home> self = this;
  Global::showUiPrefab(dialog, true, [self](eng::Node* dia) {
    if (auto* base = dia->get_component<G1_Tavoro_DiaBase>()) {
      base->closeAct = [self] {
        if (self) self->updateBtnShow();
      };
    }
  });
}

void G1_Tavoro_Home::openTestGiftBox() {
  eng::Ref<G1_Tavoro_Home> self = this;
  Global::showUiPrefab("giftBox", true, [self](eng::Node* nd) {
    auto* box = nd->get_component<G1_Tavoro_GiftBox>();
    if (!box) return;
    box->data = G1_Tavoro_AlbumMgr::getBoxAwardData();
    box->initPanel();
    // A test box costs no stars; the cycle still moves on.
    box->closeCall = [self] {
      // Read when the box closes, not when it opens, so the step is taken from the data as stored
      // by then. It is saved even if the screen is gone; only the update needs self.
      GiftBoxData data = gift_box::getGiftBoxData(0);
      data.nextGift(G1_Tavoro_AlbumMgr::giftAwardConfig.size());
      gift_box::saveGiftBoxData(data);
      if (self) self->updateBtnShow();
    };
  });
}

void G1_Tavoro_Home::freeCoin() {
  sdk().CustomEventDot("click_gold_UI");
  // Adds no coins itself: the callback opens the award panel with 100 coins and no doubling. It
  // captures nothing of the screen, so it does not depend on the screen still being there.
  MO_Tool::lookVideo([] {
    Global::showUiPrefab("awardGetPanel", true, [](eng::Node* nd) {
      auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
      if (!panel) return;
      panel->getType = "video";
      panel->data.coin = kFreeCoins;
      panel->hasDouble = false;
      panel->initPanel("home_coin_ui");
    });
  });
}

#if TAVORO_DEBUG_PANEL
void G1_Tavoro_Home::tapDebug() {
  showalbumdebug += 1;
  // Equality, not a minimum: taps after the 20th are counted but open nothing again.
  if (showalbumdebug != kDebugTaps) return;
  if (eng::Node* albumDebug = node()->find_descendant("btnAlbumDebug"))
    albumDebug->set_active(true);
  Global::debug = true;
  CorvaneSDK_BuriedPointInfo::Show();
}
#endif
