/*
 * Runs the guide as a small state machine around step_. While it is None, update waits for a
 * settled board, asks due for a step and hands it to show, which picks the tiles or the button and
 * turns the overlay on. From then on each tick either ends the step or moves the hand and the line
 * to the current target. Taps arrive separately in on_pointer_click, which passes them on or ends
 * the step. finish clears step_ together with the references that target and pairLeft read.
 */
#include "src/play/tutorial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "src/play/autoplay.h"
#include "src/play/game.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/game_mode.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

namespace {

using Global = G1_Tavoro_Global;

constexpr float kBobSeconds = 0.45f;  // the hand's tap motion, one way
constexpr float kBob = 16;            // how far the hand moves towards its target
constexpr float kTipAbove = 130;      // the line's centre above a target low on the screen
constexpr float kTipBelow = 190;      // and below one high on it, under the hand
constexpr float kEdge = 10;           // the line keeps this far from the screen's edge and the pair

// The node's rectangle in the units of room.
eng::Rect rectIn(const eng::Node& room, const eng::Node& node) {
  eng::Rect local = node.local_rect();
  // Two opposite corners go through world space; min and abs keep the size positive when a
  // negative scale swaps them. This holds as long as the nodes are not tilted against each other.
  eng::Vec2 a = room.to_local(node.to_world({local.x, local.y}));
  eng::Vec2 b = room.to_local(node.to_world({local.x + local.w, local.y + local.h}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::string_view line(Tutorial::Step step) {
  switch (step) {
    case Tutorial::Step::FirstPair:
      return "guide_first_pair";
    case Tutorial::Step::SecondPair:
      return "guide_second_pair";
    case Tutorial::Step::Hint:
      return "guide_hint";
    case Tutorial::Step::None:
      break;
  }
  return "";
}

bool shownBefore(Tutorial::Step step) {
  return CorvaneSDK_StorageMgr::GetInstance().GetInt(Tutorial::key(step)) != 0;
}

bool hits(const eng::Node* node, eng::Vec2 canvas_pos) {
  return node && node->local_rect().contains(node->to_local(canvas_pos));
}

}  // namespace

void Tutorial::register_type() {
  eng::register_type<Tutorial>("Tutorial")
      .field("block", &Tutorial::block_)
      .field("hand", &Tutorial::hand_)
      .field("tip", &Tutorial::tip_)
      .field("tipLab", &Tutorial::tipLab_);
}

std::string_view Tutorial::key(Step step) {
  switch (step) {
    case Step::FirstPair:
      return "tutorial_first_pair";
    case Step::SecondPair:
      return "tutorial_second_pair";
    case Step::Hint:
      return "tutorial_hint";
    case Step::None:
      break;
  }
  return "";
}

void Tutorial::start() {
  // Hides the overlay parts until a step is due, so they take no taps before that.
  finish();
  if (eng::Node* icon = hand_ ? hand_->find("icon") : nullptr) {
    // The bob moves the child, not hand_ itself, because pointAt sets the position of hand_ on
    // every tick of a step and would overwrite the motion.
    eng::tween::move_local_y(icon, icon->local_position().y + kBob, kBobSeconds)
        .ease(eng::Ease::InOutSine)
        .loops(-1, eng::LoopType::Yoyo);
  }
}

G1_Tavoro_Game* Tutorial::game() const {
  eng::Node* canvas = node()->parent();
  return canvas ? canvas->get_component<G1_Tavoro_Game>() : nullptr;
}

// The order matters: on level 1 the second pair is considered only once the first one's key is
// stored, and the hint only when neither pair step is due.
Tutorial::Step Tutorial::due(const G1_Tavoro_Game& game) const {
  if (Global::curGameMode == GameMode::chall) return Step::None;
  if (Global::addLevel(0) == 1) {
    if (!shownBefore(Step::FirstPair)) return Step::FirstPair;
    if (!shownBefore(Step::SecondPair)) return Step::SecondPair;
  }
  // The idle count-down has run out: the prop tips are showing.
  if (!shownBefore(Step::Hint) && game.hintTimer() <= 0) return Step::Hint;
  return Step::None;
}

void Tutorial::update(float dt) {
  G1_Tavoro_Game* level = game();
  if (!level) return;
  if (step_ == Step::None) {
    // A step waits for a board that takes taps and has settled.
    ready_ = linkablePair(*level) ? ready_ + dt : 0;
    if (ready_ < kSettle) return;
    if (Step next = due(*level); next != Step::None) show(next, *level);
    return;
  }
  // The hint step holds no tiles, so pairLeft would be false for it and end it at once.
  bool linked = step_ != Step::Hint && !pairLeft();
  eng::Node* pointed = target();
  if (level->isEnd || level->curTime() <= 0 || linked || !pointed) {
    finish();
    return;
  }
  // The first tap on a tile starts the clock; the first step holds it until the pair goes.
  if (step_ == Step::FirstPair) Global::isPause = true;
  // Repeated each tick so the hand follows a moving node and changes to the second tile once the
  // first is chosen.
  pointAt(*pointed);
}

void Tutorial::show(Step step, G1_Tavoro_Game& level) {
  // Stored before the target is looked up, so a step without a button or pair counts as shown too,
  // and its lookup and warning do not repeat every tick.
  CorvaneSDK_StorageMgr::GetInstance().SetInt(key(step), 1);
  if (step == Step::Hint) {
    button_ = eng::world().find(kHintButton);
    if (!button_) {
      eng::log::warn("tutorial: no hint button at ", kHintButton);
      return;
    }
  } else {
    auto pair = linkablePair(level);
    if (!pair) return;
    first_ = pair->first->get_component<G1_Tavoro_LinkItem>();
    second_ = pair->second->get_component<G1_Tavoro_LinkItem>();
  }
  // Set only after the lookups succeeded, so the early returns leave the guide idle; target below
  // already depends on it.
  step_ = step;
  for (eng::Node* part : {block_.get(), hand_.get(), tip_.get()})
    if (part) part->set_active(true);
  if (tipLab_) tipLab_->text = G1_Tavoro_i18nMgr::getLabel(line(step));
  if (eng::Node* pointed = target()) pointAt(*pointed);
}

void Tutorial::finish() {
  step_ = Step::None;
  // The next step has to wait the whole settling time again, for instance between the first and
  // the second pair.
  ready_ = 0;
  first_ = nullptr;
  second_ = nullptr;
  button_ = nullptr;
  for (eng::Node* part : {block_.get(), hand_.get(), tip_.get()})
    if (part) part->set_active(false);
}

bool Tutorial::pairLeft() const { return first_ && second_ && first_->valid && second_->valid; }

eng::Node* Tutorial::target() const {
  if (step_ == Step::Hint) return button_.get();
  G1_Tavoro_Game* level = game();
  // The hand moves on only when the chosen tile is first_. If the player chose second_ instead, it
  // stays on first_, the tile still needed.
  bool firstChosen = level && first_ && level->lastclick.get() == first_.get();
  G1_Tavoro_LinkItem* item = firstChosen ? second_.get() : first_.get();
  return item ? item->node() : nullptr;
}

void Tutorial::pointAt(const eng::Node& pointed) {
  if (!hand_ || !hand_->parent()) return;
  // Hand and line are both placed in the units of the hand's parent, so tip_ must share that
  // parent's space.
  const eng::Node& room = *hand_->parent();
  eng::Vec2 at = room.to_local(pointed.to_world(pointed.local_rect().center()));
  hand_->set_local_position(at);
  if (!tip_) return;
  std::vector<eng::Rect> tiles;
  for (const G1_Tavoro_LinkItem* item : {first_.get(), second_.get()})
    if (item && step_ != Step::Hint) tiles.push_back(rectIn(room, *item->node()));
  tip_->set_local_position(linePlace(room.local_rect(), tip_->size(), at, tiles));
}

eng::Vec2 Tutorial::linePlace(const eng::Rect& screen, eng::Vec2 lineSize, eng::Vec2 at,
                              std::span<const eng::Rect> keepClear) {
  eng::Vec2 half = lineSize * 0.5f;
  float x = std::clamp(at.x, screen.x + half.x + kEdge, screen.x + screen.w - half.x - kEdge);
  float lowest = screen.y + half.y + kEdge, highest = screen.y + screen.h - half.y - kEdge;
  // From the target outwards (down: -1, up: +1), past every rectangle the line would cover.
  auto place = [&](float direction) {
    float y = at.y + direction * (direction < 0 ? kTipBelow : kTipAbove);
    for (bool moved = true; moved;) {
      moved = false;
      for (const eng::Rect& r : keepClear) {
        bool covers = y - half.y < r.y + r.h && y + half.y > r.y && x - half.x < r.x + r.w &&
                      x + half.x > r.x;
        if (!covers) continue;
        y = direction < 0 ? r.y - half.y - kEdge : r.y + r.h + half.y + kEdge;
        moved = true;
      }
    }
    return y;
  };
  float roomy = at.y > screen.center().y ? -1.f : 1.f;
  float y = place(roomy);
  // The other side is taken only if it fits whole. Otherwise the roomier side wins and the line is
  // pushed inside the screen, even if it then covers a tile.
  if (y < lowest || y > highest) {
    float other = place(-roomy);
    if (other >= lowest && other <= highest) return {x, other};
  }
  return {x, std::clamp(y, lowest, highest)};
}

void Tutorial::on_pointer_click(const eng::PointerEvent& event) {
  if (step_ == Step::None) return;
  if (step_ == Step::Hint) {
    // Looked up and hit-tested before finish, which clears button_. The overlay is hidden by the
    // time the click runs.
    auto* button = button_ ? button_->get_component<eng::Button>() : nullptr;
    bool onButton = button && hits(button_.get(), event.position);
    finish();
    if (onButton && button->can_click()) button->click();
    return;
  }
  for (G1_Tavoro_LinkItem* item : {first_.get(), second_.get()}) {
    if (item && hits(item->node(), event.position)) {
      // Either tile may be tapped first. The tap can complete the pair, so pairLeft is asked
      // afterwards and the clock is not held for a pair that is gone.
      item->tap();
      // A tile tap starts the clock; the first step holds it from this very tick.
      if (step_ == Step::FirstPair && pairLeft()) Global::isPause = true;
      return;
    }
  }
  finish();
}
