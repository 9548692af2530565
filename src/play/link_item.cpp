/*
 * Decides how a tile's picture appears. Setting the code leads to setImage, which either shows the
 * picture at once or puts up unShowIcon and starts a timer that ends in reveal. useTimes has to be
 * set before the code, because setImage reads it on the spot. Deactivation stops the running
 * motions and resets the fields for the next use.
 */
#include "src/play/link_item.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/motion/tweens.h"
#include "engine/ui/ui_types.h"
#include "src/features/album_mgr.h"
#include "src/sdk/runtime/timer.h"

void G1_Tavoro_LinkItem::register_type() {
  using Item = G1_Tavoro_LinkItem;
  eng::register_type<Item>("G1_Tavoro_LinkItem")
      .field("icon", &Item::icon)
      .field("unShowIcon", &Item::unShowIcon)
      .field("useTimes", &Item::useTimes);
}

void G1_Tavoro_LinkItem::code(std::int32_t value) {
  _code = value;
  setImage();
}

void G1_Tavoro_LinkItem::setImage() {
  if (useTimes > kRevealUses) {
    G1_Tavoro_AlbumMgr::setLinkImage(icon.get(), _code);
    return;
  }
  if (icon) icon->sprite = unShowIcon;
  CorvaneSDKTimer::Once(
      1,
      [self = eng::Ref<G1_Tavoro_LinkItem>(this)] {
        if (self) self->reveal();
      },
      node());
}

// The view pops up, turns edge-on, shows its picture and turns back.
void G1_Tavoro_LinkItem::reveal() {
  eng::Node* view = node();
  view->set_as_last_sibling();
  auto flip = eng::tween::sequence();
  flip.append(eng::tween::scale(view, 1.1f, 0.1f))
      .append(eng::tween::scale_x(view, 0, 0.3f))
      .append_callback([this] {
        // Swapped while the x scale is 0, so the change is not seen. The use is counted here too,
        // so a reveal stopped earlier does not count.
        G1_Tavoro_AlbumMgr::setLinkImage(icon.get(), _code);
        if (auto id = icon ? G1_Tavoro_AlbumMgr::pictureIdOf(icon->sprite) : std::nullopt)
          G1_Tavoro_AlbumMgr::addUseTimes({*id}, 1);
      })
      .append(eng::tween::scale_x(view, 1.1f, 0.3f))
      .append(eng::tween::scale(view, 1, 0.2f));
  if (icon) {
    flip.insert(0, eng::tween::scale(icon->node(), 1.15f, 0.2f))
        .insert(0.2f, eng::tween::scale(icon->node(), 1, 0.2f));
  }
  // Lets kill_target in on_disable find the whole sequence, whose callback holds a bare this.
  flip.target(view);
}

void G1_Tavoro_LinkItem::tap() {
  if (valid && linkItemClickFun) linkItemClickFun(this);
}

void G1_Tavoro_LinkItem::on_disable() {
  // A view back in the pool must not finish the motions of its last tile.
  eng::tween::kill_target(node());
  n = m = 0;
  id = -1;
  _code = -1;
  // Lies above kRevealUses, so a reused view shows its picture at once unless a lower count is
  // set.
  useTimes = 10;
}
