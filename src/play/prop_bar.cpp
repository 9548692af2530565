/*
 * Drives the look of the prop buttons: counts, idle tips, the frozen clock and the bomb flights.
 * Parts are looked up by child name under the bound fields, and a missing part mostly costs just
 * its own effect. Endless spins run until stopSpin ends them, so a call that shows an effect needs
 * its counterpart that hides it. Bombs and explosions are borrowed from G1_Tavoro_Pool and given
 * back by deactivating them.
 */
#include "src/play/prop_bar.h"

#include <string>
#include <utility>

#include "engine/core/registry.h"
#include "engine/motion/tweens.h"
#include "engine/ui/text.h"
#include "src/play/effects.h"
#include "src/play/pool.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/timer.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

// Turns a node by -360 degrees every `seconds`, for ever.
void spin(eng::Node* node, float seconds) {
  node->set_rotation(0);
  eng::tween::rotate(node, -360, seconds).ease(eng::Ease::Linear).loops(-1);
}

void stopSpin(eng::Node* node) {
  // Killing the motion leaves the node at the angle it had reached, hence the reset that follows.
  eng::tween::kill_target(node);
  node->set_rotation(0);
}

// Accepts a null parent, so a lookup can be fed straight from another one that may have found
// nothing.
eng::Node* child(const eng::Node* parent, std::string_view name) {
  return parent ? parent->find(name) : nullptr;
}

void setActive(const eng::Node* parent, std::string_view name, bool active) {
  if (eng::Node* node = child(parent, name)) node->set_active(active);
}

// The bomb button jumps as each bomb leaves.
void punch(eng::Node* button) {
  auto punch = eng::tween::sequence();
  // Returns to UIScale, not to 1. The jump takes 0.1 s, the same as the gap between two bombs in
  // flyBomb, so one ends as the next begins.
  punch.append(eng::tween::scale(button, Global::UIScale * 1.3f, 0.05f))
      .append(eng::tween::scale(button, Global::UIScale, 0.05f))
      .target(button);
}

}  // namespace

void G1_Tavoro_PropBar::register_type() {
  using Bar = G1_Tavoro_PropBar;
  eng::register_type<Bar>("G1_Tavoro_PropBar")
      .field("props", &Bar::props_)
      .field("hintNd", &Bar::hintNd_)
      .field("frozenEffect", &Bar::frozenEffect_)
      .field("frozenBtnPartic", &Bar::frozenBtnPartic_)
      .field("hintTipEffect", &Bar::hintTipEffect_)
      .field("upsetTipEffect", &Bar::upsetTipEffect_)
      .field("frozenMask", &Bar::frozenMask_);
}

// --- buttons ---

void G1_Tavoro_PropBar::updateProp() {
  if (!props_) return;
  // Button i shows the count of propKey[i], so the order of the children has to match the keys.
  // The loop ends with the shorter of the two.
  for (std::size_t i = 0; i < props_->child_count() && i < Global::propKey.size(); ++i) {
    eng::Node* button = props_->child(i);
    std::int32_t count = Global::getPropNumByKey(Global::propKey[i]);
    setActive(button, "add", count == 0);
    setActive(button, "num", count != 0);
    if (eng::Node* label = button->find("num/Text"))
      if (auto* text = label->get_component<eng::Text>()) text->text = std::to_string(count);
  }
}

void G1_Tavoro_PropBar::showHintCover(bool show) {
  if (hintNd_) setActive(hintNd_->node(), "cover", show);
}

bool G1_Tavoro_PropBar::hintCoverShown() const {
  eng::Node* cover = hintNd_ ? child(hintNd_->node(), "cover") : nullptr;
  return cover && cover->active_self();
}

// --- idle tips ---

void G1_Tavoro_PropBar::doPropTip(bool clear, std::int32_t tilesLeft) {
  if (clear) {
    if (hintTipEffect_) hintTipEffect_->play("01-idle", true);
    if (upsetTipEffect_) stopSpin(upsetTipEffect_.get());
    return;
  }
  bool hintShown = hintCoverShown();
  std::int32_t k = propRamTipIndex_;
  // With more than 10 tiles the tips take turns: index 0 lights the hint, 1 spins the upset
  // button, 2 lights the hint again. While the hint cover is up, an even turn returns without
  // advancing, so the upset tip has to wait as well.
  if (tilesLeft > 10) {
    if (k % 2 == 0 && hintShown) return;
  } else {
    // With 10 tiles or fewer the index is put back to 0 on each call, so only the hint is offered.
    k = propRamTipIndex_ = 0;
    if (hintShown) return;
  }
  if (k % 2 == 0) {
    if (hintTipEffect_) hintTipEffect_->play("02-light", true);
  } else if (upsetTipEffect_) {
    spin(upsetTipEffect_.get(), 5);
  }
  propRamTipIndex_ += 1;
}

// --- frozen clock ---

eng::Node* G1_Tavoro_PropBar::frozenBtn() const {
  // The button is found as the parent of the first effect group, so that group has to sit directly
  // under it.
  return !frozenEffect_.empty() && frozenEffect_[0] ? frozenEffect_[0]->node()->parent() : nullptr;
}

