/*
 * Steps the harness frame by frame to watch one scene replace another, in full, held back or
 * failing. An async load reports through its handle, a done callback, the loaded listener and the
 * failure handler, and the tests check that these agree with the active scene and the nodes in the
 * world. Most of them load "first" up front, so there is a running scene that a switch must
 * replace and a failure must leave untouched.
 */
#include "engine/assets/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "tests/engine/assets/test_components.h"

namespace eng::test {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  // The harness member is already built when this body runs. Registering resets Screen::awakes
  // too, so a count does not carry over between tests.
  SceneTest() { register_test_types(); }
  testing::Harness h{kDataDir};
};

TEST_F(SceneTest, HeldBackSceneAppearsOnlyWhenAllowedAndKeptRootsSurvive) {
  ASSERT_TRUE(h.load_scene("first"));
  Ref<Node> overlay = h.world().create_root("Overlay");
  overlay->set_keep_across_scenes(true);
  std::vector<std::string> loaded;
  // Added after "first" was loaded, so the list must end up holding "second" alone.
  h.scenes().listen_loaded([&](const std::string& name) { loaded.push_back(name); });

  int done_calls = 0;
  auto load = h.scenes().load_async("second", [&](SceneLoad&) { ++done_calls; });
  load->set_allow_activation(false);
  EXPECT_EQ(load->progress(), 0);

  float last = 0;
  // Enough frames for the load to do all it can without being allowed to activate. Progress may
  // never fall, and it stops at 0.9; the last tenth belongs to the switch itself.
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
  // A single step is enough, as only the switch was left to do.
  h.step();
  EXPECT_TRUE(load->is_done());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(load->progress(), 1);
  EXPECT_EQ(h.scenes().active_scene(), "second");
  EXPECT_TRUE(h.find("Canvas/second"));
  EXPECT_FALSE(h.find("Canvas/first"));
  EXPECT_TRUE(overlay);

  // Extra frames would show a done callback or a loaded message that came twice.
  h.step_frames(3);
  EXPECT_EQ(done_calls, 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"second"}));
}

TEST_F(SceneTest, ASceneLoadSpreadsOverFramesAndNeverFinishesInTheFrameItStarts) {
  ASSERT_TRUE(h.load_scene("first"));
  auto load = h.scenes().load_async("second");
  int frames = 0;
  // The cap turns a load that never finishes into a failed check instead of a hang.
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
    // A failed call adds 1 and a successful one 100, so a total of 1 proves one call, and that it
    // was a failure; two failed calls would give 2.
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

TEST_F(SceneTest, EveryFailedLoadGoesToTheFailureHandlerWithItsReasonLogged) {
  ASSERT_TRUE(h.load_scene("first"));
  std::vector<std::string> failures;
  h.scenes().set_failure_handler([&](const std::string& scene, const std::string& error) {
    failures.push_back(scene + ": " + error);
  });
  // Both handles are dropped at once, so a load has to run and report without its caller holding
  // on to it. The failures arrive in the order of the calls.
  h.scenes().load_async("no_such_scene");
  h.scenes().load_async("broken");
  h.step_frames(6);
  EXPECT_FALSE(h.scenes().load("no_such_scene"));
  EXPECT_TRUE(h.scenes().load("second")) << "a scene that loads is no failure";
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0], "no_such_scene: no scene \"no_such_scene\"");
  EXPECT_NE(failures[1].find("broken: "), std::string::npos) << failures[1];
  EXPECT_NE(failures[1].find("broken.scene"), std::string::npos) << failures[1];
  // The direct load and the async one give the same text for the same missing scene.
  EXPECT_EQ(failures[2], failures[0]);
  std::vector<std::string> errors = h.logged(log::Level::Error);
  // Cuts the scene name off at the first ": " and looks for the rest as a whole log line:
  // "no_such_scene: no scene ..." is searched as "no scene ...".
  for (const std::string& failure : failures)
    EXPECT_NE(std::ranges::find(errors, failure.substr(failure.find(": ") + 2)), errors.end())
        << failure;
}

}  // namespace
}  // namespace eng::test
