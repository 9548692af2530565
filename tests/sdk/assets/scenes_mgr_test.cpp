// Scene switches through the harness, with two small scenes.
#include "src/sdk/assets/scenes_mgr.h"

#include <gtest/gtest.h>

#include "src/sdk/runtime/event_center.h"
#include "tests/sdk/harness_fixture.h"

namespace {

// Starts in scene A and records the progress events, the handle given to the callback and the
// frame on which it came. The tests then switch to scene B.
class ScenesMgrTest : public sdk_test::HarnessTest {
 protected:
  ScenesMgrTest() {
    h.load_scene("SdkSceneA");
    CorvaneSDK_EventCenter::GetInstance().AddEventListener<float>(
        "progressUpdate", [this](float p) { progress.push_back(p); });
  }
  std::vector<float> progress;
  CorvaneSDK_ScenesMgr::LoadHandle load;
  // -1 stands for "not called yet", as no frame has that number.
  long called_at = -1;
};

TEST_F(ScenesMgrTest, HeldSceneCallsBackAfterOneFrameAndWaitsToBeAllowed) {
  // The callback frame is checked relative to this count, because loading scene A may already have
  // used frames.
  long start = h.world().frame_count();
  CorvaneSDK_ScenesMgr::GetInstance().LoadSceneAsyn(
      "SdkSceneB",
      [this](auto handle) {
        load = handle;
        called_at = h.world().frame_count();
      },
      true);
  EXPECT_EQ(progress.size(), 1u);  // at once, before any frame
  EXPECT_EQ(called_at, -1);

  h.step();
  EXPECT_EQ(called_at, start + 1);
  ASSERT_TRUE(load);
  // Ten frames are ample for the load, so staying in scene A is due to the hold and not to a load
  // still under way.
  h.step_frames(10);
  EXPECT_EQ(h.world().scene_name(), "SdkSceneA");
  EXPECT_NE(h.find("sceneA"), nullptr);
  EXPECT_FALSE(load->is_done());

  // Through the handle the caller decides when the switch happens. Scene A's nodes are removed
  // with it, and no further progress event is sent.
  load->set_allow_activation(true);
  h.step_frames(2);
  EXPECT_EQ(h.world().scene_name(), "SdkSceneB");
  EXPECT_NE(h.find("sceneB/board"), nullptr);
  EXPECT_EQ(h.find("sceneA"), nullptr);
  EXPECT_EQ(progress.size(), 1u);
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
}

TEST_F(ScenesMgrTest, UnheldSceneBecomesActiveByItself) {
  // An empty callback is accepted, and with the last argument false nobody has to allow the
  // switch.
  CorvaneSDK_ScenesMgr::GetInstance().LoadSceneAsyn("SdkSceneB", {}, false);
  h.step_frames(10);
  EXPECT_EQ(h.world().scene_name(), "SdkSceneB");
  EXPECT_EQ(progress.size(), 1u);
}

TEST_F(ScenesMgrTest, LoadSceneSwitchesAtOnceThenCallsBack) {
  bool called = false;
  // The flag becomes true only if the callback ran and the new scene was already active at that
  // moment, so one check covers both.
  CorvaneSDK_ScenesMgr::GetInstance().LoadScene(
      "SdkSceneB", [&] { called = h.world().scene_name() == "SdkSceneB"; });
  EXPECT_TRUE(called);
}

}  // namespace
