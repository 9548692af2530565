// The leave confirmation: its sound and heart, staying, and leaving for the home screen.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/motion/animator.h"
#include "src/resources/stamina_tip_dia.h"
#include "tests/resources/stamina_fixture.h"

namespace {

namespace fs = std::filesystem;
using stamina_test::StaminaTest;

// The game's assets with an empty home scene in place of the real one, so that leaving
// shows the switch and nothing of the home screen. Made before the harness reads
// $TAVORO_ASSETS_DIR.
class HomeSceneStub {
 protected:
  // Builds a folder that links to the real assets except along the path to the home scene:
  // G1_Tavoro and its scenes folder are real directories, so the one file written there does not
  // touch the game's own. No other scene exists in this folder.
  HomeSceneStub() {
    const fs::path real = TAVORO_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "G1_Tavoro")
        fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    fs::create_directories(root_ / "G1_Tavoro" / "scenes");
    for (const auto& entry : fs::directory_iterator(real / "G1_Tavoro"))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), root_ / "G1_Tavoro" / entry.path().filename());
    std::ofstream(root_ / "G1_Tavoro" / "scenes" / "G1_Tavoro_Home.scene")
        << R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})";
    // The value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty previous_ means the variable was not set, and the destructor then removes it again.
    if (const char* previous = std::getenv("TAVORO_ASSETS_DIR")) previous_ = previous;
    setenv("TAVORO_ASSETS_DIR", root_.c_str(), 1);
  }
  ~HomeSceneStub() {
    if (previous_) {
      setenv("TAVORO_ASSETS_DIR", previous_->c_str(), 1);
    } else {
      unsetenv("TAVORO_ASSETS_DIR");
    }
    // remove_all deletes the links themselves and does not follow them, so the real assets stay.
    fs::remove_all(root_);
  }

 private:
  static fs::path fresh_folder() {
    fs::path folder =
        fs::temp_directory_path() / ("stamina_tip_assets_" + std::to_string(::getpid()));
    // The process id keeps test processes that run side by side apart; a folder left by an earlier
    // process with the same id is cleared first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }

  fs::path root_ = fresh_folder();
  std::optional<std::string> previous_;
};

// The order of the bases matters: HomeSceneStub is built first, so the variable points to the new
// folder when StaminaTest sets up its harness, and it is destroyed last, after the harness is
// gone.
class StaminaTipDiaTest : private HomeSceneStub, public StaminaTest {
 protected:
  // The recording platform lives on after the scene switch, as the real one does.
  StaminaTipDiaTest() { platform->node()->set_keep_across_scenes(true); }

  G1_Tavoro_StaminaTipDia* open_tip() {
    eng::Node* node = open("staminaTipDia");
    if (!node) return nullptr;
    auto* tip = node->get_component<G1_Tavoro_StaminaTipDia>();
    // Both callbacks append to one string, so a test sees which ran, how often and in what order.
    tip->sureCall = [this] { calls += "sure "; };
    tip->cancelCall = [this] { calls += "cancel "; };
    h.step();
    return tip;
  }

  std::string calls;
};

TEST_F(StaminaTipDiaTest, OpensWithItsSoundAndTheHeartComesInBeating) {
  G1_Tavoro_StaminaTipDia* tip = open_tip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(played("exit"), 1);
  EXPECT_FALSE(tip->xin->node()->active_self());
  EXPECT_EQ(tip->xin->current_clip(), "03-before-start");

  h.run_for(0.35f);
  EXPECT_TRUE(tip->xin->node()->active_self());
  EXPECT_EQ(tip->xin->current_clip(), "01-start");
  // Still playing after three more seconds, so the beat goes on and is no single run of the clip.
  h.run_for(3.0f);
  EXPECT_TRUE(tip->xin->is_playing());
}

TEST_F(StaminaTipDiaTest, StayClosesTheDialogAndTellsTheOpener) {
  ASSERT_NE(open_tip(), nullptr);
  ASSERT_TRUE(h.tap("Canvas/staminaTipDia/panel/btnStay"));
  EXPECT_EQ(calls, "cancel ");
  h.run_for(0.5f);
  EXPECT_EQ(h.find("Canvas/staminaTipDia"), nullptr);
  EXPECT_NE(h.scenes().active_scene(), "G1_Tavoro_Home");
}

TEST_F(StaminaTipDiaTest, LeaveTellsTheOpenerAndGoesHomeAfterTheButtonSound) {
  ASSERT_NE(open_tip(), nullptr);
  ASSERT_TRUE(h.tap("Canvas/staminaTipDia/panel/btnLeave"));
  EXPECT_EQ(calls, "sure ");
  EXPECT_EQ(played("btn"), 1);
  EXPECT_NE(h.scenes().active_scene(), "G1_Tavoro_Home");

  h.run_for(0.15f);
  EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Home");
  // Read after the scene switch, which works because the constructor keeps the platform's node
  // across scenes.
  auto sent = events();
  EXPECT_NE(std::ranges::find(sent, "click_quit_setting"), sent.end());
}

}  // namespace
