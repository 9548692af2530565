/*
 * Takes the game from its first scene into the next one. start() sizes the drawing and the board,
 * brings up localisation, the global state, audio and the SDK, begins a held-back scene load in
 * init() and then settles stored data. The loaded scene passes through a chain of callbacks: the
 * pool, the cloud read in JumpScene(), the bar's tween and at last enterScene(), which allows the
 * activation. Meanwhile update() creeps the bar forward. The callbacks hold a Ref to the component
 * and stop when it is gone.
 */
#include "src/screens/loading.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/motion/tweens.h"
#include "engine/ui/ui_system.h"
#include "src/play/archive_data.h"
#include "src/play/pool.h"
#include "src/resources/pending_awards.h"
#include "src/resources/stamina.h"
#include "src/screens/save_notice.h"
#include "src/screens/screen_follow.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/startup/common_init.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"
#include "src/ui/i18n_sprite.h"

namespace {

using Global = G1_Tavoro_Global;

constexpr std::int32_t kLowMemoryMb = 512;
constexpr std::int32_t kMidMemoryMb = 1024;
constexpr std::int32_t kLowerResolutionMb = 2048;  // above this the screen's own resolution
constexpr std::int32_t kReducedTextureLimit = 5;

constexpr float kBarWait = 0.3f;
constexpr float kBarFillSeconds = 0.8f;
constexpr float kBarCreep = 0.005f;  // at most this much fill a frame while loading

constexpr std::string_view kDefaultLogo = "title_logo";
constexpr std::string_view kNotice = "Canvas/jkzg";
constexpr std::string_view kLogo = "Canvas/logo";

// Width by the height that keeps the screen's shape, rounded to the nearest pixel.
eng::ScreenSize scaledTo(std::int32_t width, eng::ScreenSize screen) {
  // The cast keeps the ratio fractional: 1080 x 2400 at width 720 divides by 1.5 and gives 1600,
  // where integer division would leave 2400.
  double height = screen.height / (static_cast<double>(screen.width) / width);
  return {width, static_cast<int>(std::lround(height))};
}

// The edition logo of a Chinese build: the first configured row whose id part is in the
// app id, else the default; the two ad-network channels have their own.
std::string chineseLogo() {
  std::string logo(kDefaultLogo);
  std::string umid = sdk().getUmid();
  for (const nlohmann::json& row : eng::config::get("loading.editionLogos")) {
    if (row.is_array() && row.size() == 2 && row[0].is_string() && row[1].is_string() &&
        umid.find(row[0].get<std::string>()) != std::string::npos) {
      logo = row[1].get<std::string>();
      break;
    }
  }
  // Comes after the rows, so on these channels the configured logo replaces a matched one; without
  // that setting the matched logo stays.
  if (channel_rules::showsNativeSpots())
    logo = eng::config::value<std::string>("loading.channelLogo", logo);
  return logo;
}

}  // namespace

// --- layout ---

G1_Tavoro_Loading::StageLayout G1_Tavoro_Loading::stageLayout(float w, float h,
                                                              std::int32_t bannerH) {
  StageLayout layout;
  // A canvas with w / h up to 0.5625 (9:16) keeps scale 1. A wider one shrinks, and from 0.75 on
  // the scale stays at its floor of 0.75.
  layout.UIScale = std::min(1.0f, std::max(0.75f, 0.5625f / (w / h)));
  double c = layout.UIScale == 1 ? 0.8 : 0.72;
  double tile = c * 100;
  // A canvas too small for one tile still gets one: a board without tiles would count as
  // won at once.
  auto fit = [tile](double room, std::int32_t most) {
    return std::clamp(static_cast<std::int32_t>(room / tile), 1, most);
  };
  std::int32_t columns = fit(w - 30, 10);
  // For example, 720 x 1280 without a banner has scale 1 and tiles of 80, so 690 / 80 gives 8
  // columns and 980 / 80 gives 12 rows; the cast in fit() drops the part of a tile left over.
  std::int32_t rows = fit(h - 300 * static_cast<double>(layout.UIScale) - bannerH, 12);
  // An odd number of cells cannot be filled with pairs.
  if (columns % 2 == 1 && rows % 2 == 1) {
    // 600 x 1200 without a banner gives 7 x 11 = 77 cells; an eighth column makes 88 and the scale
    // falls from 0.8 to 0.76. The limit of 10 columns still holds, as an odd count is at most 9
    // here.
    columns += 1;
    c *= 0.95;
  }
  layout.stageN = columns;
  layout.stageM = rows;
  layout.linkScale = static_cast<float>(c);
  return layout;
}

// --- render resolution ---

