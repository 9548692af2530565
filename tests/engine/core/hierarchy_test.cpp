/*
 * Checks the node tree: lookup by path, sibling order, moves between parents, and the positions
 * that follow from anchors or from chained transforms. The lookup and reparenting tests build
 * their trees through a World, which names the roots. The geometry tests need no world and put a
 * bare Node on the stack as the parent.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

TEST(Hierarchy, PathLookupAndSiblingOrder) {
  eng::World world;
  eng::Node* canvas = world.create_root("Canvas");
  eng::Node* panel = canvas->add_child("panel");
  eng::Node* title = panel->add_child("title");
  eng::Node* a = panel->add_child("a");
  eng::Node* b = panel->add_child("b");

  EXPECT_EQ(canvas->find("panel/title"), title);
  EXPECT_EQ(canvas->find("panel/missing"), nullptr);
  EXPECT_EQ(world.find("Canvas/panel/b"), b);
  EXPECT_EQ(title->path(), "Canvas/panel/title");

  // From title, a, b the order becomes a, b, title, and then b, a, title once b takes index 0. The
  // others close up or shift along, so title stays at index 2 through the second move.
  title->set_as_last_sibling();
  EXPECT_EQ(panel->child(2), title);
  b->set_sibling_index(0);
  EXPECT_EQ(panel->child(0), b);
  EXPECT_EQ(panel->child(1), a);
  EXPECT_EQ(title->sibling_index(), 2);

  // Only panel is switched off, yet b under it is no longer found: an inactive ancestor hides the
  // whole path unless the second argument asks for inactive nodes.
  panel->set_active(false);
  EXPECT_EQ(world.find("Canvas/panel/b"), nullptr) << "inactive nodes are not found by default";
  EXPECT_EQ(world.find("Canvas/panel/b", true), b);
}

TEST(Hierarchy, InstanceIdsAreUniqueAndRefsFollowReparenting) {
  eng::World world;
  eng::Node* x = world.create_root("x");
  eng::Node* y = world.create_root("y");
  EXPECT_NE(x->instance_id(), y->instance_id());
  eng::Node* c = x->add_child("c");
  eng::Ref<eng::Node> ref = c;
  c->set_parent(y);
  EXPECT_EQ(ref.get(), c);
  EXPECT_EQ(c->parent(), y);
  EXPECT_EQ(x->child_count(), 0u);
}

struct RectCase {
  const char* label;
  eng::RectTransform rect;
  eng::Vec2 position;  // expected pivot position in the parent
  eng::Vec2 size;
};

TEST(Hierarchy, RectangleFromAnchorsPivotAndPosition) {
  // Parent 400 x 200 with its pivot in the centre: its rectangle spans x -200..200, y -100..100.
  const RectCase cases[] = {
      {"centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}},
       {10, 20},
       {50, 60}},
      {"stretched", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {0, 0}, {380, 160}},
      {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 30}}, {-195, 95}, {30, 30}},
      {"bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}}, {0, -90}, {400, 40}},
  };
  // The size is the span of the anchors plus size_delta: "stretched" gives 400 - 20 by 200 - 40.
  // The position is an offset from the anchor point: the top-left anchor lies at (-200, 100), so
  // (5, -5) lands at (-195, 95).
  for (const auto& c : cases) {
    eng::Node parent("p");
    parent.rect().size_delta = {400, 200};
    eng::Node* child = parent.add_child("c");
    child->rect() = c.rect;
    EXPECT_EQ(child->local_position(), c.position) << c.label;
    EXPECT_EQ(child->size(), c.size) << c.label;
  }
}

TEST(Hierarchy, WorldPointsFollowScaleRotationAndParents) {
  eng::Node root("root");
  root.set_local_position({100, 50});
  root.set_local_scale(2.0f);
  eng::Node* child = root.add_child("c");
  child->set_local_position({10, 0});
  child->set_rotation(90);

  eng::Vec2 w = child->to_world({5, 0});  // rotated to (0, 5), moved to (10, 5), scaled, moved
  EXPECT_NEAR(w.x, 120, 1e-4);
  EXPECT_NEAR(w.y, 60, 1e-4);
  eng::Vec2 back = child->to_local(w);
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  // This is the root's own world position, so the child's local position must come out as zero
  // whatever the root's scale.
  child->set_world_position({100, 50});
  EXPECT_NEAR(child->local_position().x, 0, 1e-4);
  EXPECT_NEAR(child->local_position().y, 0, 1e-4);
}

}  // namespace
