/*
 * Exercises the resource store that a test harness builds over the test data folder: paths carry
 * no extension, and the kind decides which file they mean. Each test gets a fresh harness from the
 * fixture, calls the store directly and reads errors back from the log the harness captured. A
 * failed load reports either to the log or to a string the caller passes, and counting log lines
 * keeps the two apart. Async loads answer only when the harness steps a frame.
 */
#include "engine/assets/resource_store.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/testing/temp_folder.h"
#include "tests/engine/assets/test_components.h"

namespace eng::test {
namespace {

class StoreTest : public ::testing::Test {
 protected:
  testing::Harness h{kDataDir};
  // Declared after h because its initializer calls into h; members are built in this order.
  ResourceStore& store = h.resources();
};

TEST_F(StoreTest, TheKindPicksTheExtension) {
  EXPECT_TRUE(store.exists("test/prefab/button", ResourceKind::Template));
  EXPECT_FALSE(store.exists("test/prefab/button", ResourceKind::Scene));
  EXPECT_TRUE(store.exists("test/scenes/first", ResourceKind::Scene));
  EXPECT_EQ(store.load_text("test/config/rules"), "{\"levels\": [1, 2, 3]}\n");
  EXPECT_EQ(store.load_text("test/config/notes"), "plain notes\n");
  // The store adds the extension itself, so a path that already has one names nothing.
  EXPECT_FALSE(store.exists("test/config/rules.json", ResourceKind::Text));
  // Sidecars of pictures are not texts of their own.
  EXPECT_EQ(store.list("test/res", ResourceKind::Text), std::vector<std::string>{});
  // Listing descends into subfolders and must come in this order. It goes by file, not by content:
  // "test/res/fake" is listed here although loading it fails in a later test.
  EXPECT_EQ(store.list("test", ResourceKind::Picture),
            (std::vector<std::string>{"test/res/btn", "test/res/fake", "test/res/icon"}));
}

TEST_F(StoreTest, APictureHasItsSizeFromTheHeaderAndItsBorderFromTheSidecar) {
  Sprite btn = store.load_sprite("test/res/btn");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn.texture->width, 48);
  EXPECT_EQ(btn.texture->height, 24);
  EXPECT_EQ(btn.region, (Rect{0, 0, 48, 24}));
  EXPECT_EQ(btn.border, (Border{10, 8, 10, 8}));

  Sprite icon = store.load_sprite("test/res/icon");
  EXPECT_EQ(icon.size(), (Vec2{5, 7}));
  EXPECT_TRUE(icon.border.empty());
  EXPECT_NE(icon.texture->id, btn.texture->id);
  EXPECT_EQ(store.load_texture("test/res/btn"), btn.texture);  // cached
}

TEST_F(StoreTest, AMissingOrDamagedResourceAnswersNothingWithOneLine) {
  EXPECT_FALSE(store.load_texture("test/res/fake"));
  EXPECT_FALSE(store.load_text("test/config/none"));
  EXPECT_FALSE(store.load_document("test/broken/bad_json", ResourceKind::Template));
  auto errors = h.logged(log::Level::Error);
  // One line for each of the three failed calls, in call order; the assert also guards the
  // indexing below.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"test/res/fake\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"test/config/none\""), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("bad_json.prefab"), std::string::npos) << errors[2];

  // A caller that takes the reason gets it instead of the log.
  std::string why;
  EXPECT_FALSE(store.load_sprite("test/res/none", &why));
  EXPECT_NE(why.find("\"test/res/none\""), std::string::npos) << why;
  // Still three, so the reason went to the string and not to the log as well.
  EXPECT_EQ(h.logged(log::Level::Error).size(), 3u);
}

TEST_F(StoreTest, APictureLargerThanTheBoundIsRefusedBeforeItIsDecoded) {
  struct Case {
    const char* name;
    const char* refused;  // "" when it loads
  };
  const Case cases[] = {{"edge", ""},
                        {"wide", "is 4097 x 1 pixels, more than 4096 a side"},
                        {"tall", "is 1 x 4097 pixels, more than 4096 a side"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string("sizes/") + c.name;
    std::string why;
    Sprite shipped = store.load_sprite(path, &why);
    // The same bytes as a download.
    std::string downloaded = (h.data_dir() / "download.png").string();
    // Read past the store, so picture_from_png gets exactly the bytes of the shipped file and both
    // ways in must apply the same bound with the same message.
    std::string bytes = testing::read_file(std::string(kDataDir) + "/" + path + ".png");
    std::string whyDownloaded;
    Sprite picture = picture_from_png(bytes, downloaded, c.name, &whyDownloaded);
    EXPECT_EQ(static_cast<bool>(shipped), !*c.refused);
    EXPECT_EQ(static_cast<bool>(picture), !*c.refused);
    EXPECT_NE(why.find(c.refused), std::string::npos) << why;
    EXPECT_NE(whyDownloaded.find(c.refused), std::string::npos) << whyDownloaded;
  }
  // 4096 is the last size allowed; 4097 in the cases above is the first one refused.
  EXPECT_EQ(store.load_sprite("sizes/edge").size(), (Vec2{4096, 1}));
}

TEST_F(StoreTest, AnAsyncLoadAnswersOnALaterPoll) {
  std::vector<std::pair<std::string, bool>> answers;
  // The returned callback copies path, since it runs in a later step when the argument is gone,
  // but refers to answers, which outlives the steps.
  auto note = [&](std::string path) {
    return [&answers, path](bool found) { answers.emplace_back(path, found); };
  };
  store.load_async("test/res/btn", ResourceKind::Picture, note("btn"));
  store.load_async("test/res/none", ResourceKind::Picture, note("none"));
  store.load_async("test/config/rules", ResourceKind::Text, [&](bool found) {
    answers.emplace_back("rules", found);
    store.load_async("test/config/notes", ResourceKind::Text, note("notes"));  // waits a poll
  });
  EXPECT_TRUE(answers.empty());

  h.step();  // the harness polls the store once a frame
  // Answers come in the order of the requests, and a miss does not hold up those behind it.
  // "notes", requested inside a callback of this poll, is not among them.
  EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{
                         {"btn", true}, {"none", false}, {"rules", true}}));
  h.step();
  EXPECT_EQ(answers.back(), (std::pair<std::string, bool>{"notes", true}));
  EXPECT_TRUE(h.logged(log::Level::Error).empty());  // the caller was told; no log for a miss
}

}  // namespace
}  // namespace eng::test
