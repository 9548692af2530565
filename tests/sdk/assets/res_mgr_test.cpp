// Resource loads: copies versus the template, missing paths, multi-frame loads.
#include "src/sdk/assets/res_mgr.h"

#include <gtest/gtest.h>

#include "tests/sdk/harness_fixture.h"

namespace {

using eng::log::Level;

// Load takes a path relative to the game's resource folder, here SdkTest, while the ByPath
// variants take the full path. The type asked for decides whether the caller gets a copy or the
// asset itself.
class ResMgrTest : public sdk_test::HarnessTest {
 protected:
  CorvaneSDK_ResMgr& res = CorvaneSDK_ResMgr::GetInstance();
};

TEST_F(ResMgrTest, EveryNodeLoadIsANewCopyWhileThePrefabIsNotPlaced) {
  // Taken before any load, so the root count shows which loads place something in the world: the
  // prefab adds none, and the two node loads add one each.
  size_t roots = h.world().roots().size();
  Prefab item = res.Load<Prefab>("prefab/item");
  EXPECT_EQ(item.path(), "SdkTest/prefab/item");
  EXPECT_EQ(h.world().roots().size(), roots);

  eng::Node* first = res.Load<eng::Node>("prefab/item");
  eng::Node* second = res.Load<eng::Node>("prefab/item");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first->find("icon"), nullptr);
  EXPECT_EQ(h.world().roots().size(), roots + 2);
}

TEST_F(ResMgrTest, PicturesAndTextsAreTheAssetsThemselves) {
  eng::Sprite dot = res.Load<eng::Sprite>("image/dot");
  ASSERT_TRUE(dot);
  // Loading twice gives the same texture pointer, so pictures are shared, in contrast to nodes.
  EXPECT_EQ(dot.texture, res.Load<eng::Sprite>("image/dot").texture);
  EXPECT_EQ(dot.size(), (eng::Vec2{2, 1}));
  auto text = res.LoadByPath<eng::TextAsset>("SdkTest/text/a");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "{\"level\": 1}\n");
}

TEST_F(ResMgrTest, MissingAssetsAreNoneWithoutAMessage) {
  // Messages from the set-up are dropped, so the empty-log checks below speak for these loads
  // alone.
  h.clear_log();
  EXPECT_EQ(res.Load<eng::Node>("prefab/none"), nullptr);
  EXPECT_FALSE(res.Load<Prefab>("prefab/none"));
  // An asset that exists under the path but has another type counts as missing.
  EXPECT_FALSE(res.Load<eng::Sprite>("prefab/item"));  // there, but not a picture
  EXPECT_FALSE(res.Load<eng::TextAsset>("text/none"));
  EXPECT_EQ(res.Load<eng::AudioClip>("audio/none"), nullptr);
  EXPECT_TRUE(h.logged(Level::Error).empty());
  EXPECT_TRUE(h.logged(Level::Warning).empty());
}

TEST_F(ResMgrTest, LoadAllTakesEveryAssetOfTheKindBelowTheFolder) {
  auto texts = res.LoadAll<eng::TextAsset>("text");
  ASSERT_EQ(texts.size(), 2u);
  // The results come in path order, so text/a is first; the checks by index rely on that.
  EXPECT_EQ(texts[0]->path, "SdkTest/text/a");
  EXPECT_EQ(texts[1]->text, "second\n");
  EXPECT_TRUE(res.LoadAll<eng::TextAsset>("none").empty());
}

TEST_F(ResMgrTest, AsyncLoadCallsBackOnALaterFrame) {
  eng::Node* loaded = nullptr;
  // The callback writes to a local variable, and the null check before the step proves that it did
  // not run inside the call.
  res.LoadAsync<eng::Node>("prefab/item", [&](eng::Node* node) { loaded = node; });
  EXPECT_EQ(loaded, nullptr);
  h.step();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "item");
}

TEST_F(ResMgrTest, AsyncLoadOfAMissingPathWarnsOnceAndNeverCallsBack) {
  int calls = 0;
  res.LoadAsync<eng::Node>("prefab/none", [&](eng::Node*) { ++calls; });
  // The two variants word the warning differently: LoadAsync puts the path in front,
  // LoadAsyncByPath leaves it out.
  res.LoadAsyncByPath<eng::Node>("SdkTest/prefab/none", [&](eng::Node*) { ++calls; });
  // Three frames leave room for a repeated warning or a late callback, and neither may come.
  h.step_frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(
      h.logged(Level::Warning),
      (std::vector<std::string>{"prefab/none资源路径不存在 加载失败", "资源路径不存在 加载失败"}));
}

}  // namespace
