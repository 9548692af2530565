// Tile views and the pool: the reveal of rarely seen pictures and pooled objects.
#include "tests/play/play_fixture.h"

#include <nlohmann/json.hpp>

namespace play_test {
namespace {

TEST_F(PlayTest, ARarelySeenPictureShowsAQuestionMarkAndFlipsToThePicture) {
  // Every owned picture seen once before: the set-up's rebuild adds a use, which leaves two.
  nlohmann::ordered_json uses = nlohmann::ordered_json::object();
  // The list holds 33 pictures, 101 among them, which marks it as whole. Both stored texts must be
  // written before the scene opens, because the set-up reads them.
  nlohmann::ordered_json owned = nlohmann::ordered_json::array({101});
  for (int id = 1; id <= 32; ++id) {
    uses[std::to_string(id)] = 1;
    owned.push_back(id);
  }
  uses["101"] = 1;
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  storage.SetString(G1_Tavoro_AlbumMgr::kUseTimesKey, uses.dump());
  storage.SetString(G1_Tavoro_AlbumMgr::kUnlockListKey, owned.dump());

  openLevel();
  auto unknown = h.resources().load_sprite("G1_Tavoro/res/board/tile_unknown").texture;
  std::vector<G1_Tavoro_LinkItem*> items;
  for (const auto& child : h.component<G1_Tavoro_BoardView>("Canvas")->stage()->children())
    if (auto* item = child->active_self() ? child->get_component<G1_Tavoro_LinkItem>() : nullptr)
      items.push_back(item);
  // 96 tiles are 48 pairs; over the 16 kinds of level 1 that makes three pairs, or six tiles, of
  // each picture.
  ASSERT_EQ(items.size(), 96u);
  EXPECT_EQ(G1_Tavoro_LevelMgr::curConfig->albumNum, 16);
  for (auto* item : items) {
    EXPECT_EQ(item->useTimes, 2);
    EXPECT_EQ(item->icon->sprite.texture, unknown);
  }
  run(0.9f);
  // At 0.9 s the question mark must still show; 2.4 s after the start every tile has flipped and
  // is back at full scale.
  EXPECT_EQ(items[0]->icon->sprite.texture, unknown) << "a second passes first";
  run(1.5f);
  std::map<int, int> tilesOfPicture;
  for (auto* item : items) {
    auto picture = G1_Tavoro_AlbumMgr::pictureIdOf(item->icon->sprite);
    ASSERT_TRUE(picture) << "code " << item->code();
    EXPECT_EQ(picture, G1_Tavoro_AlbumMgr::pictureIdOfCode(item->code()));
    EXPECT_FLOAT_EQ(item->node()->local_scale().x, 1);
    ++tilesOfPicture[*picture];
  }
  // Adding nothing is used here as a way to read the counts. Each flipped tile adds one use to its
  // picture, so six tiles take the 2 of the set-up to 8.
  auto counts = G1_Tavoro_AlbumMgr::addUseTimes({}, 0);
  for (auto [picture, tiles] : tilesOfPicture)
    EXPECT_EQ(counts[std::to_string(picture)], 2 + tiles) << picture;
}

TEST_F(PlayTest, APoolMakesANewObjectOnlyWhenAllAreInUse) {
  openLevel();
  auto& stars = G1_Tavoro_Pool::poolList["flyStar"];
  // The checks compare with the size found here, since the scene may have put objects of this name
  // into the pool already.
  std::size_t before = stars.size();
  eng::Node* first = G1_Tavoro_Pool::getNd("flyStar");
  eng::Node* second = G1_Tavoro_Pool::getNd("flyStar");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(stars.size(), before + 2);
  // Being inactive is what marks an object as free. getNd hands it out again, switches it on and
  // leaves the list at the same length.
  first->set_active(false);
  EXPECT_EQ(G1_Tavoro_Pool::getNd("flyStar"), first);
  EXPECT_TRUE(first->active_self());
  EXPECT_EQ(stars.size(), before + 2);
  EXPECT_EQ(G1_Tavoro_Pool::getNd("noSuchPiece"), nullptr);

  // After the restart the pool is as it was before any scene set it up: even a known name gives
  // null, with one logged message.
  eng::RunFields<G1_Tavoro_Pool::Fields>::restart();
  EXPECT_EQ(G1_Tavoro_Pool::getNd("flyStar"), nullptr);
  EXPECT_EQ(loggedCount("对象池为初始化"), 1);
}

}  // namespace
}  // namespace play_test
