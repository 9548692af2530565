/*
 * Creates UI components by type name and fills them from JSON, then checks the members that result
 * or the errors that are reported. Each test goes through make(), which looks the type up in the
 * registry, adds a new component to one root node and hands the JSON values to the field binders
 * registered for that type. The binders get a shared context that finds nodes under the same root,
 * loads from the real assets and gathers messages. Types have to be registered before the first
 * lookup.
 */
#include "engine/ui/ui_types.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/resource_store.h"
#include "engine/core/registry.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace eng::test {
namespace {

using nlohmann::json;

// Resolves paths under a root and loads from the real assets, collecting errors.
struct FakeContext : BindContext {
  Node root{"root"};
  ResourceStore store{TAVORO_ASSETS_DIR};
  std::vector<std::string> errors;

  // A path that leads nowhere gives null and also leaves a message quoting it, so a test can tell
  // which reference failed.
  Node* resolve(const std::string& path) override {
    Node* n = root.find(path);
    if (!n) error("no node \"" + path + "\"");
    return n;
  }
  ResourceStore& resources() override { return store; }
  void error(const std::string& message) override { errors.push_back(message); }
};

class UiTypesTest : public ::testing::Test {
 protected:
  UiTypesTest() { register_ui_types(); }

  // Creates a registered component on the root and binds the fields; false at the first error.
  Component* make(const std::string& type, const json& fields, bool* ok = nullptr) {
    const TypeInfo* info = registry::find(type);
    EXPECT_NE(info, nullptr) << type;
    if (!info) return nullptr;
    Component* c = ctx.root.add_component(info->create());
    bool all = true;
    // json keeps object keys sorted, so fields bind in alphabetical order, not in the order a test
    // writes them.
    for (auto& [key, value] : fields.items()) {
      auto it = info->fields.find(key);
      // A field the type does not register fails the test at once and leaves ok as the caller set
      // it.
      if (it == info->fields.end()) {
        ADD_FAILURE() << type << " has no field " << key;
        return c;
      }
      // The && stops calling binders after the first false, so later fields are left unbound and
      // the failing field's message is the last one in ctx.errors.
      all = all && it->second(*c, value, ctx);
    }
    if (ok) *ok = all;
    return c;
  }

