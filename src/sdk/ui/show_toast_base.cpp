#include "src/sdk/ui/show_toast_base.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_bounds.h"
#include "engine/ui/scroll_view.h"
#include "src/sdk/runtime/config_data.h"

namespace {

using Type = CorvaneSDK_ToasShowType;

// Room kept between a toast and the letters around it, and the step of the search for it.
constexpr float kClearance = 8;

// Height of the overlay's reference resolution: 720 x 1280 in portrait, 1280 x 720 else.
float reference_height() { return CorvaneSDK_ConfigData::isVertical ? 1280.0f : 720.0f; }

eng::Rect canvas_rect(const eng::Node& node) {
  return eng::transformed_bounds(node.local_to_world(), node.local_rect());
}
bool covers(const eng::Rect& outer, const eng::Rect& inner) {
  return outer.x <= inner.x + 1 && outer.y <= inner.y + 1 &&
         outer.x + outer.w >= inner.x + inner.w - 1 && outer.y + outer.h >= inner.y + inner.h - 1;
}
bool meet(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A layer that hides the screen under it: it spans the canvas and shows a picture over all
// of it, on itself or on a child (a dialog's dimming mask, a scene's background).
bool hides_screen(const eng::Node& layer, const eng::Rect& screen) {
  if (!layer.active_in_hierarchy() || layer.destroying() || !covers(canvas_rect(layer), screen))
    return false;
  auto shows = [&](const eng::Node& node) {
    auto* image = node.get_component<eng::Image>();
    return image && image->enabled() && covers(canvas_rect(node), screen) &&
           image->color.a * eng::AlphaGroup::alpha_of(node) >= 0.3f;
  };
  return shows(layer) || std::ranges::any_of(layer.children(), [&](const auto& child) {
           return child->active_self() && shows(*child);
         });
}

// The visible texts of a subtree, but for what scrolls (a list moves under a toast anyway)
// and what is going (a dialog closed as it asked for the toast).
void add_texts(const eng::Node& node, const eng::Node* except, std::vector<eng::Rect>& out) {
  if (!node.active_self() || node.destroying() || &node == except) return;
  if (auto* text = node.get_component<eng::Text>();
      text && text->enabled() && !text->text.empty() &&
      text->color.a * eng::AlphaGroup::alpha_of(node) > 0.01f)
    out.push_back(eng::transformed_bounds(node.local_to_world(), text->ink_rect()));
  auto* scroll = node.get_component<eng::ScrollView>();
  const eng::Node* content = scroll ? scroll->content.get() : nullptr;
  for (const auto& child : node.children())
    if (child.get() != content) add_texts(*child, except, out);
}

// Where the letters a toast must leave clear are, in canvas units: those of each canvas
// drawn under the overlay, from its top-most layer that hides the screen up, and those on
// the overlay but the toast's own (other toasts).
std::vector<eng::Rect> screen_texts(const eng::Node& overlay, const eng::Node& toast) {
  std::vector<eng::Canvas*> canvases;
  eng::Canvas::collect(eng::world(), canvases);
  std::vector<eng::Rect> texts;
  add_texts(overlay, &toast, texts);
  for (eng::Canvas* canvas : canvases) {
    const eng::Node& root = *canvas->node();
    if (&root == &overlay) break;
    eng::Rect screen = canvas_rect(root);
    const auto& layers = root.children();
    auto top = std::find_if(layers.rbegin(), layers.rend(),
                            [&](const auto& layer) { return hides_screen(*layer, screen); });
    for (auto layer = top == layers.rend() ? layers.begin() : std::prev(top.base());
         layer != layers.end(); ++layer)
      add_texts(**layer, nullptr, texts);
  }
  return texts;
}

}  // namespace

void CorvaneSDK_ShowToastBase::awake() {
  moveDis *= range;
  if (speed != 0) speed = 1 / speed;
}

void CorvaneSDK_ShowToastBase::showToast(const std::string& des) {
  stop_motion();
  if (txt)
    txt->text = des;
  else if (txtPro)
    txtPro->text = des;
  node()->set_local_scale(1);
  node()->set_active(true);
  shift_ = {};
  shift_ = clear_of_texts(resting_place());
  set_position(eng::Vec2{0, posYPct * reference_height()} + shift_);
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

eng::Vec2 CorvaneSDK_ShowToastBase::resting_place() const {
  bool moves = showType == Type::MoveUp || showType == Type::FadeAndMoveUp;
  return moves ? initPos + eng::Vec2{0, moveDis} : eng::Vec2{0, posYPct * reference_height()};
}

// The nearest place above or below the resting place, in steps, where the toast and some
// room around it meet no letters and stay on the screen; none when it is clear already or
// nowhere is.
eng::Vec2 CorvaneSDK_ShowToastBase::clear_of_texts(eng::Vec2 rest) const {
  const eng::Node* overlay = node()->parent();
  while (overlay && overlay->parent()) overlay = overlay->parent();
  if (!overlay) return {};
  eng::Rect screen = canvas_rect(*overlay);
  eng::Rect box = node()->local_rect();
  eng::Vec2 centre = screen.center() + rest;
  eng::Rect at_rest{centre.x + box.x - kClearance, centre.y + box.y - kClearance,
                    box.w + 2 * kClearance, box.h + 2 * kClearance};
  std::vector<eng::Rect> texts = screen_texts(*overlay, *node());
  for (float step = 0; step <= screen.h; step += kClearance) {
    for (float dy : {step, -step}) {
      eng::Rect moved{at_rest.x, at_rest.y + dy, at_rest.w, at_rest.h};
      if (moved.y < screen.y || moved.y + moved.h > screen.y + screen.h) continue;
      if (std::ranges::none_of(texts, [&](const eng::Rect& t) { return meet(moved, t); }))
        return {0, dy};
    }
  }
  return {};
}

eng::Sequence CorvaneSDK_ShowToastBase::entry(CorvaneSDK_ToasShowType type) {
  eng::Vec2 start = initPos + shift_;
  eng::Vec2 raised = start + eng::Vec2{0, moveDis};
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
      set_position(start);
      seq.append(move_to(raised, eng::Ease::OutBack));
      break;
    case Type::FadeAndMoveUp:
      set_position(start);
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
      seq.append(move_to(initPos + shift_ + eng::Vec2{0, moveDis}, eng::Ease::InBack));
      break;
    case Type::FadeAndMoveUp:
      seq.append(move_to(position() + eng::Vec2{0, moveDis}, eng::Ease::InBack)).join(fade_to(0));
      break;
  }
  return seq;
}

void CorvaneSDK_ShowToastBase::finish() {
  node()->set_active(false);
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
                        [self](eng::Vec2 p) {
                          if (self) self->set_position(p);
                        },
                        to, duration())
      .ease(ease)
      .target(node());
}

eng::Tween CorvaneSDK_ShowToastBase::fade_to(float alpha) {
  return eng::tween::fade(&group(), alpha, duration());
}

eng::AlphaGroup& CorvaneSDK_ShowToastBase::group() {
  if (!canvasGroup) {
    canvasGroup = node()->get_or_add_component<eng::AlphaGroup>();
  }
  return *canvasGroup;
}
