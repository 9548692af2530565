// Tutorial: the guide of a new player, on the overlay "tutorial", the last child of the game
// scene's "Canvas". It shows a pointing hand with one line of text, one step at a time:
//   firstPair   level 1: the hand on a linkable pair, first tile then second; the level's
//               clock stands still while it shows
//   secondPair  level 1, after the first: the hand on the next linkable pair
//   hint        any level, the first time the player is idle long enough for the prop tips:
//               the hand on the hint button
// Each step is shown once: its stored key is set as it appears. While a step shows, the
// overlay takes every tap: a tap on what the hand points at goes on to it, a tap anywhere
// else ends the step. The daily challenge has no guide.
//
// Template: "block" (the full-screen tap catcher), "hand" (its child "icon" bobs; the
// fingertip lies at the hand's origin) and "tip" (the line's box) with its Text "tip/label".
// Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"

class G1_Tavoro_Game;
class G1_Tavoro_LinkItem;

class Tutorial : public eng::Component, public eng::PointerHandler {
 public:
  enum class Step { None, FirstPair, SecondPair, Hint };

  static constexpr float kSettle = 0.8f;  // the board's pop-in before the first step shows
  static constexpr std::string_view kHintButton = "Canvas/bottomUI/props/hint";

  // Binds block, hand, tip and tipLab for templates.
  static void register_type();

  // The stored key that marks a step as shown.
  static std::string_view key(Step step);

  // Where the line's centre goes for a target at `at` (the hand's fingertip), all in the
  // screen's units (y up): on the roomier side of the target, under the hand, inside the
  // screen, and clear of every rectangle of `keepClear` (the pair's tiles) that it would
  // cover, on the other side when this side has no room.
  static eng::Vec2 linePlace(const eng::Rect& screen, eng::Vec2 lineSize, eng::Vec2 at,
                             std::span<const eng::Rect> keepClear);

  Step step() const { return step_; }

  void on_pointer_click(const eng::PointerEvent& event) override;

 protected:
  void start() override;
  void update(float dt) override;

 private:
  // The step due now on this level; None when none is.
  Step due(const G1_Tavoro_Game& game) const;
  void show(Step step, G1_Tavoro_Game& game);
  // Ends the shown step (also when the player taps elsewhere).
  void finish();
  // Puts the hand's fingertip on the node's centre and the line where linePlace says.
  void pointAt(const eng::Node& target);
  // Both tiles of the pair step are still on the board.
  bool pairLeft() const;
  // The node the hand points at now; null when it is gone.
  eng::Node* target() const;
  G1_Tavoro_Game* game() const;

  eng::Ref<eng::Node> block_;
  eng::Ref<eng::Node> hand_;
  eng::Ref<eng::Node> tip_;
  eng::Ref<eng::Text> tipLab_;

  Step step_ = Step::None;
  float ready_ = 0;  // seconds the board has taken taps
  eng::Ref<G1_Tavoro_LinkItem> first_;
  eng::Ref<G1_Tavoro_LinkItem> second_;
  eng::Ref<eng::Node> button_;
};
