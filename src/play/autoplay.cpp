/*
 * Plays the game unattended by tapping what a player would tap. Once a frame it works out which
 * screen lies on top, notes a change of screen, and hands over to the handler for that screen.
 * Handlers share waited_, the time since the last action, to space out their taps, while shown_
 * measures the whole stay on one screen and ends a run that is stuck. Wins are counted on entering
 * a win page; once the budget is spent, the run heads for the home screen and quits there.
 */
#include "src/play/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "src/board/pair_search.h"
#include "src/play/game.h"

namespace {

constexpr std::string_view kHomeScene = "G1_Tavoro_Home";

// The result pages and the chest that a level opens; served by their own rules.
constexpr std::string_view kGiftBox = "giftBox", kWinPage = "winPage", kFailPage = "failPage";

// What each dialog that opens by itself offers for free, and how it closes.
constexpr Autoplay::DialogWay kDialogWays[] = {
    {"turnTable", "free", "close"},        {"signPage", "sign", "closeDia"},
    {"propDiaCrazy", "free", "closePage"}, {"propDiaTimePack", "", "closePage"},
    {"awardGetPanel", "get", ""},          {"awardGetPanel_newPlayer", "", "close"},
};

}  // namespace

// The two tiles to tap next, or none while the board takes no taps or the search finds no pair.
// Both cells must still have a valid item, as the pair comes from linkConfig and the nodes from
// the game's items.
std::optional<std::pair<eng::Node*, eng::Node*>> linkablePair(const G1_Tavoro_Game& game) {
  // A won level, a timed-out one (its fail page is on its way) and a masked board take no taps.
  bool over = game.isEnd || game.curTime() <= 0;
  if (over || (game.topMask && game.topMask->active_in_hierarchy())) return std::nullopt;
  CellList pair = board::checkHasLink(game.linkConfig);
  if (pair.size() != 2) return std::nullopt;
  G1_Tavoro_LinkItem* first = game.getNdByIndex(pair[0][0], pair[0][1]);
  G1_Tavoro_LinkItem* second = game.getNdByIndex(pair[1][0], pair[1][1]);
  if (!first || !second || !first->valid || !second->valid) return std::nullopt;
  return std::pair{first->node(), second->node()};
}

Autoplay::Autoplay(eng::World& world, eng::PointerInput& pointer, Settings settings)
    : world_(world), pointer_(pointer), settings_(settings) {
  // After the components' updates: taps queued now are dispatched first thing next frame.
  listener_ = world_.listen(eng::FramePhase::Update, [this](float dt) { frame(dt); });
}

// The listener holds this, so it must be gone before the object is; the world has to outlive the
// autoplay.
Autoplay::~Autoplay() { world_.unlisten(listener_); }

void Autoplay::frame(float dt) {
  G1_Tavoro_Game* game = nullptr;
  eng::Node* page = nullptr;
  Screen now = look(game, page);
  // The page is compared too, so one dialog following another counts as a new screen and restarts
  // both timers.
  if (now != screen_ || page != page_.get()) enter(now, page);
  waited_ += dt;
  shown_ += dt;
  // Taps reset waited_ but not shown_, so kStuck limits the whole stay on a screen, a level on the
  // board included.
  if (settings_.levels > 0 && shown_ > kStuck) {
    eng::log::error("autoplay: no way on from ", name(now), " in ", kStuck, " s; quitting");
    eng::Device::instance().request_quit();
    return;
  }
  // look() has set page for the page, box and dialog cases and game for the board, which is why
  // they are dereferenced without a test.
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
    case Screen::Dialog:
      onDialog(*page);
      break;
    case Screen::Board:
      onBoard(*game);
      break;
    case Screen::None:
      break;
  }
}

// Matches the full name, so "awardGetPanel" and "awardGetPanel_newPlayer" find their own entries.
// Null for a dialog that is not in the table.
const Autoplay::DialogWay* Autoplay::dialogWay(std::string_view name) {
  auto way = std::ranges::find(kDialogWays, name, &DialogWay::name);
  return way == std::end(kDialogWays) ? nullptr : way;
}

Autoplay::Screen Autoplay::look(G1_Tavoro_Game*& game, eng::Node*& page) const {
  eng::Node* canvas = world_.find("Canvas");
  if (!canvas) return Screen::None;
  // The last child is drawn over the others and takes the taps: it is served first.
  const auto& children = canvas->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    eng::Node& child = **it;
    if (!child.active_in_hierarchy()) continue;
    page = &child;
    if (child.name() == kGiftBox) return Screen::GiftBox;
    if (child.name() == kWinPage) return Screen::WinPage;
    if (child.name() == kFailPage) return Screen::FailPage;
    if (dialogWay(child.name())) return Screen::Dialog;
  }
  // The loop leaves page at the last active child it passed, which is none of the known pages;
  // kept, it would look like a change of screen to frame().
  page = nullptr;
  if ((game = canvas->get_component<G1_Tavoro_Game>())) return Screen::Board;
  if (world_.scene_name() == kHomeScene) return Screen::Home;
  return Screen::None;
}

std::string_view Autoplay::name(Screen screen) {
  static constexpr std::string_view kNames[] = {"other", "board",   "winPage", "failPage",
                                                "home",  "giftBox", "dialog"};
  // Indexed by the enumerator's value: the names must stay in the order of Screen, and a new
  // screen needs one here.
  return kNames[static_cast<int>(screen)];
}

