// G1_Tavoro_PropBar: the four prop buttons under the board ("hint", "upset", "bomb",
// "frozen", in the order of the global propKey) and the looks of the props, on the game
// scene's "Canvas" beside the game controller. It owns the buttons' count badges, the hint
// button's cover, the idle tips on the hint and shuffle buttons and their alternation, the
// frozen clock's glow and screen overlay, the frozen button's low-time attention, and the
// flying bombs with their explosions.
//
// What a prop does to the level is the controller's; this part only shows it. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/motion/animator.h"
#include "engine/ui/alpha_group.h"

class G1_Tavoro_PropBar : public eng::Component {
 public:
  // Binds props, hintNd, frozenEffect, frozenBtnPartic, hintTipEffect, upsetTipEffect and
  // frozenMask for templates.
  static void register_type();

  // Shows each button's count, or its "add" sign at 0.
  void updateProp();
  // With clear, both tips rest; otherwise the next tip shows, alternating between the hint
  // and the shuffle button, and only the hint once 10 or fewer tiles are left.
  void doPropTip(bool clear, std::int32_t tilesLeft);
  // The hint button's cover, shown while a hint is displayed.
  void showHintCover(bool show);
  bool hintCoverShown() const;
  // The frozen clock's glow on its button and its overlay on the screen.
  void showFrozenEffect(bool show);
  // The frozen button's attention while time runs low.
  void showFrozenBtnEffect(bool show);
  // Flight j of count of a bomb from its button to target; then arrived runs (at once when
  // the button or the bomb is missing).
  void flyBomb(const eng::Node& target, std::int32_t j, std::int32_t count,
               std::function<void()> arrived);
  // A bomb's explosion at a point of the world; the first of a volley also booms.
  void explode(eng::Vec2 at, bool first);

  eng::Node* frozenBtnPartic() const { return frozenBtnPartic_.get(); }

 private:
  // The frozen button: the parent of the first glow.
  eng::Node* frozenBtn() const;
  void showFrozenMask(bool show);

  eng::Ref<eng::Node> props_;         // the buttons, in the order of propKey
  eng::Ref<eng::AlphaGroup> hintNd_;  // the hint button; "cover" while a hint shows
  std::vector<eng::Ref<eng::AlphaGroup>> frozenEffect_;
  eng::Ref<eng::Node> frozenBtnPartic_;
  eng::Ref<eng::Animator> hintTipEffect_;
  eng::Ref<eng::Node> upsetTipEffect_;
  eng::Ref<eng::AlphaGroup> frozenMask_;

  std::int32_t propRamTipIndex_ = 0;
};
