// The loading overlay: which template it is built from, its shortest and longest times.
#include "src/sdk/ui/loading.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/sdk/ui/loading_panel.h"
#include "tests/sdk/ui/canvas_dont_destory_fixture.h"

namespace {

namespace fs = std::filesystem;

// An assets folder with a loading template for the SDK (lessShowTime 1, totleTime 5) and
// one for the game "OwnGame".
std::string make_assets() {
  std::string pattern = (fs::temp_directory_path() / "tavoro-loading-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary assets folder";
  auto write = [&](const std::string& name, const std::string& panel) {
    fs::path file = fs::path(pattern) / name / "prefab/other/loading.prefab";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"name": ")" << panel << R"(", "active": false, "components": [
        {"type": "CorvaneSDK_LoadingPanel", "lessShowTime": 1, "txt": "txt"}],
        "children": [{"name": "txt", "components": [{"type": "Text"}]}]})";
  };
  write("CorvaneSDK", "sdkLoading");
  write("OwnGame", "ownLoading");
  return pattern;
}

// Made before the harness that reads it, removed after.
struct TemporaryAssets {
  ~TemporaryAssets() { fs::remove_all(assets); }
  const std::string assets = make_assets();
};

class LoadingTest : protected TemporaryAssets, public sdk_test::OverlayTest {
 protected:
  LoadingTest() : OverlayTest(assets) {}

  static CorvaneSDK_LoadingPanel* panel() {
    return CorvaneSDK_Loading::GetInstance().loadingPanel.get();
  }
  static bool shown() { return panel() && panel()->node()->active_self(); }
};

TEST_F(LoadingTest, TheGamesTemplateComesBeforeTheSdks) {
  struct Case {
    const char* game;
    const char* panel;
  };
  for (const Case& c : {Case{"OwnGame", "ownLoading"}, Case{"G1_Tavoro", "sdkLoading"}}) {
    SCOPED_TRACE(c.game);
    if (CorvaneSDK_Loading* old = CorvaneSDK_Loading::existing()) old->destroy();
    h.step();  // the old host goes at the end of the frame
    CorvaneSDK_GlobalValue::GameName = c.game;
    CorvaneSDK_CommonSimpleTool::ShowLoading();
    ASSERT_TRUE(shown());
    EXPECT_EQ(panel()->node()->name(), c.panel);
    EXPECT_EQ(panel()->node()->parent(), &overlay());
  }
}

TEST_F(LoadingTest, HidesOnceBothTheCallerAndTheShortestTimeAreDone) {
  CorvaneSDK_CommonSimpleTool::ShowLoading();
  h.run_for(0.2f);
  CorvaneSDK_CommonSimpleTool::HideLoading();  // early: waits for lessShowTime
  h.run_for(0.7f);
  EXPECT_TRUE(shown());
  h.run_for(0.2f);
  EXPECT_FALSE(shown());

  CorvaneSDK_CommonSimpleTool::ShowLoading();
  h.run_for(2);
  EXPECT_TRUE(shown());
  CorvaneSDK_CommonSimpleTool::HideLoading();  // late: hides at once
  EXPECT_FALSE(shown());
  EXPECT_FALSE(panel()->isShow);
}

TEST_F(LoadingTest, AnOverlayNobodyHidesGoesAfterItsLongestTime) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CorvaneSDK_CommonSimpleTool::ShowLoading();
    h.run_for(4.9f);
    EXPECT_TRUE(shown());
    h.run_for(0.2f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(panel()->time, 0);  // the next show counts from 0 again
  }
}

TEST_F(LoadingTest, AShowAgainWaitsItsOwnShortestTime) {
  CorvaneSDK_CommonSimpleTool::ShowLoading();
  h.run_for(0.5f);
  CorvaneSDK_CommonSimpleTool::ShowLoading();  // its shortest time ends at 1.5 s
  h.run_for(0.7f);                             // past 1 s, where the first wait ended
  CorvaneSDK_CommonSimpleTool::HideLoading();
  EXPECT_TRUE(shown());
  h.run_for(0.4f);
  EXPECT_FALSE(shown());
}

TEST_F(LoadingTest, HideBeforeAnyShowDoesNothing) {
  CorvaneSDK_CommonSimpleTool::HideLoading();
  EXPECT_EQ(panel(), nullptr);
  CorvaneSDK_CommonSimpleTool::ShowLoading();  // the early hide does not count
  h.run_for(1.5f);
  EXPECT_TRUE(shown());
}

TEST_F(LoadingTest, WithoutAnyTemplateItIsLoggedAndNothingShows) {
  fs::remove(fs::path(assets) / "CorvaneSDK/prefab/other/loading.prefab");
  CorvaneSDK_CommonSimpleTool::ShowLoading();
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "G1_Tavoro/prefab/other/loading不存在"), 1);
  CorvaneSDK_CommonSimpleTool::HideLoading();
  EXPECT_EQ(overlay().child_count(), 0u);
}

// A panel that types a text while shown.
class TypingPanel : public CorvaneSDK_LoadingPanel {
 protected:
  std::string aniText() const override { return "加载"; }
};

TEST_F(LoadingTest, ADerivedPanelTypesItsTextOverAndOver) {
  eng::Node* node = overlay().add_child("typing");
  auto* typing = node->add_component<TypingPanel>();
  typing->txt = node->add_component<eng::Text>();
  typing->totleTime = 10;
  CorvaneSDK_Loading::GetInstance().loadingPanel = typing;
  CorvaneSDK_CommonSimpleTool::ShowLoading();
  h.step();
  EXPECT_EQ(typing->txt->text, "加");
  h.run_for(0.3f);
  EXPECT_EQ(typing->txt->text, "加载");
  h.run_for(0.3f);
  EXPECT_EQ(typing->txt->text, "加");
}

class RealLoadingTest : public sdk_test::OverlayTest {};

TEST_F(RealLoadingTest, TheSdkTemplateCoversTheScreenAndItsSpinnerTurns) {
  CorvaneSDK_CommonSimpleTool::ShowLoading();
  CorvaneSDK_LoadingPanel* panel = CorvaneSDK_Loading::GetInstance().loadingPanel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->node()->active_self());
  EXPECT_EQ(panel->node()->size(), overlay().size());
  ASSERT_TRUE(panel->icon);
  float before = panel->icon->node()->rotation();
  h.step_frames(10);
  EXPECT_FLOAT_EQ(panel->icon->node()->rotation(), before + 10);
}

}  // namespace
