/*
 * Loads node trees from template and scene files and checks their layout, handlers, references and
 * error lines. A load builds the tree and binds its fields first; the components wake when the
 * tree is attached to the world, which the shared counter Screen::awakes makes visible. A fault
 * anywhere in a template, nested ones included, gives up the whole tree and logs one line. The
 * table of broken files pairs each fault with the parts that line must contain.
 */
#include "engine/assets/template_loader.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "tests/engine/assets/test_components.h"

namespace eng::test {
namespace {

class TemplateTest : public ::testing::Test {
 protected:
  // Registration comes before any load, because the files name the component types as text. It
  // also sets the static Screen::awakes back to 0, so the counts below do not depend on which
  // tests ran earlier.
  TemplateTest() { register_test_types(); }
  testing::Harness h{kDataDir};
};

TEST_F(TemplateTest, NestedButtonsInALayoutCallTheScreensHandlerWithTheirText) {
  ASSERT_TRUE(h.load_scene("panel_scene"));
  h.step();
  Screen* screen = h.component<Screen>("Canvas/panel");
  ASSERT_TRUE(screen);

  ASSERT_TRUE(h.tap("Canvas/panel/list/quit"));
  ASSERT_TRUE(h.tap("Canvas/panel/list/continue"));
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"quit", "continue"}));

  // The layout stacked the buttons; the placement's rect and the nested text overrides held.
  Node* quit = h.find("Canvas/panel/list/quit");
  // A button is 90 high, so a distance above 90 means the layout put the second one clear of the
  // first.
  EXPECT_GT(h.find("Canvas/panel/list/continue")->world_position().y,
            quit->world_position().y + 90);
  EXPECT_EQ(quit->size(), (Vec2{320, 90}));
  EXPECT_EQ(h.text("Canvas/panel/list/quit/caption"), "Press");

  // References of the outer file resolve from its root, those of the button from the button.
  EXPECT_EQ(screen->title.get(), h.component<Text>("Canvas/panel/header/title"));
  EXPECT_EQ(screen->list.get(), h.find("Canvas/panel/list"));
  // The nested button brings its own Probe, whose reference finds the caption inside that button
  // and not in the panel around it.
  EXPECT_EQ(h.component<Probe>("Canvas/panel/list/quit")->label.get(),
            h.component<Text>("Canvas/panel/list/quit/caption"));
  EXPECT_EQ(screen->rules.text, "{\"levels\": [1, 2, 3]}\n");
  EXPECT_EQ(screen->icon.size(), (Vec2{5, 7}));
}

TEST_F(TemplateTest, FieldsAreBoundBeforeAwakeWhichWaitsForAttachment) {
  std::string error;
  auto first = load_template(h.resources(), "test/prefab/panel", &error);
  ASSERT_TRUE(first) << error;
  // The tree is complete here but belongs to no world, so nothing has woken yet.
  EXPECT_EQ(Screen::awakes, 0);

  // The world takes ownership and first is empty afterwards; from here on the screen is looked up
  // through the harness.
  h.world().add_root(std::move(first));
  EXPECT_EQ(Screen::awakes, 1);
  EXPECT_TRUE(h.component<Screen>("panel")->bound_at_awake);

  // Every load is a new tree.
  Node* second = instantiate("test/prefab/panel", nullptr);
  ASSERT_TRUE(second);
  EXPECT_NE(second->get_component<Screen>(), h.component<Screen>("panel"));
  // The count rises to two, so instantiate attaches the tree even when the parent is null.
  EXPECT_EQ(Screen::awakes, 2);
}

struct Broken {
  const char* path;
  std::vector<const char*> mentions;  // parts the error line must contain
};

