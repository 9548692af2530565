// The gift box: which gift the next box gives, and the dialog through its real template:
// opening the chest, the cells rising out of it, the buttons, doubling and taking.
#include "src/features/gift_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "src/features/gift_box_data.h"
#include "src/resources/coin_mgr.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/global_value.h"
#include "tests/features/album_fixture.h"

namespace {

using Box = G1_Tavoro_GiftBox;
using album_test::Album;
using album_test::Ids;
using Videos = tavoro_test::RecordingPlatform::Videos;

// Checks the gift box in two parts: the choice of the next gift, made from the gift table, the
// owned pictures and the stored index, and the dialog that shows and pays it. A dialog test fills
// a gift, opens the box with it, taps the chest and waits for the cells before it uses the
// buttons. The choice moves the stored index itself when it passes over a gift, while an opened
// box moves it through the record. Table, album switch and audit flag are static, so tests set
// them before use.
constexpr std::string_view kBox = "Canvas/giftBox";

// Sets the album flag but leaves the picture list empty: the list is filled when the gift is
// chosen, or by a test that opens the box directly.
GiftAwardItem gift(std::int32_t id, bool album, std::int32_t coin = 100) {
  GiftAwardItem item;
  item.id = id;
  item.coin = coin;
  item.hint = 1;
  item.album = album ? 1 : 0;
  return item;
}

std::string at(std::string_view path) { return std::string(kBox) + "/" + std::string(path); }

class GiftBoxTest : public album_test::AlbumDialogTest {
 protected:
  // A test below switches audit mode on, and the flag is static, so it is put back for each test.
  GiftBoxTest() { CorvaneSDK_GlobalValue::isAudit = false; }

  void storeIndex(std::int32_t index) {
    gift_box::saveGiftBoxData({0, index, GiftBoxData::kGoalStar});
  }
  // Adding 0 stars reads the record without changing it.
  std::int32_t storedIndex() { return gift_box::getGiftBoxData(0).configIndex; }

  // Opens the box with this gift as an opener does; closeCall counts its runs.
  Box& openBox(const GiftAwardItem& data) {
    eng::Node* nd = open("giftBox", [this, data](eng::Node* dia) {
      auto* box = dia->get_component<Box>();
      // The gift has to be in place before the panel is set up, since the panel is built from it.
      box->data = data;
      box->initPanel();
      box->closeCall = [this] { ++closed; };
    });
    return *nd->get_component<Box>();
  }
  // Taps the closed chest and waits until the gift and its buttons are out.
  void openChest() {
    tap(at("openMask"));
    // The extra 0.05 seconds carries the run past the end of the opening, when the buttons are
    // out.
    h.run_for(Box::kOpenSeconds + 0.05f);
  }
  // The cells the gift shows, in the order they were made.
  std::vector<eng::Node*> cells() {
    std::vector<eng::Node*> found;
    // Cells are direct children of the box, told by name: a picture cell is called albumAward, and
    // an amount cell carries the name of its amount.
    for (const auto& child : h.find(kBox)->children())
      if (child->name() == "albumAward" || Box::amountOf(scratch, child->name()))
        found.push_back(child.get());
    return found;
  }

  int closed = 0;
  // Its amounts are never read; it just gives amountOf an item in which to look up a name.
  GiftAwardItem scratch;
};

TEST_F(GiftBoxTest, AFiveGiftCycleRunsRoundAndEachAlbumGiftCarriesTheNextTwoPictures) {
  Album::giftAwardConfig = {gift(1, true), gift(2, false), gift(3, false), gift(4, true),
                            gift(5, false)};
  std::vector<std::int32_t> ids;
  std::vector<Ids> pictures;
  for (int box = 0; box < 6; ++box) {
    GiftAwardItem next = Album::getBoxAwardData();
    ids.push_back(next.id);
    pictures.push_back(next.albumList);
    GiftBoxData record = gift_box::getGiftBoxData(0);
    // Choosing a gift does not open the box, so the test spends it as an opening would. The index
    // runs 0, 1, 2, 3, 4, 0, which makes the sixth box gift 1 again.
    record.spendBox(Album::giftAwardConfig.size());
    gift_box::saveGiftBoxData(record);
  }
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 1}));
  EXPECT_EQ(pictures[0], (Ids{102, 103})) << "the first collectable pictures not owned";
  EXPECT_EQ(pictures[1], Ids{});
  EXPECT_EQ(pictures[3], (Ids{102, 103})) << "nothing was taken, so the same two";
}

