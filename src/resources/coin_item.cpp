/*
 * Keeps an on-screen number in step with the stored coin balance. A balance change raises an event
 * whose handler, registered in start, redraws the label either by counting or at once, and floats
 * the difference when the balance is below the number shown. While coins fly in, landing_ holds
 * those redraws back and the step callback writes the number instead; the closing callback lifts
 * the hold and redraws from the store. The label's own text serves as the starting value of a
 * count, so no separate copy of the shown number is kept.
 */
#include "src/resources/coin_item.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/motion/tweens.h"
#include "src/resources/coin_mgr.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/store/stored_text.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/state/global.h"

namespace {

// A child of the label drawn like it, at its place.
eng::Text* copy_label_as_child(eng::Text& label, std::string name) {
  eng::Node* copy = label.node()->add_child(std::move(name));
  copy->rect().pivot = label.node()->rect().pivot;
  copy->set_size(label.node()->size());
  copy->set_local_scale(1);
  copy->set_local_position({0, 0});
  auto* text = copy->add_component<eng::Text>();
  text->font = label.font;
  text->font_size = label.font_size;
  text->alignment = label.alignment;
  text->wrap = label.wrap;
  text->line_spacing = label.line_spacing;
  text->color = label.color;
  text->raycast_target = label.raycast_target;
  return text;
}

}  // namespace

void G1_Tavoro_CoinItem::start() {
  CorvaneSDK_EventCenter::GetInstance().AddEventListener<bool>(G1_Tavoro_CoinMgr::kUpdateCoin,
                                                               updateCoinAct);
  updateLab(false);
  // Appended in start order; onScreen relies on that order to find the newest counter.
  eng::RunFields<Fields>::get().counters.emplace_back(this);
}

G1_Tavoro_CoinItem* G1_Tavoro_CoinItem::onScreen() {
  auto& counters = eng::RunFields<Fields>::get().counters;
  // Counters do not take themselves off the list in on_destroy, so dead entries and those about to
  // be destroyed are dropped here, before the search.
  std::erase_if(counters, [](const eng::Ref<G1_Tavoro_CoinItem>& c) {
    return !c || c->node()->destroying();
  });
  auto shown = std::find_if(
      counters.rbegin(), counters.rend(),
      [](const eng::Ref<G1_Tavoro_CoinItem>& c) { return c->is_active_and_enabled(); });
  return shown == counters.rend() ? nullptr : shown->get();
}

void G1_Tavoro_CoinItem::on_destroy() {
  CorvaneSDK_EventCenter::GetInstance().RemoveEventListener<bool>(G1_Tavoro_CoinMgr::kUpdateCoin,
                                                                  updateCoinAct);
}

std::int32_t G1_Tavoro_CoinItem::shown_number(std::int32_t balance) const {
  return stored_text::parse_int(numLab->text).value_or(balance);
}

void G1_Tavoro_CoinItem::updateLab(bool anima) {
  // A redraw during a flight is dropped, not queued. The flight's closing callback calls updateLab
  // after clearing landing_ and reads the balance at that moment, so the change still shows.
  if (!numLab || landing_) return;
  std::int32_t to = G1_Tavoro_CoinMgr::getVal();
  // Read from the label, so a count stopped halfway goes on from the number it had reached. With
  // "100" shown and a balance of 70, "-30" floats up and the label counts from 100 to 70. A label
  // that is no number gives from equal to to, and nothing floats.
  std::int32_t from = shown_number(to);
  if (to < from) showCoinAnima(from - to);
  // A count still running would overwrite the new balance.
  eng::tween::kill_target(numLab.get());
  if (anima) {
    MO_Tool::scrollNum(numLab.get(), static_cast<float>(from), static_cast<float>(to), {}, {},
                       kCountSeconds);
  } else {
    numLab->text = std::to_string(to);
  }
}

void G1_Tavoro_CoinItem::showCoinAnima(std::int32_t num) {
  if (!numLab) return;
  eng::Text* text = copy_label_as_child(*numLab, "fadeText");
  text->text = "-" + std::to_string(num);
  eng::Node* fading = text->node();
  // The callback runs about 1.7 seconds later (0.4 rise, 1.0 rest, 0.3 fade), when the node may
  // already be gone, so it holds a Ref and not the bare pointer.
  eng::Ref<eng::Node> doomed = fading;
  eng::tween::sequence()
      .append(eng::tween::move_local_y(fading, 60, 0.4f).relative())
      .append_interval(1.0f)
      .append(eng::tween::move_local_y(fading, 30, 0.3f).relative())
      .join(eng::tween::fade(text, 0, 0.3f))
      .append_callback([doomed] {
        if (doomed) doomed->destroy();
      })
      .target(fading);
}

void G1_Tavoro_CoinItem::flyCoins(eng::Vec2 fromPos) {
  if (!numLab) return;
  std::int32_t from = shown_number(G1_Tavoro_CoinMgr::getVal());
  eng::tween::kill_target(numLab.get());
  // The number of coins is known only once ShowCoinAni returns, yet the step callback has to be
  // built before that call. The shared value bridges the two; while it is still 0 the callback
  // returns early, which also avoids a division by zero.
  auto sent = std::make_shared<std::int32_t>(0);
  eng::Ref<G1_Tavoro_CoinItem> self = this;
  eng::Node* icon = node()->find("icon");
  CorvaneSDK_CoinAniNodeData data;
  data.fromPos = fromPos;
  data.toPos = (icon ? icon : node())->world_position();
  data.stepCallback = [self, from, sent](std::int32_t arrived) {
    if (!self || !self->numLab || *sent == 0) return;
    // Read anew at each landing, so a balance change during the flight is worked in. The 64-bit
    // type keeps the product below from overflowing. From 100 to 150 with 10 coins sent, the third
    // landing shows 100 + 50 * 3 / 10 = 115.
    std::int64_t to = G1_Tavoro_CoinMgr::getVal();
    self->numLab->text = std::to_string(from + (to - from) * arrived / *sent);
  };
  data.callback = [self] {
    if (!self) return;
    self->landing_ = false;
    self->updateLab(false);
  };
  // Raised before the launch, so that a closing callback running within the call would find it set
  // and could clear it.
  landing_ = true;
  *sent = CorvaneSDK_CommonSimpleTool::ShowCoinAni(data);
  if (*sent == 0) landing_ = false;  // nothing flies: the balance shows as usual
}

void G1_Tavoro_CoinItem::addClickCall() {
  MO_Tool::playEffect("btn");
  if (addBtn) {
    // A pulse still running ends first, so the button always returns to its own scale.
    pulseTween_.kill(true);
    eng::Vec2 scale = addBtn->local_scale();
    pulseTween_ = eng::tween::sequence()
                      .append(eng::tween::scale(addBtn.get(), scale * 1.1f, 0.1f))
                      .append(eng::tween::scale(addBtn.get(), scale, 0.1f))
                      .target(addBtn.get());
  }
  CorvaneSDKManager::GetInstance().CustomEventDot("cilck_gold_shop");
  G1_Tavoro_Global::showUiPrefab("storePage");
}
