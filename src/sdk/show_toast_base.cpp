/*
 * Runs a toast as a chain of tween callbacks: showToast() starts an entry, its completion calls
 * stay(), the interval there ends in start_exit(), and the exit's completion calls finish(), which
 * deactivates the node. tween holds the running entry or exit and sequence the stay, so
 * stop_motion() kills both before a new chain or an early exit begins. The callbacks are wrapped
 * by later(), which skips the step once the component is gone.
 */
#include "src/sdk/show_toast_base.h"

#include <functional>

#include "engine/core/node.h"
#include "engine/motion/tweens.h"
#include "src/sdk/config_data.h"

namespace {

using Type = CorvaneSDK_ToasShowType;

// Height of the overlay's reference resolution: 720 x 1280 in portrait, 1280 x 720 else.
float reference_height() { return CorvaneSDK_ConfigData::isVertical ? 1280.0f : 720.0f; }

}  // namespace

void CorvaneSDK_ShowToastBase::awake() {
  // Both fields are rewritten in place, so this must run once only and before the first show. With
  // time 1 and speed 2, speed becomes 0.5 and duration() answers 0.5 seconds; a speed of 0 stays 0
  // and gives zero-length animations.
  moveDis *= range;
  if (speed != 0) speed = 1 / speed;
}

void CorvaneSDK_ShowToastBase::showToast(const std::string& des) {
  stop_motion();
  if (txt)
    txt->text = des;
  else if (txtPro)
    txtPro->text = des;
  // A Scale exit leaves the node at scale 0, and of the entries only Scale sets the scale itself.
  node()->set_local_scale(1);
  node()->set_active(true);
  // With posYPct 0.3 this is 384 in portrait and 216 otherwise. Scale and Fade entries stay there;
  // the two move entries replace it with initPos.
  set_position({0, posYPct * reference_height()});
  tween = entry(showType).on_complete(later(&CorvaneSDK_ShowToastBase::stay)).target(node());
}

void CorvaneSDK_ShowToastBase::hideQuick() {
  stop_motion();
  start_exit();
}

void CorvaneSDK_ShowToastBase::stop_motion() {
  tween.kill();
  sequence.kill();
}

void CorvaneSDK_ShowToastBase::stay() {
  sequence = eng::tween::sequence()
                 .append_interval(stayTime)
                 .append_callback(later(&CorvaneSDK_ShowToastBase::start_exit))
                 .target(node());
}

void CorvaneSDK_ShowToastBase::start_exit() {
  tween = exit(hideType).on_complete(later(&CorvaneSDK_ShowToastBase::finish)).target(node());
}

eng::Sequence CorvaneSDK_ShowToastBase::entry(CorvaneSDK_ToasShowType type) {
  eng::Vec2 raised = initPos + eng::Vec2{0, moveDis};
  eng::Sequence seq = eng::tween::sequence();
  switch (type) {
    case Type::Scale:
      node()->set_local_scale(0);
      seq.append(eng::tween::scale(node(), 1, duration()).ease(eng::Ease::OutBack));
      break;
    case Type::Fade:
      group().alpha = 0;
      seq.append(fade_to(1).ease(eng::Ease::OutBack));
      break;
    case Type::MoveUp:
      set_position(initPos);
      seq.append(move_to(raised, eng::Ease::OutBack));
      break;
    case Type::FadeAndMoveUp:
      set_position(initPos);
      group().alpha = 0;
      seq.append(move_to(raised, eng::Ease::OutBack)).join(fade_to(1));
      break;
  }
  return seq;
}

eng::Sequence CorvaneSDK_ShowToastBase::exit(CorvaneSDK_ToasShowType type) {
  eng::Sequence seq = eng::tween::sequence();
  switch (type) {
    case Type::Scale:
      seq.append(eng::tween::scale(node(), 0, duration()).ease(eng::Ease::InBack));
      break;
    case Type::Fade:
      seq.append(fade_to(0));
      break;
    case Type::MoveUp:
      seq.append(move_to(initPos + eng::Vec2{0, moveDis}, eng::Ease::InBack));
      break;
    case Type::FadeAndMoveUp:
      // Measured from the current position, so the toast keeps rising: with initPos at 0 and
      // moveDis 100, a finished move entry left it at 100 and this goes to 200.
      seq.append(move_to(position() + eng::Vec2{0, moveDis}, eng::Ease::InBack)).join(fade_to(0));
      break;
  }
  return seq;
}

void CorvaneSDK_ShowToastBase::finish() {
  node()->set_active(false);
  // Tested directly because group() would add an AlphaGroup to a toast that never fades.
  if (canvasGroup) canvasGroup->alpha = 1;
}

std::function<void()> CorvaneSDK_ShowToastBase::later(void (CorvaneSDK_ShowToastBase::*step)()) {
  return [self = eng::Ref<CorvaneSDK_ShowToastBase>(this), step] {
    if (self) (self.get()->*step)();
  };
}

eng::Vec2 CorvaneSDK_ShowToastBase::position() const { return node()->rect().anchored_position; }

void CorvaneSDK_ShowToastBase::set_position(eng::Vec2 p) { node()->rect().anchored_position = p; }

eng::Tween CorvaneSDK_ShowToastBase::move_to(eng::Vec2 to, eng::Ease ease) {
  eng::Ref<CorvaneSDK_ShowToastBase> self = this;
  return eng::tween::to([self] { return self ? self->position() : eng::Vec2{}; },
                        [self](eng::Vec2 p) { if (self) self->set_position(p); }, to, duration())
      .ease(ease)
      .target(node());
}

eng::Tween CorvaneSDK_ShowToastBase::fade_to(float alpha) { return eng::tween::fade(&group(), alpha, duration()); }

eng::AlphaGroup& CorvaneSDK_ShowToastBase::group() {
  if (!canvasGroup) {
    canvasGroup = node()->get_or_add_component<eng::AlphaGroup>();
  }
  return *canvasGroup;
}
