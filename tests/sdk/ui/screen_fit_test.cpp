// Pieces that fit the screen (background scale, canvas match) and the click that passes
// through to what lies beneath.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "src/sdk/ui/bg_fit_scale.h"
#include "src/sdk/ui/scaler_init.h"
#include "src/sdk/ui/ui_click_permeate.h"
#include "tests/support/game_test.h"

namespace {

class ScreenFitTest : public tavoro_test::GameTest {};

TEST_F(ScreenFitTest, BackgroundScaleAndCanvasMatchFollowTheScreenShape) {
  struct Case {
    eng::Vec2 screen;
    std::optional<float> scale;
    float match;
  };
  const Case cases[] = {
      {{1080, 1920}, std::nullopt, 1},  // 16:9: left alone, matched on height
      {{1080, 2400}, 1.25f, 0},         // 20:9: (2400 / 1280) / (1080 / 720), on width
      {{900, 1200}, std::nullopt, 1},   // a tablet
      {{720, 1440}, 1.125f, 0},         // exactly twice as tall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    eng::Canvas::set_screen_size(c.screen);
    eng::Canvas::set_match(0.5f);
    eng::Node* canvas = addCanvas();
    eng::Node* bg = canvas->add_child("bg");
    bg->set_local_scale(0.9f);
    bg->add_component<CorvaneSDK_BgFitScale>();
    canvas->add_component<CorvaneSDK_ScalerInit>();
    h.step();
    if (c.scale) {
      EXPECT_FLOAT_EQ(bg->local_scale().x, *c.scale);
      EXPECT_FLOAT_EQ(bg->local_scale().y, *c.scale);
    } else {
      EXPECT_FLOAT_EQ(bg->local_scale().x, 0.9f) << "left as it was";
    }
    EXPECT_EQ(eng::Canvas::match_width_or_height(), c.match);
    canvas->destroy();
    h.step();
  }
}

// Records the clicks its element gets.
class ClickRecorder : public eng::Component, public eng::PointerHandler {
 public:
  std::vector<std::string>* clicks = nullptr;
  void on_pointer_click(const eng::PointerEvent&) override { clicks->push_back(node()->name()); }
};

class PermeateTest : public tavoro_test::GameTest {
 protected:
  PermeateTest() {
    eng::Node* canvas = addCanvas();
    for (const char* name : {"bottom", "middle", "top"})
      element(canvas, name)->add_component<ClickRecorder>()->clicks = &clicks;
    eng::Node* veil = element(canvas, "veil");
    veil->add_component<ClickRecorder>()->clicks = &clicks;
    permeate = veil->add_component<CorvaneSDK_UIClickPermeate>();
    h.step();
  }
  static eng::Node* element(eng::Node* parent, const char* name) {
    eng::Node* n = parent->add_child(name);
    n->set_size({300, 300});
    n->add_component<eng::Image>();
    return n;
  }

  std::vector<std::string> clicks;
  CorvaneSDK_UIClickPermeate* permeate = nullptr;
};

TEST_F(PermeateTest, APressReachesTheElementsBeneathTopMostFirst) {
  struct Case {
    bool all;
    int num;
    std::vector<std::string> clicks;  // the veil's own click comes with the release
  };
  const Case cases[] = {
      {true, 1, {"top", "middle", "bottom", "veil"}},
      {false, 1, {"top", "veil"}},
      {false, 2, {"top", "middle", "veil"}},
      {false, 0, {"veil"}},
  };
  for (const Case& c : cases) {
    permeate->isPermeateAll = c.all;
    permeate->permeateNum = c.num;
    clicks.clear();
    ASSERT_TRUE(h.tap("Canvas/veil"));
    EXPECT_EQ(clicks, c.clicks) << c.all << " " << c.num;
  }
}

}  // namespace
