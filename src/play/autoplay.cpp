/*
 * Plays the game by itself, one decision a frame. frame() asks look() what is on the screen, lets
 * enter() restart the timers when that changed, and hands over to the handler of that screen,
 * which taps through the pointer input. Two timers steer it: waited_ starts again after an action
 * and paces the taps, while shown_ starts again just with a new screen and detects a run that is
 * stuck. wins_ is compared with the level budget to choose between playing on and going home to
 * quit.
 */
#include "src/play/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "src/board/pair_search.h"
#include "src/play/game.h"

namespace {

constexpr std::string_view kHomeScene = "G1_Tavoro_Home";

}  // namespace

std::optional<std::pair<eng::Node*, eng::Node*>> linkablePair(const G1_Tavoro_Game& game) {
  // A won level, a timed-out one (its fail page is on its way) and a masked board take no taps.
  bool over = game.isEnd || game.curTime() <= 0;
  if (over || (game.topMask && game.topMask->active_in_hierarchy())) return std::nullopt;
  CellList pair = board::checkHasLink(game.linkConfig);
  if (pair.size() != 2) return std::nullopt;
  G1_Tavoro_LinkItem* first = game.getNdByIndex(pair[0][0], pair[0][1]);
  G1_Tavoro_LinkItem* second = game.getNdByIndex(pair[1][0], pair[1][1]);
  // A removed tile's view stays active while it fades, with valid already false; such a view is no
  // target for a tap.
  if (!first || !second || !first->valid || !second->valid) return std::nullopt;
  return std::pair{first->node(), second->node()};
}

Autoplay::Autoplay(eng::World& world, eng::PointerInput& pointer, Settings settings)
    : world_(world), pointer_(pointer), settings_(settings) {
  // After the components' updates: taps queued now are dispatched first thing next frame.
  listener_ = world_.listen(eng::FramePhase::Update, [this](float dt) { frame(dt); });
}

// The listener holds this object's address, so it must go before the object does; the world has to
// outlive both.
Autoplay::~Autoplay() { world_.unlisten(listener_); }

void Autoplay::frame(float dt) {
  G1_Tavoro_Game* game = nullptr;
  eng::Node* page = nullptr;
  Screen now = look(game, page);
  // The page is compared as well as the kind, so a new win page straight after another one still
  // counts as a new screen.
  if (now != screen_ || page != page_.get()) enter(now, page);
  waited_ += dt;
  shown_ += dt;
  // Tapping pairs does not restart shown_: with a budget, a board has 60 s in all, room for about
  // 150 pairs at one every 0.4 s.
  if (settings_.levels > 0 && shown_ > kStuck) {
    eng::log::error("autoplay: no way on from ", name(now), " in ", kStuck, " s; quitting");
    eng::Device::instance().request_quit();
    return;
  }
  switch (now) {
    case Screen::WinPage:
    case Screen::FailPage:
      onPage(*page, now == Screen::WinPage);
      break;
    case Screen::Home:
      onHome();
      break;
    case Screen::GiftBox:
      onGiftBox(*page);
      break;
    case Screen::Board:
      onBoard(*game);
      break;
    case Screen::None:
      break;
  }
}

// The order decides: the gift box lies over a page, and a page lies over the board, whose
// controller is still on the canvas. For the board and home, page ends up null from the last
// failed find.
Autoplay::Screen Autoplay::look(G1_Tavoro_Game*& game, eng::Node*& page) const {
  if ((page = world_.find("Canvas/giftBox"))) return Screen::GiftBox;
  if ((page = world_.find("Canvas/winPage"))) return Screen::WinPage;
  if ((page = world_.find("Canvas/failPage"))) return Screen::FailPage;
  eng::Node* canvas = world_.find("Canvas");
  if (canvas && (game = canvas->get_component<G1_Tavoro_Game>())) return Screen::Board;
  if (canvas && world_.scene_name() == kHomeScene) return Screen::Home;
  return Screen::None;
}

