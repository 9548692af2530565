/*
 * Works through the table of steps from a callback on the world's frames. A step passes through
 * Reach (get to the screen), Settle (its proof keeps holding), Shot (wait for the picture file)
 * and Leave (tap out of it); then next() clears the per-step state and moves on, or asks the app
 * to quit. Taps are only queued as SDL events, so the code never assumes that one worked: it looks
 * at the node tree on later frames. prepare() must run before the app is built, since it settles
 * the data folder.
 */
#include "app/tour.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/backend/sdl/desktop_app.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycast.h"
#include "src/features/gift_box_data.h"
#include "src/play/autoplay.h"
#include "src/play/game.h"
#include "src/play/level_clock.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/game_mode.h"
#include "src/state/global.h"

namespace {

namespace fs = std::filesystem;
using Global = G1_Tavoro_Global;
using Way = Tour::Way;
using Mode = Tour::Mode;

// The prefix of the game's stored keys; the loading scene names the game so too.
constexpr std::string_view kGameName = "G1_Tavoro";

// Home and its entries first, then a level with its menus and props, its win with the gift
// chest, a lost level, the way home (where the sign-in waits) and the challenge.
// clang-format off
constexpr Tour::Step kSteps[] = {
    // name, way, tap, proof, leave, mode
    {"home", Way::Arrive, "", "Canvas/btnStart"},
    {"setting", Way::Tap, "Canvas/topBar/setting", "Canvas/setting",
     {"Canvas/setting/panel/btnClose"}},
    {"storePage", Way::Tap, "Canvas/topBar/coin/addBtn", "Canvas/storePage",
     {"Canvas/storePage/panel/btnClose"}},
    {"awardGetPanel", Way::Tap, "Canvas/sideRight/btnGetCoin", "Canvas/awardGetPanel",
     {"Canvas/awardGetPanel/panel/btnGet|Canvas/awardGetPanel/panel/btnGet2"}},
    {"propDiaPropVault", Way::Tap, "Canvas/btn_djbz", "Canvas/propDiaPropVault",
     {"Canvas/propDiaPropVault/panel/btnClose"}},
    {"turnTable", Way::Tap, "Canvas/sideLeft/btnTurntable", "Canvas/turnTable",
     {"Canvas/turnTable/btns/btnClose"}},
    {"propDiaTimePack", Way::Tap, "Canvas/sideRight/btn_xslb", "Canvas/propDiaTimePack",
     {"Canvas/propDiaTimePack/panel/btnClose"}},
    {"propDiaCrazy", Way::Tap, "Canvas/sideRight/btn_fkjx", "Canvas/propDiaCrazy",
     {"Canvas/propDiaCrazy/panel/btnClose"}},
    {"albumPage", Way::Tap, "Canvas/sideLeft/btnAlbum", "Canvas/albumPage",
     {"Canvas/albumPage/top/btnClose"}},
    {"level", Way::Tap, "Canvas/btnStart", "Canvas/topUI/pauseBtn", {}, Mode::Level},
    {"tutorial", Way::Guide, "", "Canvas/tutorial/block", {}, Mode::Level},
    {"pausePage", Way::Tap, "Canvas/topUI/pauseBtn", "Canvas/setting"},
    // The prop list takes the pause menu's place: closing it goes back to the level.
    {"propListShow", Way::Tap, "Canvas/setting/panel/btnBox/btnPropList", "Canvas/propListShow",
     {"Canvas/propListShow/panel/btnClose"}},
    {"luckyBox", Way::Tap, "Canvas/topUI/luckyBtn", "Canvas/luckyBox",
     {"Canvas/luckyBox/panel/btnClose"}},
    {"propGetDia", Way::Tap, "Canvas/bottomUI/props/frozen", "Canvas/propGetDia",
     {"Canvas/propGetDia/panel/btnClose"}},
    {"giftBox", Way::Play, "", "Canvas/giftBox",
     {"Canvas/giftBox/openMask", "Canvas/giftBox/btnGet|Canvas/giftBox/btnGet2"}},
    {"winPage", Way::Arrive, "", "Canvas/winPage", {"Canvas/winPage/panel/btnContinue"}},
    {"failPage", Way::RunOut, "", "Canvas/failPage", {"Canvas/failPage/panel/btnHome"}},
    {"signPage", Way::Arrive, "", "Canvas/signPage", {"Canvas/signPage/panel/btnClose"}},
    {"challenge", Way::Tap, "Canvas/challEntry/btnChall", "Canvas/topUI/pauseBtn", {},
     Mode::Challenge},
};
// clang-format on

// Canvas units from the bottom-left corner of a tap that hits no tile nor button.
constexpr float kEdgeTap = 4;

// True when node is root or lies under it.
bool within(const eng::Node* node, const eng::Node& root) {
  // A null node skips the loop and gives false, so the result of a raycast that hit nothing can be
  // passed in as it is.
  for (; node; node = node->parent())
    if (node == &root) return true;
  return false;
}

// Where a tap on the node presses: the centre of its rectangle, in canvas units.
eng::Vec2 centre(const eng::Node& node) { return node.to_world(node.local_rect().center()); }

bool isEmptyFolder(const fs::path& path) {
  std::error_code ec;
  // A path that names a file is neither missing nor a folder, so it gives false and is refused
  // like a folder with data.
  return !fs::exists(path, ec) || (fs::is_directory(path, ec) && fs::is_empty(path, ec));
}

}  // namespace

