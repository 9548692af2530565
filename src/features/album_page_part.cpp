/*
 * Fills one album section: a background, a cell per picture with its lock and badge set from the
 * owned ids, and a title taken from the type of the first picture. The caller has to set list
 * beforehand, because an empty one ends initPart() before anything is built.
 */
#include "src/features/album_page_part.h"

#include <algorithm>

#include "src/features/album_mgr.h"
#include "src/sdk/assets/prefab.h"
#include "src/ui/i18n_mgr.h"
#include "src/ui/ui_follow.h"

namespace {

void setShown(eng::Node* cell, std::string_view child, bool shown) {
  if (eng::Node* node = cell->find(child)) node->set_active(shown);
}

}  // namespace

void G1_Tavoro_AlbumPagePart::initPart(std::int32_t index) {
  if (list.empty()) return;
  // The remainder repeats the backgrounds: with 3 of them, index 4 takes the one at 1.
  if (partBg && !partBgs.empty())
    partBg->sprite = partBgs[static_cast<std::size_t>(index) % partBgs.size()];

  std::vector<std::int32_t> owned = G1_Tavoro_AlbumMgr::getUnlockAlbums();
  // The badge goes by position in owned: {4, 9, 7} makes 9 and 7 the latest. std::min keeps the
  // iterator in range when fewer than kNewBadges are owned.
  auto latest = owned.end() - static_cast<std::ptrdiff_t>(std::min(kNewBadges, owned.size()));
  for (const ::albumItem& item : list) {
    eng::Node* cell = Prefab(albumItem).instantiate(content ? content.get() : node());
    if (!cell) continue;
    cell->set_local_scale(1);
    cell->set_name(std::to_string(item.id));
    eng::Node* icon = cell->find("icon");
    G1_Tavoro_AlbumMgr::setAlbumPageItem(icon ? icon->get_component<eng::Image>() : nullptr,
                                         item.id);
    bool isOwned = std::ranges::find(owned, item.id) != owned.end();
    setShown(cell, "lock", !isOwned);
    // Pictures of type 1 get no badge, however recent.
    setShown(cell, "new",
             isOwned && item.type != 1 && std::find(latest, owned.end(), item.id) != owned.end());
  }

  if (!title) return;
  title->text = G1_Tavoro_i18nMgr::getLabel("album_part_title" + std::to_string(list.front().type));
  if (auto* follow = title->node()->get_component_in_parent<G1_Tavoro_UIFollow>()) follow->init();
}