TEST_F(GiftBoxTest, AnAlbumGiftWithNothingLeftGivesWayToTheNextGiftWithoutPictures) {
  struct Case {
    std::string what;
    bool allOwned;
    bool albumOn;
    std::int32_t index;
    std::int32_t givenId;
    std::int32_t storedIndex;
    Ids pictures;
  };
  // Gifts 1, 2 and 4 carry pictures; 3 does not.
  const Case cases[] = {
      {"pictures left", false, true, 0, 1, 0, {102, 103}},
      {"all owned: the next gift without pictures", true, true, 0, 3, 2, {}},
      {"all owned, from the second", true, true, 1, 3, 2, {}},
      {"all owned, none after: offered bare", true, true, 3, 4, 3, {}},
      {"album switched off", false, false, 1, 3, 2, {}},
      {"a gift without pictures stays", true, true, 2, 3, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one store, so pictures owned in the case before are forgotten first.
    storage().DelateKey(Album::kUnlockListKey, true);
    if (c.allOwned) ownAll();
    G1_Tavoro_Global::showAlbumSystem = c.albumOn;
    Album::giftAwardConfig = {gift(1, true), gift(2, true), gift(3, false), gift(4, true)};
    storeIndex(c.index);
    GiftAwardItem given = Album::getBoxAwardData();
    // With all pictures owned, index 0 passes over gifts 1 and 2, which carry pictures, and lands
    // on gift 3 at index 2. From index 3 the search does not wrap round to gift 3: gift 4 is
    // offered with no pictures.
    EXPECT_EQ(given.id, c.givenId);
    EXPECT_EQ(given.albumList, c.pictures);
    // The index moves along with the gift that was passed over, so the box spends the gift it
    // really gave.
    EXPECT_EQ(storedIndex(), c.storedIndex);
  }
}

TEST_F(GiftBoxTest, TheChestOpensOnATapAndItsCellsRiseByTheirCount) {
  // n cells: 240 up for one or two, 290 for every second one of three or more.
  struct Case {
    GiftAwardItem data;
    std::vector<float> rises;
  };
  auto amounts = [](std::int32_t bomb, std::int32_t coin, std::int32_t hint, std::int32_t upset) {
    GiftAwardItem item;
    item.bomb = bomb;
    item.coin = coin;
    item.hint = hint;
    item.upset = upset;
    return item;
  };
  GiftAwardItem withPictures = amounts(0, 50, 1, 0);
  withPictures.albumList = {102, 103};
  const Case cases[] = {
      {amounts(0, 10, 0, 0), {240}},
      {amounts(0, 10, 2, 0), {240, 240}},
      {amounts(1, 10, 2, 0), {240, 290, 240}},
      {withPictures, {240, 290, 240, 290}},
  };
  // Sounds are counted over the whole test, so the expected number goes up with each case.
  int opened = 0;
  for (const Case& c : cases) {
    Box& box = openBox(c.data);
    // Cells are measured from the chest, which keeps the numbers free of where the dialog stands
    // on screen.
    eng::Vec2 chest = box.giftAnima->node()->world_position();
    EXPECT_EQ(box.giftAnima->current_clip(), "00-idle");
    EXPECT_FALSE(shown(at("btnGet")) || shown(at("btnGet2")) || shown(at("btnVideo")));
    tap(at("openMask"));
    EXPECT_EQ(box.giftAnima->current_clip(), "01-appear");
    EXPECT_FALSE(shown(at("openMask")));

    // The highest point of each cell is where it rose to: the bob only goes down from it.
    std::vector<eng::Node*> made;
    std::vector<eng::Vec2> top;
    for (int frame = 0; frame < 120; ++frame) {
      h.step();
      // The cells appear some frames after the tap. They are collected once, on the first frame
      // that has any, so their order and number stay fixed while heights are followed.
      if (made.empty()) made = cells();
      // New entries start far below any real height, so the first measured one replaces them.
      top.resize(made.size(), eng::Vec2{0, -1e9f});
      for (std::size_t a = 0; a < made.size(); ++a) {
        eng::Vec2 p = made[a]->world_position() - chest;
        top[a] = {p.x, std::max(top[a].y, p.y)};
      }
    }
    EXPECT_EQ(box.giftAnima->current_clip(), "02-idle");
    // Stops here on a wrong count, because the loop below reads one expected rise per cell.
    ASSERT_EQ(made.size(), c.rises.size());
    auto n = static_cast<float>(made.size());
    for (std::size_t a = 0; a < made.size(); ++a) {
      // Cells stand 200 apart and centred on the chest: three are at -200, 0 and 200, four at
      // -300, -100, 100 and 300.
      EXPECT_NEAR(top[a].x, (1 - n) * 100 + static_cast<float>(a) * 200, 0.5f) << a;
      EXPECT_NEAR(top[a].y, c.rises[a], 0.5f) << a;
    }
    EXPECT_EQ(played("gift_open"), ++opened);
    box.node()->destroy();
    h.step();
  }
}

TEST_F(GiftBoxTest, PicturesAndAuditModeOfferOnlyTakingAndShowTheAlbum) {
  struct Case {
    std::string what;
    bool pictures;
    bool audit;
    bool doubling;
  };
  const Case cases[] = {
      {"no pictures", false, false, true},
      {"pictures", true, false, false},
      {"audit mode", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opening a take-only gift sets this key to 1, so it is cleared to let each case show its own
    // effect.
    storage().DelateKey("album_first_get", true);
    CorvaneSDK_GlobalValue::isAudit = c.audit;
    GiftAwardItem data = gift(1, c.pictures);
    if (c.pictures) data.albumList = {102};
    Box& box = openBox(data);
    openChest();
    // Doubling and plain taking exclude each other: either btnGet and btnVideo are out, or btnGet2
    // alone.
    EXPECT_EQ(shown(at("btnGet")), c.doubling);
    EXPECT_EQ(shown(at("btnVideo")), c.doubling);
    EXPECT_EQ(shown(at("btnGet2")), !c.doubling);
    EXPECT_EQ(storage().GetInt("album_first_get"), c.doubling ? 0 : 1);
    box.node()->destroy();
    h.step();
  }
}

TEST_F(GiftBoxTest, DoublingByAVideoDoublesCoinsAndTheThreePropsOnly) {
  GiftAwardItem data;
  data.coin = 100;
  data.hint = 1;
  data.bomb = 2;
  data.upset = 3;
  data.frozen = 4;
  // Held videos wait for endVideo, so the test decides whether a video was watched to its end.
  platform->videos = Videos::Held;
  CorvaneSDKManager::GetInstance().platformString = "test";
  Box& box = openBox(data);
  openChest();
  tap(at("btnVideo"));
  platform->endVideo(false);
  h.run_for(CorvaneSDKManager::kVideoLoadingTime + 0.1f);  // the loading overlay has gone
  EXPECT_EQ(box.data.coin, 100) << "a video not watched doubles nothing";
  EXPECT_TRUE(shown(at("btnVideo")));

  tap(at("btnVideo"));
  platform->endVideo(true);
  // The button goes as soon as the video ends well, so a gift cannot be doubled twice.
  EXPECT_FALSE(shown(at("btnVideo")));
  h.run_for(CorvaneSDKManager::kVideoLoadingTime + 0.1f);
  std::map<std::string, std::string> labels;
  // The cells are the ones already on screen, so their labels must be rewritten after doubling.
  // Frozen clocks have no cell, which is why four labels are expected for five amounts.
  for (const auto& cell : box.awardItemNds) labels[cell->name()] = h.text(cell->path() + "/num");
  EXPECT_EQ(labels, (std::map<std::string, std::string>{
                        {"bomb", "x4"}, {"coin", "x200"}, {"hint", "x2"}, {"upset", "x6"}}));
  EXPECT_EQ(box.data.frozen, 4);
  // Taps are counted, not rewards: the video that was not watched counts as well.
  EXPECT_EQ(platform->count("click_chest_double"), 2);

  // Balances are noted after doubling and before taking, so the differences below are what the
  // take button pays.
  std::int32_t coins = G1_Tavoro_CoinMgr::getVal();
  std::map<std::string, std::int32_t> props;
  for (const char* key : {"bomb", "hint", "upset", "frozen"})
    props[key] = G1_Tavoro_Global::getPropNumByKey(key);
  tap(at("btnGet"));
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), coins + 200);
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("bomb"), props["bomb"] + 4);
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("hint"), props["hint"] + 2);
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("upset"), props["upset"] + 6);
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("frozen"), props["frozen"])
      << "the gift box pays no frozen clocks";
}