std::string Tour::prepare(eng::DesktopOptions& options) {
  // Taps are placed through the app's window, and pictures are requested from it.
  if (options.headless) return "--tour needs a window: it cannot go with --headless";
  std::string& data_dir = options.data_dir;
  if (!data_dir.empty()) {
    return isEmptyFolder(data_dir)
               ? ""
               : "--tour needs a new or empty --data-dir: " + data_dir + " holds data";
  }
  std::string pattern = (fs::temp_directory_path() / "tavoro-tour-XXXXXX").string();
  // mkdtemp creates the folder and writes its real name over the six X's in place, so pattern is
  // the path to use afterwards.
  if (!::mkdtemp(pattern.data())) return "--tour cannot make a data folder in " + pattern;
  data_dir = pattern;
  return "";
}

Tour::Tour(eng::DesktopApp& app, fs::path dir) : app_(app), dir_(std::move(dir)) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  // Construction goes on after this failure: frame() then does nothing, and result() reports the
  // text.
  if (ec) fail("cannot make " + dir_.string() + ": " + ec.message());
  seed();
  // After the components' updates: the events pushed now are polled first thing next frame.
  listener_ = app_.world().listen(eng::FramePhase::Update, [this](float dt) { frame(dt); });
}

Tour::~Tour() { app_.world().unlisten(listener_); }

void Tour::seed() {
  // Comes before the storage calls below, as the name is the prefix of the keys they use.
  CorvaneSDK_GlobalValue::GameName = kGameName;
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  // Adding 0 reads the level without changing it, so the difference is added: from level 1 that is
  // 59, which gives 60.
  Global::addLevel(kLevel - Global::addLevel(0));
  storage.SetInt("album_first_get", 1);
  storage.SetInt("gift_dia_show_crazy", 1);
  storage.SetInt("gift_dia_show_xslb", 1);
  storage.SetString(Global::localKey::TURNTABLE_FREE_DAY, MO_Tool::getTodayDate(), false);
  // Adds the negated count to the count: 3 clocks get -3 and leave none.
  Global::getPropNumByKey("frozen", -Global::getPropNumByKey("frozen"));
  GiftBoxData box = gift_box::getGiftBoxData(0);
  box.curStar = box.goalStar - 1;
  gift_box::saveGiftBoxData(box);
}

// The app's code counts only when the tour is done; otherwise the result is 1, whatever the app
// returned. A recorded failure is named first. Without one the app ended early, for instance by
// closing the window, and the current step is named.
int Tour::result(int app_code) const {
  if (phase_ == Phase::Done) return app_code;
  std::string why = !failure_.empty() ? failure_
                                      : std::string(kSteps[step_].name) +
                                            " was not reached: the program ended first";
  std::cerr << "tour: " << why << "\n";
  return 1;
}

