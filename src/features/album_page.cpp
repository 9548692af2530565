/*
 * Builds the album's list from the configuration, one section node per item type, and extends it
 * on request. start() fits the page to the screen, builds the first sections and slides the page
 * in; showMore() raises loadFirst to total and runs the same initParts() again. That second run is
 * possible because a section node carries its type as its name, and a name already found under
 * content is skipped.
 */
#include "src/features/album_page.h"

#include <utility>
#include <vector>

#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/layout_group.h"
#include "src/features/album_mgr.h"
#include "src/features/album_page_part.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/state/global.h"
#include "src/ui/ui_follow.h"

namespace {

using Section = std::pair<std::int32_t, std::vector<albumItem>>;

// The album's sections by type, in the order each type first appears.
std::vector<Section> sections() {
  std::vector<Section> groups;
  for (const albumItem& item : G1_Tavoro_AlbumMgr::albumConfig) {
    // Items of one type need not be adjacent: types 2, 1, 2 give section 2 with two items, then
    // section 1 with one.
    auto group = std::ranges::find(groups, item.type, &Section::first);
    if (group == groups.end()) group = groups.insert(groups.end(), {item.type, {}});
    group->second.push_back(item);
  }
  return groups;
}

}  // namespace

void G1_Tavoro_AlbumPage::start() {
  if (auto* list = content ? content->get_component<eng::LayoutGroup>() : nullptr)
    list->padding.top *= G1_Tavoro_Global::UIScale;
  const eng::Rect& screen = G1_Tavoro_Global::screenRect;
  if (screen.w > 0 && screen.h > 0) node()->set_size({screen.w, screen.h});
  initParts();
  // The start offset of -kSlide and the relative move of +kSlide cancel out, so the page ends at
  // its laid-out position. Change both together.
  node()->set_local_position(node()->local_position() - eng::Vec2{0, kSlide});
  eng::tween::move_local_y(node(), kSlide, kSlideSeconds).relative().target(node());
  CorvaneSDKManager::GetInstance().CustomEventDot("show_collection");
}

void G1_Tavoro_AlbumPage::initParts() {
  G1_Tavoro_AlbumMgr::getUnlockAlbums();
  std::vector<Section> groups = sections();
  // Counts built and unbuilt sections alike, and is set even without content, since showMore()
  // takes it as the new limit.
  total = static_cast<std::int32_t>(groups.size());
  if (!content) return;
  for (std::int32_t x = 0; x < total; ++x) {
    const auto& [type, list] = groups[static_cast<std::size_t>(x)];
    std::string name = std::to_string(type);
    if (content->find(name)) continue;
    eng::Node* section = Prefab(part).instantiate(content.get());
    if (!section) return;
    section->set_local_position({0, 0});
    section->set_local_scale(1);
    section->set_name(name);
    auto* group = section->get_or_add_component<eng::AlphaGroup>();
    group->alpha = 0;
    eng::tween::fade(group, 1, kPartFadeSeconds);
    // Comes before initPart(), which calls init() on the title's follower. A follower that already
    // has a newParent keeps it.
    for (auto* follow : section->get_components_in_children<G1_Tavoro_UIFollow>(true))
      if (!follow->newParent) follow->newParent = titleLayer;
    if (auto* sectionPart = section->get_component<G1_Tavoro_AlbumPagePart>()) {
      // The list goes in first: initPart() returns at once when it is empty.
      sectionPart->list = list;
      sectionPart->initPart(x);
    }
    // Tested after building: with loadFirst 2 the loop ends once x = 1 is done, and with 0 one
    // section is still built.
    if (x + 1 >= loadFirst) break;
  }
  // New sections come after the button; it goes back to the end at once, not a few frames
  // later, so that it never shows above them.
  if (btnMore && btnMore->parent() == content.get()) btnMore->set_as_last_sibling();
  eng::Ref<eng::Node> list = content;
  MO_Tool::delayOnce(
      kLayoutDelay,
      [list] {
        if (list) eng::LayoutGroup::rebuild(list.get());
      },
      node());
}

void G1_Tavoro_AlbumPage::showMore() {
  // Has to precede initParts(), whose loop stops at this limit. With 5 sections and 2 built, the
  // third to fifth follow now.
  loadFirst = total;
  initParts();
  if (btnMore) btnMore->set_active(false);
  for (auto* follow : node()->get_components_in_children<G1_Tavoro_UIFollow>(true)) {
    follow->rearm();
    follow->followStep();
  }
}

void G1_Tavoro_AlbumPage::closePage() {
  MO_Tool::playEffect("btn");
  node()->destroy();
}
