/*
 * Checks which node a point hits: the search runs from the top down, opposite to the drawing
 * order, so higher canvases, later siblings and children come before what lies under them.
 * Disabled or inactive graphics, groups that do not block and masks let the point through to the
 * next candidate. No test here runs a frame, so the raycast works on the tree as it stands at the
 * call.
 */
#include "engine/ui/raycast.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/alpha_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// back fills the screen; a and b overlap at (150, 150); a has a child a_child.
struct RaycastScene : UiScene {
  // The point {150, 150} lies in all four boxes, so a case that takes b out of the way shows what
  // comes next. a_child is placed inside a and covers 100..200 on the canvas.
  RaycastScene() {
    back = image_box(canvas, "back", {0, 0, 720, 1280});
    a = image_box(canvas, "a", {100, 100, 200, 200});
    a_child = image_box(a, "a_child", {0, 0, 100, 100});
    b = image_box(canvas, "b", {140, 140, 200, 200});
  }
  // An empty name stands for no hit, so that tests can compare plain strings.
  std::string hit_name(Vec2 p) const {
    Node* n = raycast(world, p);
    return n ? n->name() : "";
  }
  Node *back, *a, *a_child, *b;
};

class RaycastTest : public ::testing::Test, public RaycastScene {};

TEST(Raycast, FindsTheTopMostTarget) {
  using S = RaycastScene;
  struct Case {
    const char* what;
    std::function<void(S&)> setup;
    Vec2 point;
    const char* expected;
  };
  const Case cases[] = {
      {"later sibling on top", [](S&) {}, {150, 150}, "b"},
      {"a child above its parent", [](S&) {}, {110, 110}, "a_child"},
      {"outside everything but the back", [](S&) {}, {600, 1000}, "back"},
      {"inactive skipped", [](S& t) { t.b->set_active(false); }, {150, 150}, "a_child"},
      {"disabled image skipped",
       [](S& t) { t.b->get_component<Image>()->set_enabled(false); },
       {150, 150},
       "a_child"},
      {"scaled to nothing", [](S& t) { t.b->set_local_scale(0); }, {150, 150}, "a_child"},
      {"not a raycast target",
       [](S& t) { t.b->get_component<Image>()->raycast_target = false; },
       {150, 150},
       "a_child"},
      {"a text is no target by default",
       [](S& t) {
         // The flush completes the destroy, since no frame is run here, so the Image is gone
         // before the Text takes its place.
         t.b->get_component<Image>()->destroy();
         t.world.flush_destroyed();
         t.b->add_component<Text>()->text = "hi";
       },
       {150, 150},
       "a_child"},
      {"group that does not block: passes through",
       [](S& t) { t.b->add_component<AlphaGroup>()->blocks_raycasts = false; },
       {150, 150},
       "a_child"},
      {"a group ignoring its parents blocks again",
       [](S& t) {
         // The canvas group turns blocking off for everything below it. Only a opts out, so the
         // point passes through b, though b is on top, and stops at a_child.
         t.canvas->add_component<AlphaGroup>()->blocks_raycasts = false;
         t.a->add_component<AlphaGroup>()->ignore_parent_groups = true;
       },
       {150, 150},
       "a_child"},
      {"a non-interactable group still stops the pointer",
       [](S& t) { t.b->add_component<AlphaGroup>()->interactable = false; },
       {150, 150},
       "b"},
      {"alpha 0 still stops the pointer",
       [](S& t) { t.b->add_component<AlphaGroup>()->alpha = 0; },
       {150, 150},
       "b"},
      {"a mask clips its children",
       [](S& t) {
         t.b->set_active(false);
         t.a->add_component<Mask>();
         t.a->set_size({20, 20});  // a_child (100 x 100) now sticks out
       },
       {110, 110},
       "a_child"},
      {"outside the mask the children are not hit",
       [](S& t) {
         // b would take the hit, so it is switched off. The mask now ends at 120: a_child reaches
         // {150, 150} but is clipped there, a itself is too small, and back is left.
         t.b->set_active(false);
         t.a->add_component<Mask>();
         t.a->set_size({20, 20});
       },
       {150, 150},
       "back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastScene t;  // a fresh scene per case
    c.setup(t);
    EXPECT_EQ(t.hit_name(c.point), c.expected);
  }
}

TEST_F(RaycastTest, RotatedNodesAreHitInTheirOwnSpace) {
  b->set_active(false);
  a->set_rotation(45);                      // turns around its lower-left corner (100, 100)
  // Seen from the corner, {0, 150} turned back by 45 degrees is about {106, 106} in a's own space:
  // inside its 200 x 200 but just beyond the 100 x 100 of a_child, so a itself is hit.
  EXPECT_EQ(hit_name({100, 250}), "a");     // inside the turned square
  // {150, 10} turned back is about {113, -99}, below the square's lower edge.
  EXPECT_EQ(hit_name({250, 110}), "back");  // inside the old square, outside the turned one
}

TEST_F(RaycastTest, TheOverlayCanvasGetsThePointerFirst) {
  Node* overlay = world.create_root("Overlay");
  auto* oc = overlay->add_component<Canvas>();
  oc->sort_order = 10;
  image_box(overlay, "toast", {100, 100, 50, 50});
  EXPECT_EQ(hit_name({120, 120}), "toast");
  EXPECT_EQ(hit_name({300, 300}), "b");  // nothing of the overlay there
  // The new order counts at the next raycast without a frame between. The overlay is now below the
  // main canvas, so toast loses to a_child.
  oc->sort_order = -10;
  EXPECT_EQ(hit_name({120, 120}), "a_child");
}

TEST_F(RaycastTest, RaycastAllListsEveryTargetFromTheTopDown) {
  Node* overlay = world.create_root("Overlay");
  overlay->add_component<Canvas>()->sort_order = 10;
  image_box(overlay, "toast", {100, 100, 100, 100});
  std::vector<Node*> hits;
  raycast_all(world, {150, 150}, hits);
  std::vector<std::string> names;
  for (Node* n : hits) names.push_back(n->name());
  // All five boxes hold the point. A child comes before its parent, and toast comes first because
  // its canvas has the higher sort order.
  EXPECT_EQ(names, (std::vector<std::string>{"toast", "b", "a_child", "a", "back"}));
  // The same vector is passed again: a raycast without hits must leave it empty, not with the five
  // nodes from before. {-5, -5} lies outside even back.
  raycast_all(world, {-5, -5}, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace eng::test