void Tour::frame(float dt) {
  // Must stay ahead of the table access: once the tour is done, step_ is one past the last step.
  if (phase_ == Phase::Done || !failure_.empty()) return;
  const Step& step = kSteps[step_];
  idle_ += dt;
  spent_ += dt;
  // The limit covers the whole step, with settling, the picture and leaving, since spent_ is
  // cleared only in next().
  float limit = step.way == Way::Play ? kPlayLimit : kStepLimit;
  if (spent_ > limit) {
    std::string why = blocked_.empty() ? "" : " (" + blocked_ + ")";
    fail(std::string(step.name) + " was not reached in " + std::to_string(int(limit)) + " s" + why);
    return;
  }
  switch (phase_) {
    case Phase::Reach:
      reach(step);
      break;
    case Phase::Settle:
      // The proof is tested again on each frame of the wait. A screen that gets covered falls back
      // to Reach, and the wait starts from zero when it is proven again.
      if (!proven(step)) {
        phase_ = Phase::Reach;
      } else if (idle_ >= kSettle) {
        shoot(step);
      }
      break;
    case Phase::Shot:
      // For a missing file file_size sets ec and returns the largest value, which is above 0, so
      // the size alone would not show that the picture has been written.
      if (std::error_code ec; fs::file_size(picture(step), ec) > 0 && !ec) {
        eng::log::info("tour: ", step.name, " at frame ", app_.world().frame_count());
        phase_ = Phase::Leave;
        idle_ = 0;
      }
      break;
    case Phase::Leave:
      leave(step);
      break;
    case Phase::Done:
      break;
  }
}

void Tour::reach(const Step& step) {
  // Tested before any tap, so a screen that is already open is not tapped for again.
  if (proven(step)) {
    phase_ = Phase::Settle;
    idle_ = 0;
    return;
  }
  switch (step.way) {
    case Way::Arrive:
      break;
    case Way::Tap:
      // One tap per step. When tap() fails, tapped_ stays false and idle_ keeps running, so it is
      // tried again on the next frame until the step's limit.
      if (!tapped_ && idle_ >= kSettle && tap(step.tap)) tapped_ = true;
      break;
    case Way::Guide:
      // Here tapped_ means that the level was restarted; without it the level would restart on
      // each frame until the guide shows.
      if (!tapped_ && level()) {
        replayAs(1);
        tapped_ = true;
      }
      break;
    case Way::RunOut:
      // The cap is set again on each frame of this phase, so it also reaches a level that comes up
      // only after the step began.
      if (G1_Tavoro_Game* game = level())
        if (auto* clock = game->node()->get_component<G1_Tavoro_LevelClock>())
          clock->cap(static_cast<std::int32_t>(
              std::lround(kRunOutSeconds * G1_Tavoro_LevelClock::kTicksPerSecond)));
      // The clock starts with the first tap on a tile: the level is played until it runs out.
      [[fallthrough]];
    case Way::Play:
      playPair();
      break;
  }
}

G1_Tavoro_Game* Tour::level() const {
  eng::Node* canvas = app_.world().find("Canvas");
  return canvas ? canvas->get_component<G1_Tavoro_Game>() : nullptr;
}

void Tour::playPair() {
  G1_Tavoro_Game* game = level();
  if (!game || idle_ < kPairEvery) return;
  // idle_ restarts only when a pair was tapped. With no pair to link, the search runs again on the
  // next frame.
  if (auto pair = linkablePair(*game)) {
    press(*pair->first);
    press(*pair->second);
    idle_ = 0;
  }
}

bool Tour::proven(const Step& step) const {
  eng::Node* proof = app_.world().find(step.proof);
  if (!proof || !proof->active_in_hierarchy()) return false;
  bool challenge = Global::curGameMode == GameMode::chall;
  // The level and the challenge share the same proof node, the pause button, so the game mode has
  // to tell them apart. Mode::Any skips both the mode and the need for a level.
  if (step.mode != Mode::Any && (!level() || challenge != (step.mode == Mode::Challenge)))
    return false;
  // On top: a tap on its centre lands on it, not on a dialog or mask over it.
  return within(eng::raycast(app_.world(), centre(*proof)), *proof);
}

void Tour::shoot(const Step& step) {
  std::error_code ec;
  // A picture left by an earlier tour would pass the size check in the Shot phase at once, before
  // the new one is written.
  fs::remove(picture(step), ec);
  app_.window()->request_screenshot(picture(step).string());
  phase_ = Phase::Shot;
}

