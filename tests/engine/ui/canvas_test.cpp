/*
 * Checks how screen pixels become canvas units: a 720 x 1280 reference is matched on width, on
 * height or on a blend, and the resulting scale sets the canvas size that child rectangles and
 * world points build on. Screen size and match are static on Canvas, and a change reaches the live
 * canvas without a frame being run. Pixels count y downwards, canvas units count it upwards.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace eng::test {
namespace {

using CanvasTest = UiTest;

// Matching on width makes the scale screen width / 720, and the canvas is the screen divided by
// that scale. 1080 x 2340 gives 1.5 and so 720 x 1560; 360 x 540 gives 0.5 and so 720 x 1080. The
// width in units stays 720 while the height varies.
TEST_F(CanvasTest, MatchesTheReferenceWidthOnEveryScreen) {
  struct Case {
    Vec2 screen, canvas;
    float scale;
  };
  for (Case c : {Case{{720, 1280}, {720, 1280}, 1}, Case{{1080, 2340}, {720, 1560}, 1.5f},
                 Case{{1440, 2560}, {720, 1280}, 2}, Case{{360, 540}, {720, 1080}, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    Canvas::set_screen_size(c.screen);
    EXPECT_EQ(Canvas::canvas_size(), c.canvas);
    EXPECT_FLOAT_EQ(Canvas::scale_factor(), c.scale);
    // The root's rectangle is the canvas in canvas units; its own origin is the centre, so
    // a piece placed at the local position 0 is centred on the screen.
    EXPECT_EQ(canvas->size(), c.canvas);
    EXPECT_EQ(canvas->to_world({0, 0}), c.canvas * 0.5f);
    EXPECT_EQ(canvas_rect(*canvas), (Rect{0, 0, c.canvas.x, c.canvas.y}));
  }
}

TEST_F(CanvasTest, MatchingOnHeightKeepsTheReferenceHeight) {
  Canvas::set_screen_size({900, 1200});
  // The scale is now 1200 / 1280 = 0.9375, so the width becomes 900 / 0.9375 = 960 units.
  Canvas::set_match(1);
  EXPECT_EQ(Canvas::canvas_size(), (Vec2{960, 1280}));
  EXPECT_FLOAT_EQ(Canvas::scale_factor(), 1200.0f / 1280);
  EXPECT_EQ(canvas->size(), (Vec2{960, 1280})) << "canvases follow at once";
  Canvas::set_match(0.5f);  // between the two: the geometric blend
  EXPECT_FLOAT_EQ(Canvas::scale_factor(), std::sqrt(900.0f / 720 * 1200.0f / 1280));
  // Back on width, the scale is 900 / 720 = 1.25 and the height 1200 / 1.25 = 960.
  Canvas::set_match(0);
  EXPECT_EQ(Canvas::canvas_size(), (Vec2{720, 960}));
}

TEST_F(CanvasTest, MapsScreenPixelsToCanvasUnitsAndBack) {
  Canvas::set_screen_size({1080, 2340});
  struct Case {
    Vec2 pixels, units;
  };
  // At scale 1.5 the pixel {150, 300} is 100 units across and 200 down from the top, which is 1560
  // - 200 = 1360 up from the bottom.
  for (Case c : {Case{{0, 0}, {0, 1560}}, Case{{1080, 2340}, {720, 0}},
                 Case{{540, 1170}, {360, 780}}, Case{{150, 300}, {100, 1360}}}) {
    EXPECT_EQ(Canvas::screen_to_canvas(c.pixels), c.units);
    EXPECT_EQ(Canvas::canvas_to_screen(c.units), c.pixels);
  }
}

TEST_F(CanvasTest, IgnoresAScreenWithoutArea) {
  Canvas::set_screen_size({1080, 2340});
  // One side of zero or less rejects the whole size, so the last good one stays, including its
  // other side.
  Canvas::set_screen_size({0, 2340});
  Canvas::set_screen_size({1080, -1});
  EXPECT_EQ(Canvas::screen_size(), (Vec2{1080, 2340}));
}

TEST_F(CanvasTest, MainIsTheRootNamedCanvasAndCanvasesGoBySortOrder) {
  Node* overlay = world.create_root("Overlay");
  overlay->add_component<Canvas>()->sort_order = 100;
  Node* below = world.create_root("Below");
  below->add_component<Canvas>()->sort_order = -5;
  EXPECT_EQ(Canvas::main(), canvas->get_component<Canvas>());

  std::vector<Canvas*> order;
  Canvas::collect(world, order);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0]->node(), below);
  EXPECT_EQ(order[1]->node(), canvas);
  EXPECT_EQ(order[2]->node(), overlay);
  // A new canvas takes the screen's size at once.
  EXPECT_EQ(overlay->size(), Canvas::canvas_size());

  canvas->set_active(false);
  EXPECT_EQ(Canvas::main()->node(), below);  // no "Canvas": the lowest sort order
}

TEST_F(CanvasTest, ChildRectanglesFollowAnchorsPivotAndPosition) {
  Canvas::set_screen_size({1080, 2340});  // 720 x 1560
  struct Case {
    const char* what;
    RectTransform rect;
    Rect expected;  // canvas units
  };
  // The anchors pick a region of the parent, size is added to that region's size, and pos moves
  // the pivot away from its anchor point. "stretched with margins" is 720 - 40 = 680 wide and
  // centred at 360, so its x is 360 - 340 = 20.
  auto rt = [](Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size) {
    return RectTransform{amin, amax, pivot, pos, size};
  };
  const Case cases[] = {
      {"centred",
       rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}),
       {260, 730, 200, 100}},
      {"stretched with margins",
       rt({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}),
       {20, 30, 680, 1500}},
      {"top bar", rt({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120}), {0, 1430, 720, 120}},
      {"pivot at the top-left",
       rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, -20}, {100, 50}),
       {370, 710, 100, 50}},
      {"bottom-right corner", rt({1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}), {665, 5, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* n = canvas->add_child(c.what);
    n->rect() = c.rect;
    EXPECT_EQ(canvas_rect(*n), c.expected);
  }
  // World points go through the parents' scale and rotation.
  Node* parent = box(canvas, "turned", {100, 100, 200, 200});
  parent->set_rotation(90);
  parent->set_local_scale(2);
  // The local {50, 0} is doubled to {100, 0}, turned to {0, 100} and added to the parent's corner
  // {100, 100}, which gives {100, 200}.
  Node* child = box(parent, "child", {50, 0, 10, 10});
  Vec2 p = child->world_position();
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 200, 1e-3);
  Vec2 back = child->to_local(p);
  EXPECT_NEAR(back.x, 0, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
}

}  // namespace
}  // namespace eng::test