  FakeContext ctx;
};

TEST_F(UiTypesTest, ImageFieldsBindFromTemplateValues) {
  auto* image = dynamic_cast<Image*>(make("Image", {{"sprite", "G1_Tavoro/res/ui/btn_green"},
                                                    {"color", "#ff000080"},
                                                    {"imageType", "sliced"},
                                                    {"fillMethod", "radial360"},
                                                    {"fillOrigin", "top"},
                                                    {"fillAmount", 0.25},
                                                    {"fillClockwise", false},
                                                    {"preserveAspect", true},
                                                    {"raycastTarget", false}}));
  ASSERT_NE(image, nullptr);
  // front() is evaluated only when the check fails, so it never runs on an empty list.
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  ASSERT_TRUE(image->sprite);
  // Size and border are not in the JSON: they arrive with the picture from the assets, so changing
  // that picture's data changes these numbers.
  EXPECT_EQ(image->sprite.size(), (Vec2{160, 100}));
  EXPECT_EQ(image->sprite.border, (Border{48, 52, 48, 44}));
  EXPECT_FLOAT_EQ(image->color.r, 1);
  // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(image->color.a, 128.0f / 255, 1e-6);
  EXPECT_EQ(image->type, ImageType::Sliced);
  EXPECT_EQ(image->fill_method, FillMethod::Radial360);
  EXPECT_EQ(image->fill_origin, FillOrigin::Top);
  EXPECT_FLOAT_EQ(image->fill_amount, 0.25f);
  EXPECT_FALSE(image->fill_clockwise);
  EXPECT_TRUE(image->preserve_aspect);
  EXPECT_FALSE(image->raycast_target);
}

TEST_F(UiTypesTest, EveryTypeIsRegisteredUnderItsName) {
  make("Canvas", {{"sortOrder", 5}});
  make("Text", {{"text", "hi"},
                {"font", "fonts/DroidSansFallbackFull"},
                {"fontSize", 24},
                {"alignment", "LowerRight"},
                {"wrap", false},
                {"lineSpacing", 1.5},
                {"raycastTarget", true}});
  make("Button", {{"interactable", false}, {"onClick", json::array()}});
  make("AlphaGroup", {{"alpha", 0.5},
                      {"interactable", false},
                      {"blocksRaycasts", false},
                      {"ignoreParentGroups", true}});
  make("Mask", json::object());
  // Padding names only two of its sides; leaving sides out is accepted, while an unknown side such
  // as "up" is an error in BadValuesReportWhatWasExpected.
  make("VerticalLayoutGroup", {{"padding", {{"left", 4}, {"top", 8}}},
                               {"spacing", 2},
                               {"childAlignment", "MiddleCenter"},
                               {"controlChildWidth", true},
                               {"controlChildHeight", true},
                               {"childForceExpandWidth", true},
                               {"childForceExpandHeight", false}});
  make("HorizontalLayoutGroup", {{"spacing", 3}});
  make("GridLayoutGroup", {{"cellSize", {90, 110}},
                           {"spacing", {4, 6}},
                           {"constraint", "fixedColumnCount"},
                           {"constraintCount", 4},
                           {"childAlignment", "UpperCenter"}});
  make("ContentSizeFitter", {{"horizontalFit", "unconstrained"}, {"verticalFit", "preferred"}});
  // The scroll view's content path is resolved while it binds, so the child has to exist first.
  ctx.root.add_child("list");
  make("ScrollView", {{"content", "list"},
                      {"vertical", false},
                      {"horizontal", true},
                      {"inertia", false},
                      {"decelerationRate", 0.5}});
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();

  EXPECT_EQ(ctx.root.get_component<Canvas>()->sort_order, 5);
  auto* text = ctx.root.get_component<Text>();
  EXPECT_EQ(text->font.path, "fonts/DroidSansFallbackFull");
  EXPECT_EQ(text->alignment, TextAlign::LowerRight);
  EXPECT_TRUE(text->raycast_target);
  auto* v = ctx.root.get_component<VerticalLayoutGroup>();
  EXPECT_EQ(v->padding.top, 8);
  EXPECT_EQ(v->child_alignment, TextAlign::MiddleCenter);
  EXPECT_TRUE(v->child_force_expand_width);
  EXPECT_EQ(ctx.root.get_component<GridLayoutGroup>()->constraint,
            GridConstraint::FixedColumnCount);
  EXPECT_EQ(ctx.root.get_component<ContentSizeFitter>()->vertical_fit, FitMode::PreferredSize);
  EXPECT_EQ(ctx.root.get_component<ScrollView>()->content.get(), ctx.root.find("list"));
  EXPECT_FALSE(ctx.root.get_component<AlphaGroup>()->blocks_raycasts);
}

TEST_F(UiTypesTest, ButtonCallsResolveTheirTargets) {
  Node* panel = ctx.root.add_child("panel");
  auto* button = dynamic_cast<Button*>(
      make("Button", {{"onClick",
                       {{{"target", "panel"}, {"handler", "btnCall"}, {"arg", "continue"}},
                        {{"target", ""}, {"handler", "close"}}}}}));
  ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  ASSERT_EQ(button->calls.size(), 2u);
  EXPECT_EQ(button->calls[0].target_node.get(), panel);
  EXPECT_EQ(button->calls[0].arg, "continue");
  // An empty target is kept as it is and counts as valid: the error list was empty above.
  EXPECT_EQ(button->calls[1].target, "");
  EXPECT_EQ(button->calls[1].handler, "close");
}

TEST_F(UiTypesTest, BadValuesReportWhatWasExpected) {
  struct Case {
    const char* type;
    json fields;
    const char* message_part;
  };
  // Each case holds one bad value and a fragment its message must contain: the refused name or
  // path, an accepted value or, in the last case, the missing key.
  const Case cases[] = {
      {"Image", {{"sprite", "G1_Tavoro/res/ui/no_such_picture"}}, "no_such_picture"},
      {"Image", {{"imageType", "tiled"}}, "\"simple\", \"sliced\", \"filled\""},
      {"Text", {{"alignment", "Middle"}}, "\"MiddleCenter\""},
      {"Text", {{"font", "fonts/no_such_font"}}, "no_such_font"},
      {"ContentSizeFitter", {{"verticalFit", true}}, "\"preferred\""},
      {"VerticalLayoutGroup", {{"padding", {{"up", 1}}}}, "\"up\""},
      {"Button", {{"onClick", {{{"target", "nowhere"}, {"handler", "btnCall"}}}}}, "nowhere"},
      {"Button", {{"onClick", {{{"arg", "x"}}}}}, "handler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    // ctx is shared by all cases: without this, a case that reports nothing would still find the
    // message of an earlier one.
    ctx.errors.clear();
    // Starts true so that only a binder's refusal can turn it false; an unknown type or field
    // would leave it true and fail the check.
    bool ok = true;
    make(c.type, c.fields, &ok);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(ctx.errors.empty());
    EXPECT_NE(ctx.errors.back().find(c.message_part), std::string::npos) << ctx.errors.back();
  }
}

}  // namespace
}  // namespace eng::test