TEST_F(GiftBoxTest, TakingPicturesOwnsThemPutsThemOnTheNextBoardAndClosesOnce) {
  Album::initAlbum(Album::kBoardPictures);
  Album::initAlbum(Album::kBoardPictures);  // every owned picture has been on boards
  GiftAwardItem data = gift(1, true, 30);
  data.albumList = {102, 103};
  Box& box = openBox(data);
  openChest();
  std::int32_t coins = G1_Tavoro_CoinMgr::getVal();
  ASSERT_TRUE(shown(at("btnGet2")));
  box.btnCall("get");
  // The box still exists until the next step, so this call really reaches it. It must not pay
  // again: 30 coins are added, not 60.
  box.getCall();  // a second tap in the same frame
  h.step();

  EXPECT_EQ(h.find(kBox), nullptr);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), coins + 30);
  EXPECT_EQ(toasts(), std::vector<std::string>{"领取成功"});
  Ids owned = Album::getUnlockAlbums();
  // Newly owned pictures go to the end of the list, in the order the gift held them.
  EXPECT_EQ(Ids(owned.end() - 2, owned.end()), (Ids{102, 103}));
  // With more pictures owned than the board has places, being on the board is a matter of choice
  // and the checks below mean something.
  ASSERT_GT(owned.size(), static_cast<std::size_t>(Album::kBoardPictures));
  Ids board;
  // Picture codes start at 1. A code without a picture gives -1, which can match neither 102 nor
  // 103.
  for (std::size_t code = 1; code <= Album::kBoardPictures; ++code)
    board.push_back(Album::pictureIdOfCode(static_cast<std::int32_t>(code)).value_or(-1));
  EXPECT_NE(std::ranges::find(board, 102), board.end()) << "new pictures are the least used";
  EXPECT_NE(std::ranges::find(board, 103), board.end());
  EXPECT_EQ(platform->count("gain_starchest"), 1);
  EXPECT_EQ(platform->count("click_chest_collect"), 1);
}

}  // namespace
