/*
 * Switches scenes through asynchronous and direct loads and checks what the world holds before,
 * during and after. A load moves forward as the harness steps frames, and it replaces the active
 * scene only once it has succeeded and activation is allowed. Until then, and after a failure, the
 * old scene stays active with its nodes in place.
 */
#include "engine/assets/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "tests/engine/assets/test_components.h"

namespace eng::test {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { register_test_types(); }
  testing::Harness h{kDataDir};
};

TEST_F(SceneTest, HeldBackSceneAppearsOnlyWhenAllowedAndKeptRootsSurvive) {
  ASSERT_TRUE(h.load_scene("first"));
  Ref<Node> overlay = h.world().create_root("Overlay");
  overlay->set_keep_across_scenes(true);
  std::vector<std::string> loaded;
  h.scenes().listen_loaded([&](const std::string& name) { loaded.push_back(name); });

  int done_calls = 0;
  auto load = h.scenes().load_async("second", [&](SceneLoad&) { ++done_calls; });
  // Set before the first step, so the load has no frame in which it could activate.
  load->set_allow_activation(false);
  EXPECT_EQ(load->progress(), 0);

  float last = 0;
  // Eight frames are more than the load needs, so it comes to rest at 0.9, the value for a scene
  // that is ready but held back.
  for (int frame = 0; frame < 8; ++frame) {
    h.step();
    EXPECT_GE(load->progress(), last);
    last = load->progress();
  }
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->is_done());
  EXPECT_EQ(done_calls, 0);
  EXPECT_EQ(h.scenes().active_scene(), "first");
  EXPECT_TRUE(h.find("Canvas/first"));
  EXPECT_FALSE(h.find("Canvas/second"));

  load->set_allow_activation(true);
  h.step();
  EXPECT_TRUE(load->is_done());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(load->progress(), 1);
  EXPECT_EQ(h.scenes().active_scene(), "second");
  EXPECT_TRUE(h.find("Canvas/second"));
  EXPECT_FALSE(h.find("Canvas/first"));
  EXPECT_TRUE(overlay);

  // Further frames would reveal a callback that fires twice. The listener was added after "first"
  // had loaded, so it hears of "second" alone.
  h.step_frames(3);
  EXPECT_EQ(done_calls, 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"second"}));
}

TEST_F(SceneTest, ASceneLoadSpreadsOverFramesAndNeverFinishesInTheFrameItStarts) {
  ASSERT_TRUE(h.load_scene("first"));
  auto load = h.scenes().load_async("second");
  int frames = 0;
  // The limit of ten turns a load that never ends into a failed check instead of a hang.
  while (!load->is_done() && frames < 10) {
    h.step();
    ++frames;
  }
  EXPECT_TRUE(load->is_done());
  EXPECT_GE(frames, 3);  // read, build, bind
  EXPECT_EQ(h.scenes().active_scene(), "second");
}

TEST_F(SceneTest, AFailedLoadCallsBackOnceAndLeavesTheSceneAlone) {
  ASSERT_TRUE(h.load_scene("first"));
  for (const char* name : {"no_such_scene", "broken"}) {
    SCOPED_TRACE(name);
    int done_calls = 0;
    // The sum tells the outcomes apart: one failed call gives 1, two give 2, and a call that
    // reports success gives 100.
    auto load =
        h.scenes().load_async(name, [&](SceneLoad& l) { done_calls += l.failed() ? 1 : 100; });
    h.step_frames(6);
    EXPECT_EQ(done_calls, 1);
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(h.scenes().active_scene(), "first");
    EXPECT_TRUE(h.find("Canvas/first"));
  }
  EXPECT_FALSE(h.scenes().load("broken"));
  EXPECT_EQ(h.scenes().active_scene(), "first");
  EXPECT_TRUE(h.find("Canvas/first"));
}

}  // namespace
}  // namespace eng::test
