#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// A 400 x 400 view at (100, 200) on the canvas, masked, with a 400 x 1000 content hanging
// from its top; "first" fills the content's top 100 units, "last" its bottom 100.
struct ScrollScene : UiScene {
  ScrollScene() {
    view = image_box(canvas, "view", {100, 200, 400, 400}, Color::clear());
    view->add_component<Mask>();
    content = view->add_child("content");
    content->rect() = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}};
    first = image_box(content, "first", {0, 900, 400, 100});
    last = image_box(content, "last", {0, 0, 400, 100});
    scroll = view->add_component<ScrollView>();
    scroll->content = content;
    scroll->inertia = false;
  }
  void drag(Vec2 from, Vec2 by) {
    ui.pointer().press(from);
    ui.pointer().move(from + by * 0.5f);
    ui.pointer().move(from + by);
    ui.pointer().release(from + by);
    step();
  }
  Node *view, *content, *first, *last;
  ScrollView* scroll;
};

class ScrollViewTest : public ::testing::Test, public ScrollScene {};

TEST(ScrollView, DraggingMovesTheContentWithinItsLimits) {
  struct Case {
    const char* what;
    Vec2 by;
    float position;  // normalized, 1 = top
  };
  const Case cases[] = {
      {"up by half the range", {40, 300}, 0.5f},  // sideways movement does not count
      {"past the end", {0, 900}, 0},
      {"down at the top", {0, -200}, 1},
      {"less than the drag threshold", {3, 8}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollScene s;
    EXPECT_FLOAT_EQ(s.scroll->normalized_position().y, 1);
    s.drag({300, 300}, c.by);
    EXPECT_NEAR(s.scroll->normalized_position().y, c.position, 1e-4);
    EXPECT_FLOAT_EQ(s.canvas_rect(*s.content).x, 100);
  }
}

TEST_F(ScrollViewTest, ADragIsNoClick) {
  int clicks = 0;
  first->add_component<Button>()->on_click.add([&] { ++clicks; });
  drag({300, 550}, {0, 5});  // a jitter below the threshold still clicks
  EXPECT_EQ(clicks, 1);
  drag({300, 550}, {0, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(canvas_rect(*first).y, 600, 1e-3);
  EXPECT_EQ(first->local_scale(), (Vec2{1, 1}));  // the press feedback was undone
}

TEST_F(ScrollViewTest, PositionsAndScrollingToAChild) {
  scroll->set_normalized_position({0, 0});
  EXPECT_NEAR(canvas_rect(*last).y, 200, 1e-3);  // the bottom shows
  scroll->set_normalized_position({0, 0.25f});
  EXPECT_NEAR(scroll->normalized_position().y, 0.25f, 1e-4);
  scroll->set_normalized_position({0, 7});  // clamped
  EXPECT_NEAR(scroll->normalized_position().y, 1, 1e-4);

  scroll->scroll_to(*last);
  EXPECT_NEAR(canvas_rect(*last).y, 200, 1e-3);  // just in view at the bottom
  scroll->scroll_to(*first);
  EXPECT_NEAR(canvas_rect(*first).y + 100, 600, 1e-3);
  Node* middle = image_box(content, "middle", {0, 650, 400, 50});
  scroll->scroll_to(*middle);  // already in view: nothing moves
  EXPECT_NEAR(scroll->normalized_position().y, 1, 1e-4);
}

TEST_F(ScrollViewTest, AShortContentStaysAtTheTop) {
  content->set_size({400, 150});
  drag({300, 300}, {0, 200});
  EXPECT_NEAR(canvas_rect(*content).y + 150, 600, 1e-3);
  content->set_local_position(content->local_position() + Vec2{0, -100});
  step();  // the scroll view puts it back
  EXPECT_NEAR(canvas_rect(*content).y + 150, 600, 1e-3);
}

TEST_F(ScrollViewTest, ScrollsSidewaysWhenHorizontal) {
  scroll->vertical = false;
  scroll->horizontal = true;
  content->rect() = {
      {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1000, 0}};  // 1000 wide, left edge at the view's
  drag({450, 300}, {-300, 50});
  EXPECT_NEAR(scroll->normalized_position().x, 0.5f, 1e-4);
  EXPECT_NEAR(canvas_rect(*content).y, 200, 1e-3);
}

TEST_F(ScrollViewTest, GlidesAfterAFlingWhenInertiaIsOn) {
  scroll->inertia = true;
  ui.pointer().press({300, 300});
  ui.pointer().move({300, 320});
  step();
  ui.pointer().move({300, 325});  // 5 units in a frame: 300 units a second
  step();
  ui.pointer().release({300, 325});
  step();
  float released = canvas_rect(*content).y;
  EXPECT_GT(scroll->velocity().y, 0);
  for (int i = 0; i < 60; ++i) step();
  float later = canvas_rect(*content).y;
  EXPECT_GT(later, released + 50);
  for (int i = 0; i < 600; ++i) step();
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  EXPECT_LT(canvas_rect(*content).y, later + 150);  // it slows down and stops
}

}  // namespace
}  // namespace eng::test
