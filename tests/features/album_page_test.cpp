// The album page through its real templates: the sections built at first and on "more",
// the locks and "new" badges of the cells, the section titles' followers, closing.
#include "src/features/album_page.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/scroll_view.h"

#include "src/features/album_page_part.h"
#include "src/ui/ui_follow.h"
#include "tests/features/album_fixture.h"

namespace {

using Page = G1_Tavoro_AlbumPage;
using album_test::Album;
using album_test::Ids;

// Being a string_view, it is wrapped in std::string wherever a suffix is joined on.
constexpr std::string_view kContent = "Canvas/albumPage/scroll/view/content";

class AlbumPageTest : public album_test::AlbumDialogTest {
 protected:
  Page& openPage() {
    eng::Node* page = open("albumPage");
    return *page->get_component<Page>();
  }
  // The names of the list's children, in order.
  std::vector<std::string> listed() {
    std::vector<std::string> names;
    for (const auto& child : h.find(kContent)->children()) names.push_back(child->name());
    return names;
  }
  // The ids whose cell shows that child ("lock" or "new"), over the sections built.
  Ids marked(std::string_view badge) {
    // btnMore has no "content" child and is skipped. active_self reads the badge's own switch,
    // whatever its parents are set to. Cells are named by picture id, hence the stoi.
    Ids ids;
    for (const auto& section : h.find(kContent)->children()) {
      eng::Node* grid = section->find("content");
      if (!grid) continue;
      for (const auto& cell : grid->children())
        if (cell->find(badge)->active_self()) ids.push_back(std::stoi(cell->name()));
    }
    return ids;
  }
  // Searched from the page and not from the list, because the titles are moved out of their
  // sections into the title layer.
  std::vector<G1_Tavoro_UIFollow*> followers() {
    return h.find("Canvas/albumPage")->get_components_in_children<G1_Tavoro_UIFollow>(true);
  }
};

TEST_F(AlbumPageTest, TwoSectionsFirstThenMoreBuildsTheRestOnce) {
  Page& page = openPage();
  h.run_for(0.1f);
  EXPECT_EQ(page.total, 6);
  EXPECT_EQ(listed(), (std::vector<std::string>{"1", "2", "btnMore"}));
  // 33 and 15 are the numbers of cells the shipped album table gives the first two sections, so
  // editing that table can change them.
  EXPECT_EQ(h.find(std::string(kContent) + "/1/content")->child_count(), 33u);
  EXPECT_EQ(h.find(std::string(kContent) + "/2/content")->child_count(), 15u);
  EXPECT_EQ(platform->count("show_collection"), 1);
  EXPECT_EQ(h.text("Canvas/albumPage/scroll/view/titles/ribbon/label"), "好朋友");

  // The button is at the end of the list: scrolled to the bottom first.
  h.component<eng::ScrollView>("Canvas/albumPage/scroll")->set_normalized_position({0, 0});
  h.step();
  tap(std::string(kContent) + "/btnMore");
  page.showMore();  // a second request builds nothing more
  h.run_for(0.1f);
  EXPECT_EQ(listed(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "btnMore"}));
  // The button is kept as the last child and switched off, not removed.
  EXPECT_FALSE(h.find(std::string(kContent) + "/btnMore")->active_self());
  std::set<std::string> ids;
  for (const auto& section : h.find(kContent)->children()) {
    eng::Node* grid = section->find("content");
    if (!grid) continue;
    // insert gives false in second for a name already seen, so an id may appear in one cell only;
    // the count below then shows that no row of the table was dropped.
    for (const auto& cell : grid->children()) EXPECT_TRUE(ids.insert(cell->name()).second);
  }
  EXPECT_EQ(ids.size(), Album::albumConfig.size());
}

TEST_F(AlbumPageTest, LocksOnPicturesNotOwnedAndNewOnTheLastTwoCollectableOnly) {
  struct Case {
    std::string what;
    Ids won;
    Ids badged;
  };
  // For 102, 203, 110 the last two won are 203 and 110; they are written in ascending order
  // because the badges are sorted before the comparison.
  const Case cases[] = {
      {"a fresh album: the base set is never new", {}, {}},
      {"one won", {104}, {104}},
      {"the last two of three", {102, 203, 110}, {110, 203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's list, so that own starts from the base set again.
    storage().DelateKey(Album::kUnlockListKey, true);
    Album::getUnlockAlbums();
    own(c.won);
    Page& page = openPage();
    // Builds the remaining sections; without it their locks would be missing from the count below.
    page.showMore();
    h.step();
    Ids badged = marked("new");
    std::ranges::sort(badged);
    EXPECT_EQ(badged, c.badged);
    Ids locked = marked("lock");
    auto collectable = std::ranges::count_if(Album::albumConfig,
                                             [](const albumItem& item) { return item.type >= 2; });
    // Each picture won takes away one lock, so three won leave three fewer than there are
    // collectable pictures.
    EXPECT_EQ(locked.size(), static_cast<std::size_t>(collectable) - c.won.size());
    for (std::int32_t id : c.won) EXPECT_EQ(std::ranges::count(locked, id), 0) << id;
    // The next case finds its page by the same path, so this one has to be gone first.
    page.node()->destroy();
    h.step();
  }
}

TEST_F(AlbumPageTest, TitlesFollowTheirSectionsAndFollowAgainOnMore) {
  Page& page = openPage();
  std::vector<G1_Tavoro_UIFollow*> first = followers();
  ASSERT_EQ(first.size(), 2u);
  for (auto* follow : first) {
    EXPECT_EQ(follow->node()->parent(), page.titleLayer.get()) << "lifted over the list";
    EXPECT_TRUE(follow->isFollow);
  }
  // One step more than the 60 frames for which a title follows.
  h.step_frames(61);
  for (auto* follow : first) EXPECT_FALSE(follow->isFollow) << "60 frames, then it rests";
  // Each title rests over its place in its section.
  for (auto* follow : first)
    EXPECT_NEAR(follow->node()->world_position().y, follow->oldParent->world_position().y, 0.5f);

  page.showMore();
  std::vector<G1_Tavoro_UIFollow*> all = followers();
  ASSERT_EQ(all.size(), 6u);
  for (auto* follow : first) {
    // Checked before any further step: showMore itself restarts the count at 1 for titles that had
    // already come to rest.
    EXPECT_TRUE(follow->isFollow) << "the list grew: follow again";
    EXPECT_EQ(follow->curFollowFrame, 1);
  }
  h.step_frames(61);
  // The titles sit in a layer of their own and do not inherit their section's movement, so each
  // must have been brought to oldParent, the place it was lifted from.
  for (auto* follow : all) {
    EXPECT_FALSE(follow->isFollow);
    EXPECT_NEAR(follow->node()->world_position().y, follow->oldParent->world_position().y, 0.5f)
        << follow->node()->find("label")->get_component<eng::Text>()->text;
  }
}

TEST_F(AlbumPageTest, TheCloseButtonPlaysItsSoundAndClosesThePage) {
  openPage();
  tap("Canvas/albumPage/top/btnClose");
  h.step();
  EXPECT_EQ(h.find("Canvas/albumPage"), nullptr);
  EXPECT_EQ(played("btn"), 1);
}

}  // namespace
