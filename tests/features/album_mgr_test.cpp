// The album manager's board side: owned pictures, use counts, the board's picture list, the
// shipped tables and the manager's life in a scene.
#include "src/features/album_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/mono_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/state/global.h"
#include "tests/support/game_test.h"

namespace {

using Album = G1_Tavoro_AlbumMgr;
using Ids = std::vector<std::int32_t>;
using nlohmann::ordered_json;

// The manager keeps its table and its board list in statics, so a test that depends on particular
// pictures replaces the table through configure() first. The helpers look at results from outside:
// the stored text, the use counts, the board list and the log.
class AlbumTest : public tavoro_test::GameTest {
 protected:
  AlbumTest() { CorvaneSDK_GlobalValue::GameName = "G1_Tavoro"; }

  // Parses the stored text directly, because getUnlockAlbums() may itself write the list and so
  // hide what was stored before.
  Ids storedOwned() {
    return ordered_json::parse(storage().GetString(Album::kUnlockListKey)).get<Ids>();
  }
  // Adding zero uses to no pictures serves as a read: it returns the counts, keyed by the id as
  // decimal text. An id without an entry counts as 0.
  int uses(int id) {
    auto counts = Album::addUseTimes({}, 0);
    auto it = counts.find(std::to_string(id));
    return it == counts.end() ? 0 : it->second;
  }
  // A configuration of base pictures (type 1, 101 among them) and collectable ones.
  static void configure(const Ids& base, const Ids& collectable) {
    Album::albumConfig.clear();
    for (int id : base) Album::albumConfig.push_back({id, 1});
    // Integer division picks the type: 102 gives 2, 201 gives 3. An id below 100 would give 1 and
    // land in the base set.
    for (int id : collectable) Album::albumConfig.push_back({id, id / 100 + 1});
  }
  static Ids idsOfBoard() {
    Ids ids;
    for (const auto& picture : Album::useAlbumCache)
      ids.push_back(Album::pictureIdOf(picture).value_or(-1));
    return ids;
  }
  int loggedCount(std::string_view text) const {
    int count = 0;
    for (auto level : {eng::log::Level::Info, eng::log::Level::Warning, eng::log::Level::Error})
      for (const std::string& line : h.logged(level))
        if (line.find(text) != std::string::npos) ++count;
    return count;
  }
};

TEST_F(AlbumTest, TheShippedTablesHaveABaseSetWith101AndPicturesForEveryId) {
  auto album = ordered_json::parse(*h.resources().load_text("G1_Tavoro/config/album"))
                   .get<std::vector<albumItem>>();
  Ids base;
  std::set<int> sections;
  for (const albumItem& item : album) {
    if (item.type == 1) base.push_back(item.id);
    sections.insert(item.type);
    EXPECT_TRUE(h.resources().exists(std::string(Album::kPictureFolder) + std::to_string(item.id),
                                     eng::ResourceKind::Picture))
        << item.id;
  }
  EXPECT_TRUE(std::ranges::find(base, Album::kWholeListMark) != base.end())
      << "without 101 the stored base set would be read as extra pictures and doubled";
  EXPECT_GE(base.size(), 24u);
  EXPECT_GE(sections.size(), 3u);

  auto gifts = ordered_json::parse(*h.resources().load_text("G1_Tavoro/config/giftAward"))
                   .get<std::vector<GiftAwardItem>>();
  ASSERT_FALSE(gifts.empty());
  EXPECT_TRUE(std::ranges::any_of(gifts, [](const GiftAwardItem& g) { return g.album == 1; }));
  EXPECT_TRUE(std::ranges::any_of(gifts, [](const GiftAwardItem& g) { return g.album == 0; }));
}

TEST_F(AlbumTest, AFreshInstallOwnsTheBaseSetWithThreeUsesEach) {
  configure({1, 2, 101}, {102, 201});
  EXPECT_EQ(Album::getUnlockAlbums(), (Ids{1, 2, 101}));
  EXPECT_EQ(storedOwned(), (Ids{1, 2, 101}));
  EXPECT_EQ(uses(1), 3);
  EXPECT_EQ(uses(101), 3);
  EXPECT_EQ(uses(102), 0);
  // A second read must change nothing: a repeated gift would take uses(1) from 3 to 6.
  EXPECT_EQ(Album::getUnlockAlbums(), (Ids{1, 2, 101}));
  EXPECT_EQ(uses(1), 3) << "only the first call gives the uses";
}

TEST_F(AlbumTest, AStoredListIsWholeOnlyWhenItHolds101) {
  configure({1, 2, 101}, {102, 201});
  // Without 101 the list counts as extras, so the base set goes in front; with 101, as in the next
  // list, it is taken whole and the absent 1 is not put back.
  storage().SetString(Album::kUnlockListKey, "[205, 206]");
  EXPECT_EQ(Album::getUnlockAlbums(), (Ids{1, 2, 101, 205, 206}));
  storage().SetString(Album::kUnlockListKey, "[2, 101, 205]");
  EXPECT_EQ(Album::getUnlockAlbums(), (Ids{2, 101, 205}));

  storage().SetString(Album::kUnlockListKey, "{broken");
  EXPECT_EQ(Album::getUnlockAlbums(), (Ids{1, 2, 101}));
  EXPECT_EQ(loggedCount("album_unlock_list holds"), 1);
}

TEST_F(AlbumTest, UnlockingAppendsOnlyNewPicturesInTheOrderGiven) {
  configure({1, 101}, {102, 103});
  Album::getUnlockAlbums();
  // 103 and 102 are new and go on the end in that order; 1 is already owned and the second 103 is
  // a repeat.
  Album::unlockAlbum({103, 1, 102, 103});
  EXPECT_EQ(storedOwned(), (Ids{1, 101, 103, 102}));
  Album::unlockAlbum({101, 102});
  Album::unlockAlbum({});
  EXPECT_EQ(storedOwned(), (Ids{1, 101, 103, 102}));
}

TEST_F(AlbumTest, TheNextAlbumGiftGivesAtMostTwoCollectablePicturesNotOwned) {
  configure({1, 101}, {102, 103, 104, 201});
  EXPECT_EQ(Album::getAlbumAward(), Ids{}) << "album switched off";
  G1_Tavoro_Global::showAlbumSystem = true;
  Album::unlockAlbum({103});
  // Candidates come in table order: 103 is owned, so 102 and 104 fill the two places and 201 has
  // to wait.
  EXPECT_EQ(Album::getAlbumAward(), (Ids{102, 104}));
  Album::unlockAlbum({102, 104, 201});
  EXPECT_EQ(Album::getAlbumAward(), Ids{});
}

TEST_F(AlbumTest, TheBoardTakesTheLeastUsedPicturesAndMixesTheFront24) {
  Ids base{101};
  for (int id = 1; id < 30; ++id) base.push_back(id);
  configure(base, {});
  Album::getUnlockAlbums();
  // Uses 100 + id, so the order by use is 1, 2, ..., 29, 101.
  ordered_json counts = ordered_json::object();
  for (int id : base) counts[std::to_string(id)] = 100 + id;
  storage().SetString(Album::kUseTimesKey, counts.dump());

  // A fixed seed makes the mixing repeat, so the "mixed" check below cannot fail by chance on some
  // runs.
  eng::random::seed(7);
  Album::initAlbum(24);
  Ids board = idsOfBoard();
  ASSERT_EQ(board.size(), 30u);
  Ids front(board.begin(), board.begin() + 24);
  // Only membership is fixed in the front, hence the sort; the six after it keep their order by
  // use.
  std::ranges::sort(front);
  Ids expectedFront;
  for (int id = 1; id <= 24; ++id) expectedFront.push_back(id);
  EXPECT_EQ(front, expectedFront);
  EXPECT_EQ(Ids(board.begin() + 24, board.end()), (Ids{25, 26, 27, 28, 29, 101}));
  EXPECT_NE(Ids(board.begin(), board.begin() + 24), expectedFront) << "mixed";
  // Building the board adds one use, in the front and behind it: 107 becomes 108 for picture 7,
  // and 201 becomes 202 for 101.
  EXPECT_EQ(uses(7), 108);
  EXPECT_EQ(uses(101), 202);

  auto icon = std::make_unique<eng::Node>();
  auto* img = icon->add_component<eng::Image>();
  // Codes start at 1, so code 3 is the entry at index 2 and 30 is the last of this board.
  Album::setLinkImage(img, 3);
  EXPECT_EQ(Album::pictureIdOf(img->sprite), board[2]);
  Album::setLinkImage(img, 0);
  Album::setLinkImage(img, 31);
  EXPECT_EQ(Album::pictureIdOf(img->sprite), board[2]) << "codes beyond the list change nothing";
  EXPECT_EQ(Album::pictureIdOfCode(30), 101);
  EXPECT_EQ(Album::pictureIdOfCode(31), std::nullopt);
}

TEST_F(AlbumTest, APictureWithoutAnImageIsLeftOutOfTheBoard) {
  configure({1, 101, 999}, {});
  Album::initAlbum(24);
  Ids board = idsOfBoard();
  std::ranges::sort(board);
  EXPECT_EQ(board, (Ids{1, 101}));
  EXPECT_EQ(loggedCount("---------:999"), 1);

  auto icon = std::make_unique<eng::Node>();
  auto* img = icon->add_component<eng::Image>();
  Album::setAlbumPageItem(img, 999);
  EXPECT_FALSE(img->sprite);
  // 205 is not in the table set above: the page item finds its picture by id alone.
  Album::setAlbumPageItem(img, 205);
  EXPECT_EQ(Album::pictureIdOf(img->sprite), 205);
}

TEST_F(AlbumTest, TheManagerStartsOncePerRunAndCountsTheLuckyBoxDown) {
  CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDKTimer>().Init();
  // The texts are set before the first step, since the manager fills its tables from them when it
  // starts.
  auto makeManager = [this] {
    eng::Node* node = h.world().create_root("albumHolder");
    auto* mgr = node->add_component<Album>();
    mgr->albumTxt = {"G1_Tavoro/config/album", *h.resources().load_text("G1_Tavoro/config/album")};
    mgr->giftAwardTxt = {"G1_Tavoro/config/giftAward",
                         *h.resources().load_text("G1_Tavoro/config/giftAward")};
    return node;
  };
  storage().SetInt(G1_Tavoro_Global::localKey::LUCKY_BOX, 600, false);
  eng::Node* first = makeManager();
  h.step();
  EXPECT_EQ(Album::current(), first->get_component<Album>());
  EXPECT_EQ(first->name(), "G1_Tavoro_AlbumMgr");
  EXPECT_TRUE(first->keep_across_scenes());
  EXPECT_FALSE(Album::albumConfig.empty());
  EXPECT_FALSE(Album::giftAwardConfig.empty());
  EXPECT_EQ(Album::useAlbumCache.size(), Album::getUnlockAlbums().size());

  // Held through a Ref, which turns empty once the node is destroyed; a plain pointer would
  // dangle.
  eng::Ref<eng::Node> second = makeManager();
  // Three seconds take 600 to 597, with 0.05 to spare so that the third tick falls inside. Had the
  // second manager counted too, the value would be lower.
  h.run_for(3.05f);
  EXPECT_FALSE(second) << "a second manager steps aside";
  EXPECT_EQ(G1_Tavoro_Global::getLuckyBox(0, false), 597);
}

TEST_F(AlbumTest, QuittingTheApplicationSendsQuitGameOnce) {
  CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDKTimer>().Init();
  installPlatform();
  for (int copy = 0; copy < 2; ++copy) h.world().create_root("albumHolder")->add_component<Album>();
  // The managers start in this step; the quit has to come after it, when one of them is the
  // running manager.
  h.step();
  h.world().application_quit();
  EXPECT_EQ(platform->count("quit_game"), 1) << "only the running manager reports it";
}

}  // namespace
