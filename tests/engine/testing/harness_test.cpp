/*
 * Tests the test harness itself: taps, lookups, frame stepping and the settings store it owns. The
 * fixture builds a canvas, places a board prefab under it, and addresses nodes by path from there.
 * The harness reports a bad tap or lookup by failing the running test, so those cases are wrapped
 * in EXPECT_NONFATAL_FAILURE, which absorbs the failure and checks its text.
 */
#include "engine/testing/harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;

// The build supplies the source folder as a string literal, and the two literals join at compile
// time.
const char* const kDataDir = TAVORO_SOURCE_DIR "/tests/engine/assets/data";

class HarnessTest : public ::testing::Test {
 protected:
  HarnessTest() {
    // The canvas has to exist first, because instantiate names it as the parent.
    h.world().create_root("Canvas")->add_component<Canvas>();
    board = h.instantiate("test/prefab/tap_board", "Canvas");
  }
  Harness h{kDataDir};
  Node* board = nullptr;
};

TEST_F(HarnessTest, ATapReachesOnlyWhatThePlayerCouldTap) {
  ASSERT_TRUE(board);
  int clicks = 0;
  h.component<Button>("Canvas/board/cover")->on_click.add([&] { ++clicks; });

  EXPECT_TRUE(h.tap("Canvas/board/cover"));
  EXPECT_EQ(clicks, 1);

  // Starts as true so that the check below proves the false came from tap.
  bool tapped = true;
  EXPECT_NONFATAL_FAILURE(tapped = h.tap("Canvas/board/caption"), "no raycast target");
  EXPECT_FALSE(tapped);
  EXPECT_NONFATAL_FAILURE(h.tap("Canvas/board/plain"),
                          "\"Canvas/board/plain\" is hit but nothing there takes presses");
  EXPECT_NONFATAL_FAILURE(h.tap("Canvas/board/idle"),
                          "nothing there takes presses");  // its button is disabled
  EXPECT_NONFATAL_FAILURE(h.tap("Canvas/board/button/caption"),
                          "covered by \"Canvas/board/cover\"");
  EXPECT_NONFATAL_FAILURE(h.tap("Canvas/board/none"), "no node \"Canvas/board/none\"");
  // Still one: none of the failed taps reached the cover's listener.
  EXPECT_EQ(clicks, 1);

  // Without the cover the button's own child leads to it.
  h.find("Canvas/board/cover")->set_active(false);
  EXPECT_TRUE(h.tap("Canvas/board/button/caption"));
}

TEST_F(HarnessTest, InspectionOfAMissingNodeOrComponentFailsTheTest) {
  EXPECT_EQ(h.text("Canvas/board/button/caption"), "label");
  EXPECT_NONFATAL_FAILURE(h.text("Canvas/board/gone"), "no node \"Canvas/board/gone\"");
  EXPECT_NONFATAL_FAILURE(h.component<Button>("Canvas/board/caption"),
                          "\"Canvas/board/caption\" has no eng::Button");
}

TEST_F(HarnessTest, ChangedFramesAreDrawnAndFramesTimedAsAsked) {
  h.step();
  EXPECT_EQ(h.renderer().frames(), 1);
  EXPECT_TRUE(h.renderer().drew_text("hi"));
  h.find("Canvas/board/caption")->set_active(false);
  h.step_frames(2);
  // Two steps add one drawn frame, for the hidden caption, which takes the total from 1 to 2.
  EXPECT_EQ(h.renderer().frames(), 2) << "the second frame looks like the first and is not drawn";
  EXPECT_FALSE(h.renderer().drew_text("hi"));

  long before = h.world().frame_count();
  h.run_for(0.5f);
  // Half a second gives 30 frames, so the default step is 1/60 s. The next run adds 1.0 / 0.1 =
  // 10, for 40 in all.
  EXPECT_EQ(h.world().frame_count() - before, 30);
  h.run_for(1.0f, 0.1f);
  EXPECT_EQ(h.world().frame_count() - before, 40);
}

TEST(HarnessSettings, EachHarnessHasItsOwnStoreInAFolderItRemoves) {
  fs::path dir;
  {
    Harness first(kDataDir);
    ASSERT_TRUE(first.settings().set_int("coins", 7).ok());
    // Copied out because the harness, and its folder with it, is gone after this block.
    dir = first.data_dir();
    EXPECT_TRUE(fs::exists(dir / "settings.db"));
  }
  EXPECT_FALSE(fs::exists(dir));
  Harness second(kDataDir);
  EXPECT_FALSE(second.settings().has_key("coins"));
}

}  // namespace
}  // namespace eng::testing