std::optional<G1_Tavoro_Loading::RenderResolution> G1_Tavoro_Loading::renderResolution(
    std::int32_t graphicsMemoryMb, eng::ScreenSize screen) {
  // The size test also keeps a zero width out of the division in scaledTo().
  if (graphicsMemoryMb > kLowerResolutionMb || screen.width <= 0 || screen.height <= 0)
    return std::nullopt;
  // The first pass only matters for the texture limit: the second sets the width again.
  RenderResolution chosen;
  if (graphicsMemoryMb <= kLowMemoryMb) chosen.masterTextureLimit = kReducedTextureLimit;
  // Each limit belongs to the narrower width: 512 MB gives 360, 1024 gives 480, and the rest, up
  // to and including 2048, gives 720.
  std::int32_t width = graphicsMemoryMb <= kLowMemoryMb   ? 360
                       : graphicsMemoryMb <= kMidMemoryMb ? 480
                                                          : 720;
  chosen.size = scaledTo(width, screen);
  return chosen;
}

// --- start-up ---

CorvaneSDK_AudioMgr::AudioTable G1_Tavoro_Loading::soundInfo() {
  // Callers use these names as plain strings: AudioInit() plays "BGM" and the screens ask for
  // "btn", "win" and "fail", so renaming an entry means renaming its callers.
  CorvaneSDK_AudioMgr::AudioTable table{{"BGM", CorvaneSDK_musInfo(true, true)}};
  for (const char* effect :
       {"click",   "btn",        "boom_1",   "sucConnection", "connect-fail", "gift_open",
        "win",     "fail",       "dropboom", "little_star",   "board_load",   "hint",
        "shuffle", "timer_tick", "zhuanpan", "reward",        "dongjie",      "flyheart",
        "exit",    "move",       "tips",     "bonus",         "box_show",     "celebrate"})
    table.emplace_back(effect, CorvaneSDK_musInfo(false, false));
  return table;
}

void G1_Tavoro_Loading::start() {
  const eng::Device& device = eng::Device::instance();
  chosenResolution = renderResolution(device.graphics_memory_mb(), device.screen_size());
  if (chosenResolution) applyResolution(*chosenResolution);
  applyBuildFlavour();
  Global::isBVersion = true;
  measureScreen();
  followScreen();

  G1_Tavoro_i18nMgr::checkInit();
  SaveNotice::watch();
  Global::init();
  AudioInit();
  init();

  if (G1_Tavoro_i18nMgr::language != "zh")
    if (eng::Node* notice = eng::world().find(kNotice)) notice->set_active(false);
  sdk().CustomEventDot("loading_page_enter");
  showLogo();
  sdk().CustomEventDot("show_loadingppage");
  migrateStoredData();
  // Rewards given but not taken before the game last stopped are the player's: booked now,
  // and said so.
  if (PendingAwards::grantAll() > 0)
    CorvaneSDK_CommonSimpleTool::ShowToast(G1_Tavoro_i18nMgr::getLabel("toast_owed_awards"));
  // Ends the time that applyBuildFlavour() opened; unless the flag is raised again, the home
  // screen keeps its invite entry hidden.
  Global::module_invite = false;
}

void G1_Tavoro_Loading::applyResolution(const RenderResolution& chosen) {
  eng::log::info("render resolution ", chosen.size.width, " x ", chosen.size.height,
                 ", texture limit ", chosen.masterTextureLimit);
  if (eng::UiSystem* ui = eng::RunService<eng::UiSystem>::find())
    ui->set_render_size(
        {static_cast<float>(chosen.size.width), static_cast<float>(chosen.size.height)});
}

// The only flavour built is the Android one: its online-data id is the build setting the
// SDK configuration reads; stamina is off and invites stay on until start-up ends.
void G1_Tavoro_Loading::applyBuildFlavour() {
  Global::module_lifes = false;
  Global::module_invite = true;
}

void G1_Tavoro_Loading::measureScreen() {
  if (eng::Node* canvas = eng::world().find("Canvas", true))
    Global::screenRect = canvas->local_rect();
  const eng::Rect& screen = Global::screenRect;
  if (screen.w <= 0 || screen.h <= 0) {
    eng::log::warn("no \"Canvas\" to measure: the board keeps its default size");
    return;
  }
  StageLayout layout = stageLayout(screen.w, screen.h, Global::bannerH);
  Global::UIScale = layout.UIScale;
  Global::linkScale = layout.linkScale;
  Global::stageN = layout.stageN;
  Global::stageM = layout.stageM;
}

void G1_Tavoro_Loading::followScreen() {
  eng::Node* follower = eng::world().create_root("screenFollow");
  follower->set_keep_across_scenes(true);
  follower->add_component<G1_Tavoro_ScreenFollow>();
}

void G1_Tavoro_Loading::AudioInit() {
  CorvaneSDK_AudioMgr& audio = CorvaneSDK_AudioMgr::GetInstance();
  audio.ClearAudioData();
  CorvaneSDK_GlobalValue::bgMus = "BGM";
  CorvaneSDK_CommonInit::Init("G1_Tavoro", std::make_shared<CorvaneSDK_OnFileBase>(), soundInfo(),
                              true);
  audio.PlayAudio("BGM");
}