void Autoplay::enter(Screen screen, eng::Node* page) {
  screen_ = screen;
  page_ = page;
  waited_ = 0;
  shown_ = 0;
  // A win page covered by a gift box and then seen again is the same node, so it adds one win and
  // not two.
  if (screen == Screen::WinPage && page != lastWin_.get()) {
    ++wins_;
    lastWin_ = page;
  }
  if (screen == Screen::Dialog) {
    mark(std::string(name(screen)) + " " + page->name());
  } else if (screen != Screen::None) {
    mark(name(screen));
  }
}

void Autoplay::onPage(eng::Node& page, bool win) {
  if (waited_ < kPageWait) return;
  waited_ = 0;
  // A lost level is played again whatever the budget; only a won one goes on or, with the budget
  // spent, back home.
  std::string_view button = !win ? "restart" : budgetSpent() ? "home" : "continue";
  if (!tapButton(page, button))
    eng::log::warn("autoplay: ", page.name(), " shows no button ", button);
}

void Autoplay::onGiftBox(eng::Node& box) {
  if (waited_ < kPageWait) return;
  waited_ = 0;
  // While the cover is up it takes the tap; the get button is looked for in a later round, after
  // another kPageWait.
  eng::Node* cover = box.find("openMask");
  if (cover && cover->active_in_hierarchy()) {
    pointer_.tap(*cover);
  } else if (!tapButton(box, "get")) {
    eng::log::warn("autoplay: the gift box shows no button get");
  }
}

void Autoplay::onDialog(eng::Node& dialog) {
  // A spent run leaves the home screen as it is, dialogs and all.
  if (budgetSpent() && world_.scene_name() == kHomeScene) {
    onHome();
    return;
  }
  if (waited_ < kPageWait) return;
  waited_ = 0;
  // Not null here, as look() reports Dialog only for names that dialogWay() finds.
  const DialogWay& way = *dialogWay(dialog.name());
  eng::Node* free = way.take.empty() ? nullptr : findButton(dialog, way.take);
  // Each free button is tapped once. On the wheel the first round taps "free", later rounds find
  // no button while it turns, and then "close" is tapped. A way without a close name gets no
  // further tap.
  bool fresh = free && std::ranges::none_of(taken_, [&](const auto& t) { return t.get() == free; });
  if (fresh) {
    taken_.emplace_back(free);
    pointer_.tap(*free);
    mark(std::string(way.take) + " on " + dialog.name());
    return;
  }
  // A dialog busy with its free prize (a turning wheel) hides its buttons for a while.
  eng::Node* close = way.close.empty() ? nullptr : findButton(dialog, way.close);
  if (close) pointer_.tap(*close);
}

void Autoplay::onHome() {
  if (budgetSpent()) {
    // waited_ is left running here, so it adds up from the last reset to the full linger time.
    if (waited_ >= kHomeLinger) eng::Device::instance().request_quit();
    return;
  }
  if (waited_ < kPageWait) return;
  waited_ = 0;
  if (!tapButton(*world_.find("Canvas"), "enterGame"))
    eng::log::warn("autoplay: the home screen has no enterGame");
}

void Autoplay::onBoard(G1_Tavoro_Game& game) {
  // Done each frame, ahead of the wait for the next tap, so the clock is held between taps as
  // well.
  holdClock(game);
  if (waited_ < kTapEvery) return;
  auto pair = linkablePair(game);
  // waited_ is not reset without a tap, so the search runs again next frame and the first pair on
  // offer is taken at once.
  if (!pair) return;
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
  // The setting is in seconds and the clock counts ticks, so the product is rounded to the nearest
  // whole tick.
  clock->cap(static_cast<std::int32_t>(
      std::lround(*settings_.level_clock * G1_Tavoro_LevelClock::kTicksPerSecond)));
}

bool Autoplay::tapButton(const eng::Node& root, std::string_view arg) {
  eng::Node* button = findButton(root, arg);
  if (button) pointer_.tap(*button);
  return button != nullptr;
}

eng::Node* Autoplay::findButton(const eng::Node& root, std::string_view call) const {
  // Matches a call by its argument, or by its handler when it has no argument: "free" finds a
  // button that passes "free", and "closePage" one that calls closePage with nothing. A handler's
  // name is ignored once there is an argument, since several buttons can share one handler.
  auto bound = [call](const eng::ButtonCall& c) {
    return c.arg == call || (c.arg.empty() && c.handler == call);
  };
  for (eng::Button* button : root.get_components_in_children<eng::Button>())
    if (std::ranges::any_of(button->calls, bound) && button->can_click() &&
        onScreen(*button->node()))
      return button->node();
  return nullptr;
}

bool Autoplay::onScreen(const eng::Node& node) const {
  const eng::Node* canvas = world_.find("Canvas");
  if (!canvas) return false;
  // Where PointerInput::tap presses, in canvas units (the root canvas spans 0..size).
  eng::Vec2 centre = node.to_world(node.local_rect().center());
  eng::Vec2 size = canvas->size();
  // Only the centre counts, edges included: a tile that is partly outside can still be tapped
  // while its centre is inside.
  return centre.x >= 0 && centre.y >= 0 && centre.x <= size.x && centre.y <= size.y;
}

void Autoplay::mark(std::string_view what) const {
  eng::log::info("autoplay: ", what, " at frame ", world_.frame_count());
}