void Tour::leave(const Step& step) {
  // For the guide, left_ is a stage and not an index into the leave taps: 0 before the closing
  // tap, 1 once it has been queued.
  if (step.way == Way::Guide) {
    // A tap near the screen's corner, where no tile lies, ends the guide; on the next frame,
    // before the guide's next step is due, the seeded level is set up again.
    if (left_ == 0 && idle_ >= kSettle) {
      press(eng::Vec2{kEdgeTap, kEdgeTap});
      left_ = 1;
    } else if (left_ == 1) {
      replayAs(kLevel);
      next();
    }
    return;
  }
  // Stops at the first empty entry. A step without leave taps goes straight to next() and leaves
  // its screen open, which the following step builds on: the pause menu stays up for the prop
  // list's button.
  while (left_ < std::size(step.leave) && !step.leave[left_].empty()) {
    // A tap that succeeds clears idle_, so the second one waits another kSettle. In the gift box,
    // openMask is tapped first, and btnGet or btnGet2 at least 1.2 seconds later.
    if (idle_ < kSettle || !tap(step.leave[left_])) return;
    ++left_;
  }
  next();
}

void Tour::next() {
  blocked_.clear();
  left_ = 0;
  tapped_ = false;
  idle_ = 0;
  spent_ = 0;
  phase_ = Phase::Reach;
  if (++step_ < std::size(kSteps)) return;
  phase_ = Phase::Done;
  eng::log::info("tour: ", std::size(kSteps), " pictures in ", dir_.string());
  eng::Device::instance().request_quit();
}

// Tries the alternatives from left to right by calling itself on the text after the bar: "a|b"
// tries a, then b. blocked_ ends up empty after a tap, else with the reason for the last
// alternative tried, which frame() adds to its time-out message.
bool Tour::tap(std::string_view paths) {
  std::size_t bar = paths.find('|');
  std::string_view path = paths.substr(0, bar);
  eng::Node* node = app_.world().find(path);
  blocked_ = node ? blocker(*node) : std::string(path) + " is not there";
  if (blocked_.empty()) {
    press(*node);
    idle_ = 0;
    return true;
  }
  return bar != std::string_view::npos && tap(paths.substr(bar + 1));
}

std::string Tour::blocker(const eng::Node& node) const {
  auto* button = node.get_component<eng::Button>();
  if (!node.active_in_hierarchy()) return node.path() + " is hidden";
  if (!button || !button->can_click()) return node.path() + " takes no tap";
  // The hit may also be a child of the button, such as its label, so being under the node is
  // enough.
  eng::Node* hit = eng::raycast(app_.world(), centre(node));
  if (within(hit, node)) return "";
  return node.path() + " lies under " + (hit ? hit->path() : "nothing that takes a tap");
}

void Tour::replayAs(std::int32_t level) {
  // The level number changes even when no game is up; the restart comes after it, so that the new
  // round begins with the new number.
  Global::addLevel(level - Global::addLevel(0));
  if (G1_Tavoro_Game* game = this->level()) game->restartGame();
}

void Tour::press(const eng::Node& node) { press(centre(node)); }

void Tour::press(eng::Vec2 canvas_pos) {
  // Goes from canvas units to screen pixels to window coordinates, the unit of SDL's mouse events.
  // On high-density displays pixels and window coordinates differ, and the tap would miss without
  // the last step.
  eng::Vec2 at = app_.window()->pixels_to_window(eng::Canvas::canvas_to_screen(canvas_pos));
  // Press first, then release, both at the same point. SDL copies a pushed event, so a local one
  // will do.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.button.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(at.x));
    event.button.y = static_cast<Sint32>(std::lround(at.y));
    if (SDL_PushEvent(&event) < 0) fail(std::string("cannot push a tap: ") + SDL_GetError());
  }
}

void Tour::fail(std::string why) {
  // Keeps the first failure only, so that later ones do not hide the cause and the quit is
  // requested once.
  if (!failure_.empty()) return;
  failure_ = std::move(why);
  eng::log::error("tour: ", failure_);
  eng::Device::instance().request_quit();
}

fs::path Tour::picture(const Step& step) const { return dir_ / (std::string(step.name) + ".png"); }