void G1_Tavoro_PropBar::showFrozenEffect(bool show) {
  for (auto& group : frozenEffect_)
    if (group) eng::tween::fade(group.get(), show ? 1.0f : 0.0f, 0.3f);
  showFrozenMask(show);
  if (show) MO_Tool::playEffect("dongjie");
  eng::Node* button = frozenBtn();
  setActive(button, "icon", !show);
  if (eng::Node* frozen = child(button, "frozen")) {
    frozen->set_active(show);
    if (show) {
      spin(frozen, 5);
    } else {
      stopSpin(frozen);
    }
  }
}

// The screen's blue overlay breathes while the clock is frozen.
void G1_Tavoro_PropBar::showFrozenMask(bool show) {
  if (!frozenMask_) return;
  eng::AlphaGroup* mask = frozenMask_.get();
  // A fade-out still running would otherwise reach its on_complete and deactivate the parent of a
  // mask that has just been shown again.
  eng::tween::kill(mask->instance_id());
  if (show) {
    if (mask->node()->parent()) mask->node()->parent()->set_active(true);
    fadeThenPulse(mask, {200.0f / 255, 0.1f}, {150.0f / 255, 0.83f}, {200.0f / 255, 0.87f});
    return;
  }
  eng::tween::fade(mask, 0, 0.1f)
      .id(mask->instance_id())
      .on_complete([mask = eng::Ref<eng::AlphaGroup>(mask)] {
        if (mask && mask->node()->parent()) mask->node()->parent()->set_active(false);
      });
}

void G1_Tavoro_PropBar::showFrozenBtnEffect(bool show) {
  if (eng::Node* icon = child(frozenBtn(), "icon")) {
    if (show) {
      icon->set_active(true);
      spin(icon, 7);
    } else {
      stopSpin(icon);
    }
  }
  if (frozenBtnPartic_) frozenBtnPartic_->set_active(show);
}

// --- bomb ---

void G1_Tavoro_PropBar::flyBomb(const eng::Node& target, std::int32_t j, std::int32_t count,
                                std::function<void()> arrived) {
  eng::Node* button = child(props_.get(), "bomb");
  eng::Node* bomb = G1_Tavoro_Pool::getNd("flyBomb");
  // Without its flight the tile still goes, so the board never waits behind the mask.
  if (!button || !bomb) {
    if (bomb) bomb->set_active(false);
    // Called without a check here and at the end of the flight, so the caller has to pass a
    // function that is not empty.
    arrived();
    return;
  }
  bomb->set_parent(node());
  bomb->set_local_scale(0);
  // Button and tile may hang under other parents, so both positions are converted to the space of
  // this node, the bomb's new parent.
  eng::Vec2 from = node()->to_local(button->world_position());
  eng::Vec2 to = node()->to_local(target.world_position());
  bomb->set_local_position(from);
  // Later bombs fly faster, so a batch lands together. Of 3 bombs, j = 0 has a half of 0.45 s and
  // lands after 0.1 + 0.9 = 1.0 s; j = 2 waits 0.2 s, has a half of 0.35 s and lands after 0.2 +
  // 0.1 + 0.7 = 1.0 s.
  float half = static_cast<float>(count - j) * 0.05f + 0.3f;

  // The scale grows from 0 to 1, then by 1 more to 2 at the midpoint, and shrinks back to 1 at the
  // target. Each join runs the matching half of the path alongside.
  auto flight = eng::tween::sequence();
  flight.append_interval(static_cast<float>(j) * 0.1f)
      .append_callback([button = eng::Ref<eng::Node>(button)] {
        if (!button) return;
        punch(button.get());
        MO_Tool::playEffect("dropboom");
      })
      .append(eng::tween::scale(bomb, 1, 0.1f))
      .append(eng::tween::scale(bomb, 1, half).relative().ease(eng::Ease::InSine))
      .join(eng::tween::move_local(bomb, (from + to) * 0.5f, half).ease(eng::Ease::InSine))
      .append(eng::tween::scale(bomb, -1, half).relative().ease(eng::Ease::OutSine))
      .join(eng::tween::move_local(bomb, to, half).ease(eng::Ease::OutSine))
      .append_callback([bomb = eng::Ref<eng::Node>(bomb), arrived = std::move(arrived)] {
        if (bomb) bomb->set_active(false);
        arrived();
      })
      .target(bomb);
}

void G1_Tavoro_PropBar::explode(eng::Vec2 at, bool first) {
  if (eng::Node* explosion = G1_Tavoro_Pool::getNd("baozha2")) {
    explosion->set_parent(node());
    explosion->set_local_scale(1);
    explosion->set_local_position(node()->to_local(at));
    playEffectNode(explosion);
    // Deactivating the node is what frees it in the pool; an explosion within these 0.8 s gets
    // another node.
    CorvaneSDKTimer::Once(
        0.8f,
        [explosion = eng::Ref<eng::Node>(explosion)] {
          if (explosion) explosion->set_active(false);
        },
        node());
  }
  // Lets a caller that sets off several explosions play the sound once. It does not depend on the
  // pool having supplied a node.
  if (first) MO_Tool::playEffect("boom_1");
}