void G1_Tavoro_Loading::init() {
  if (Global::addLevel(0) == 1) jumpScene = kGameScene;
  eng::Ref<G1_Tavoro_Loading> self = this;
  // The final true holds the scene back until enterScene() allows its activation; the home screen
  // passes false when it loads the game scene.
  CorvaneSDK_ScenesMgr::GetInstance().LoadSceneAsyn(
      jumpScene,
      [self](LoadHandle ao) {
        if (!self) return;
        self->isPreLoadSceneOver = true;
        G1_Tavoro_Pool::init(G1_Tavoro_Pool::boardPieces(), [self, ao] {
          if (self) self->JumpScene(ao);
        });
      },
      true);
}

void G1_Tavoro_Loading::showLogo() {
  eng::Node* logo = eng::world().find(kLogo, true);
  auto* sprite = logo ? logo->get_component<G1_Tavoro_i18nSprite>() : nullptr;
  if (!sprite) {
    eng::log::warn("no localised logo at \"", kLogo, "\"");
    return;
  }
  sprite->I18n_string(G1_Tavoro_i18nMgr::language == "zh" ? chineseLogo()
                                                          : std::string(kDefaultLogo));
}

void G1_Tavoro_Loading::migrateStoredData() {
  // Each step has its own marker, written after the work: a run stopped in between repeats the
  // step instead of leaving it out. Both steps overwrite rather than add.
  if (storage().GetInt("tavoro_change_sp_20230612") == 0) {
    storage().SetString(ArchiveData::kKey, "", false);
    storage().SetInt("tavoro_change_sp_20230612", 1);
  }
  if (storage().GetInt("lifes20231019") == 0) {
    storage().SetInt(G1_Tavoro_Stamina::kInviteAwardKey,
                     storage().GetInt(G1_Tavoro_Stamina::kInviteNumKey));
    storage().SetInt("lifes20231019", 1);
  }
}

void G1_Tavoro_Loading::JumpScene(LoadHandle ao) {
  eng::Ref<G1_Tavoro_Loading> self = this;
  sdk().readCloudData(
      [self, ao] {
        if (!self) return;
        // Built only when the cloud read calls back: 0.3 s of waiting and 0.8 s of filling, then
        // enterScene(). Without a bar the wait and the callback remain, so the scene is still let
        // in.
        eng::Sequence fillBar = eng::tween::sequence().append_interval(kBarWait);
        if (self->bar) fillBar.append(eng::tween::fill(self->bar.get(), 1, kBarFillSeconds));
        fillBar
            .append_callback([self, ao] {
              if (self) self->enterScene(ao);
            })
            .target(self->node());
      },
      false);
}

void G1_Tavoro_Loading::enterScene(const LoadHandle& ao) {
  G1_Tavoro_Stamina::GetRecoverTime();
  // The stored mark makes this gift of 86400 seconds, or 24 hours, happen once.
  if (storage().GetInt("new_player_add_lifes") == 0) {
    G1_Tavoro_Stamina::addUnlimit(kNewPlayerUnlimitSeconds);
    storage().SetInt("new_player_add_lifes", 1);
  }
  // Set before the activation, since the home screen's updateBtnShow() reads it for the album
  // entry.
  Global::showAlbumSystem = sdk().getABTestValue("new_function_1") == 1;
  ao->set_allow_activation(true);
  MO_Tool::eventGameDot("loading_end");
  sdk().reportInviteResult(false);
  sdk().setShareInfo();
  sdk().setRankQuery();
  applyAdFreePeriod();
  Global::todayChallUnlockLevel = storage().GetInt("chall_mode_unlock_level", 60);
}

void G1_Tavoro_Loading::applyAdFreePeriod() {
  if (MO_Tool::getCurSecond() < storage().GetInt("clearAd_over_time")) {
    sdk().RemoveAD();
    // measureScreen() has already run with the earlier height, so this one reaches the board size
    // only when the layout is measured again.
    Global::bannerH = 40;
    return;
  }
  // Once the period is over, the flag is cleared both in storage and in the running SDK, so that
  // the two agree.
  storage().SetBool("isRemovedAD", false, false);
  sdk().isRemovedAD = false;
}

void G1_Tavoro_Loading::update(float /*dt*/) {
  if (entered || !bar) return;
  // At 0.005 a frame at most, creeping alone needs 200 frames or more to fill the bar. A full bar
  // here only ends the creeping; the scene is let in by enterScene(), after the tween.
  bar->fill_amount = std::min(1.0f, bar->fill_amount + eng::random::value() * kBarCreep);
  if (bar->fill_amount >= 1 && isPreLoadSceneOver) entered = true;
}