// A node is named by its path from the outermost root. The fault at "unknown_field/label"
// therefore becomes "fault_in_nested/inner/label" when that file is placed as inner, and the line
// names both files. For loops the line spells out the chain: loop_a places loop_b, which places
// loop_a again.
const Broken kBroken[] = {
    {"test/broken/bad_json", {"cannot load test/broken/bad_json.prefab", "bad JSON"}},
    {"test/broken/unknown_type", {"node \"unknown_type/a/b\"", "\"NoSuchType\""}},
    {"test/broken/unknown_field", {"node \"unknown_field/label\"", "\"Text.txt\""}},
    {"test/broken/unknown_key", {"node \"unknown_key\"", "\"childs\""}},
    {"test/broken/bad_value", {"node \"bad_value/box\"", "field rect.pos", "[x, y]"}},
    // Numbers the field's type cannot hold: no wrapped or undefined conversion.
    {"test/broken/huge_int", {"node \"huge_int/label\"", "Text.fontSize", "32-bit whole number"}},
    {"test/broken/huge_float", {"node \"huge_float/label\"", "Text.lineSpacing", "finite"}},
    {"test/broken/huge_scale", {"node \"huge_scale/box\"", "finite"}},
    {"test/broken/huge_colour", {"node \"huge_colour/label\"", "Text.color", "colour"}},
    {"test/broken/missing_ref",
     {"node \"missing_ref\"", "field Screen.title", "\"header/nothing\""}},
    {"test/broken/no_component",
     {"node \"no_component\"", "field Screen.title", "no such component at \"header\""}},
    {"test/broken/not_a_list",
     {"node \"not_a_list/btn\"", "field Button.onClick", "expected a list"}},
    {"test/broken/bad_item", {"node \"bad_item/btn\"", "field Button.onClick", "a button call"}},
    {"test/broken/missing_picture",
     {"node \"missing_picture/icon\"", "field Image.sprite", "\"test/res/none\""}},
    {"test/broken/missing_nested", {"node \"missing_nested/slot\"", "\"test/prefab/none\""}},
    {"test/broken/bad_override",
     {"bad_override.prefab: node \"bad_override/label\"", "no component \"Image\""}},
    {"test/broken/self_nesting",
     {"cannot load test/broken/self_nesting.prefab: node", "places itself"}},
    {"test/broken/loop_a",
     {"in test/broken/loop_b.prefab", "loop_a > test/broken/loop_b > test/broken/loop_a"}},
    {"test/broken/fault_in_nested",
     {"cannot load test/broken/fault_in_nested.prefab", "in test/broken/unknown_field.prefab",
      "node \"fault_in_nested/inner/label\"", "\"Text.txt\""}},
    {"test/broken/none", {"\"test/broken/none\""}},
};

TEST_F(TemplateTest, ABrokenTemplateLogsOneLineNamingTheFileAndNodeAndAttachesNothing) {
  Node* parent = h.world().create_root("Parent");
  for (const Broken& c : kBroken) {
    SCOPED_TRACE(c.path);
    // Without this the lines of earlier cases would add up and the count of one would fail from
    // the second case on.
    h.clear_log();
    EXPECT_EQ(instantiate(c.path, parent), nullptr);
    auto errors = h.logged(log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    for (const char* part : c.mentions)
      EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
    // The parent is shared by all cases, so a half-built tree left by one of them would show up
    // here.
    EXPECT_EQ(parent->child_count(), 0u);
  }
  // The one root is Parent; a failed load has not left a tree beside it either.
  EXPECT_EQ(h.world().roots().size(), 1u);
  EXPECT_EQ(Screen::awakes, 0);  // the screen of missing_ref was built but never woke
}

TEST_F(TemplateTest, AScenePathStartsWithARootName) {
  auto roots = load_scene_roots(h.resources(), "test/scenes/second");
  ASSERT_TRUE(roots);
  ASSERT_EQ(roots->size(), 2u);
  Node* canvas = (*roots)[0].get();
  Probe* probe = (*roots)[1]->get_component<Probe>();
  ASSERT_TRUE(probe);
  // The probe sits in the second root and its label in the first, so references can be bound only
  // when all roots of the scene are built.
  EXPECT_EQ(probe->label.get(), canvas->find("second")->get_component<Text>());
}

}  // namespace
}  // namespace eng::test