std::string_view Autoplay::name(Screen screen) {
  // Indexed by the enum's value, so both lists must keep the same order.
  static constexpr std::string_view kNames[] = {"other",    "board", "winPage",
                                                "failPage", "home",  "giftBox"};
  return kNames[static_cast<int>(screen)];
}

void Autoplay::enter(Screen screen, eng::Node* page) {
  screen_ = screen;
  page_ = page;
  waited_ = 0;
  shown_ = 0;
  // When a gift box closes, the win page under it is entered again; lastWin_ keeps it from being
  // counted twice.
  if (screen == Screen::WinPage && page != lastWin_.get()) {
    ++wins_;
    lastWin_ = page;
  }
  if (screen != Screen::None) mark(name(screen));
}

void Autoplay::onPage(eng::Node& page, bool win) {
  if (waited_ < kPageWait) return;
  waited_ = 0;
  // enter() has already counted this win: with a budget of 2 the second win page gets "home".
  std::string_view button = !win ? "restart" : budgetSpent() ? "home" : "continue";
  if (!tapButton(page, button))
    eng::log::warn("autoplay: ", page.name(), " shows no button ", button);
}

void Autoplay::onGiftBox(eng::Node& box) {
  if (waited_ < kPageWait) return;
  waited_ = 0;
  eng::Node* cover = box.find("openMask");
  if (cover && cover->active_in_hierarchy()) {
    pointer_.tap(*cover);
  } else if (!tapButton(box, "get")) {
    eng::log::warn("autoplay: the gift box shows no button get");
  }
}

void Autoplay::onHome() {
  if (budgetSpent()) {
    if (waited_ >= kHomeLinger) eng::Device::instance().request_quit();
    return;
  }
  if (waited_ < kPageWait) return;
  waited_ = 0;
  // Home is reported just when a canvas was found earlier in this frame, so the pointer is not
  // null here.
  if (!tapButton(*world_.find("Canvas"), "enterGame"))
    eng::log::warn("autoplay: the home screen has no enterGame");
}

void Autoplay::onBoard(G1_Tavoro_Game& game) {
  // Ahead of the wait below, so the clock is capped on each frame and not just when a pair is due.
  holdClock(game);
  if (waited_ < kTapEvery) return;
  auto pair = linkablePair(game);
  if (!pair) return;
  // Both tiles are checked before either is tapped, so the board is not left with half a pair
  // selected. waited_ stays as it is, and the next frame tries again.
  if (!onScreen(*pair->first) || !onScreen(*pair->second)) {
    eng::log::warn("autoplay: a tile of the pair is off the screen");
    return;
  }
  waited_ = 0;
  pointer_.tap(*pair->first);
  pointer_.tap(*pair->second);
  mark("pair");
}

void Autoplay::holdClock(G1_Tavoro_Game& game) const {
  if (!settings_.level_clock) return;
  auto* clock = game.node()->get_component<G1_Tavoro_LevelClock>();
  if (!clock) return;
  clock->cap(static_cast<std::int32_t>(
      std::lround(*settings_.level_clock * G1_Tavoro_LevelClock::kTicksPerSecond)));
}

bool Autoplay::tapButton(const eng::Node& root, std::string_view arg) {
  for (eng::Button* button : root.get_components_in_children<eng::Button>()) {
    // A button is known by the argument of its bound call, not by its node's name.
    bool bound =
        std::ranges::any_of(button->calls, [&](const eng::ButtonCall& c) { return c.arg == arg; });
    if (bound && button->can_click() && onScreen(*button->node())) {
      pointer_.tap(*button->node());
      return true;
    }
  }
  return false;
}

bool Autoplay::onScreen(const eng::Node& node) const {
  const eng::Node* canvas = world_.find("Canvas");
  if (!canvas) return false;
  // Where PointerInput::tap presses, in canvas units (the root canvas spans 0..size).
  eng::Vec2 centre = node.to_world(node.local_rect().center());
  eng::Vec2 size = canvas->size();
  return centre.x >= 0 && centre.y >= 0 && centre.x <= size.x && centre.y <= size.y;
}

void Autoplay::mark(std::string_view what) const {
  eng::log::info("autoplay: ", what, " at frame ", world_.frame_count());
}
