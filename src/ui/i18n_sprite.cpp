/*
 * Puts the current language's picture on the node's Image when the component is enabled, when the
 * path is set and when the manager reloads pictures.
 */
#include "src/ui/i18n_sprite.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "src/ui/i18n_mgr.h"

void G1_Tavoro_i18nSprite::I18n_string(std::string value) {
  i8n_string = std::move(value);
  setSprite();
}

void G1_Tavoro_i18nSprite::setSprite() {
  auto* image = node()->get_component<eng::Image>();
  if (!image) return;
  std::shared_ptr<const eng::Texture> texture = G1_Tavoro_i18nMgr::getSprite(i8n_string);
  if (!texture) return;
  // The node takes the texture's pixel size as its own, so a 600 x 300 picture makes it 600 x 300,
  // whatever size the template gave it.
  eng::Vec2 size{static_cast<float>(texture->width), static_cast<float>(texture->height)};
  image->sprite = eng::Sprite{texture, {0, 0, size.x, size.y}, {}};
  node()->set_size(size);
}

void G1_Tavoro_i18nSprite::on_enable() {
  G1_Tavoro_i18nMgr::addOrDelSprite(this, true);
  setSprite();
}

void G1_Tavoro_i18nSprite::on_destroy() { G1_Tavoro_i18nMgr::addOrDelSprite(this, false); }
