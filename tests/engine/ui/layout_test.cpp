#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/vertical_layout_group.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// A 300 x 400 panel at (100, 100) with three children of different sizes.
class LayoutTest : public UiTest {
 protected:
  LayoutTest() {
    panel = box(canvas, "panel", {100, 100, 300, 400});
    for (Vec2 size : {Vec2{100, 50}, Vec2{200, 30}, Vec2{50, 40}}) {
      Node* kid = panel->add_child("kid");
      kid->set_size(size);  // centred anchors and pivot: the layout must cope
      kids.push_back(kid);
    }
  }
  Rect rect_of(int i) const { return canvas_rect(*kids[static_cast<size_t>(i)]); }

  Node* panel;
  std::vector<Node*> kids;
};

TEST_F(LayoutTest, VerticalStacksFromTheTop) {
  auto* v = panel->add_component<VerticalLayoutGroup>();
  v->padding = {10, 20, 30, 40};  // left, right, top, bottom
  v->spacing = 5;
  LayoutGroup::rebuild(panel);
  // Top of the inner area: 500 - 30.
  EXPECT_EQ(rect_of(0), (Rect{110, 420, 100, 50}));
  EXPECT_EQ(rect_of(1), (Rect{110, 385, 200, 30}));
  EXPECT_EQ(rect_of(2), (Rect{110, 340, 50, 40}));
  EXPECT_EQ(v->preferred_size(), (Vec2{230, 200}));  // 200 + 30 | 130 + 10 + 70

  // Centred: the block (95 high) in the middle of the 330 inner height, each child centred across.
  v->child_alignment = TextAlign::MiddleCenter;
  kids[1]->set_active(false);  // inactive children take no place
  v->rebuild_now();
  EXPECT_EQ(rect_of(0), (Rect{195, 302.5f, 100, 50}));
  EXPECT_EQ(rect_of(2), (Rect{220, 257.5f, 50, 40}));
}

TEST_F(LayoutTest, VerticalCanSizeAndExpandItsChildren) {
  auto* v = panel->add_component<VerticalLayoutGroup>();
  v->control_child_width = v->child_force_expand_width = true;
  v->control_child_height = v->child_force_expand_height = true;
  kids[0]->add_component<Image>()->sprite = {std::make_shared<Texture>(), {0, 0, 20, 40}, {}};
  // Children without a size of their own get equal shares of the free height; the image
  // keeps its sprite's 40 on top of its share. Again and again: the layout is stable.
  for (float height : {400.0f, 400.0f, 160.0f}) {
    SCOPED_TRACE(height);
    panel->set_size({300, height});
    LayoutGroup::rebuild(panel);
    float share = (height - 40) / 3;
    EXPECT_EQ(rect_of(0).w, 300);
    EXPECT_FLOAT_EQ(rect_of(0).h, 40 + share);
    EXPECT_FLOAT_EQ(rect_of(1).h, share);
    EXPECT_FLOAT_EQ(rect_of(2).y, 100);  // the last one ends at the bottom
  }
}

TEST_F(LayoutTest, HorizontalStacksFromTheLeft) {
  auto* h = panel->add_component<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->child_alignment = TextAlign::LowerLeft;
  LayoutGroup::rebuild(panel);
  EXPECT_EQ(rect_of(0), (Rect{100, 100, 100, 50}));
  EXPECT_EQ(rect_of(1), (Rect{210, 100, 200, 30}));
  EXPECT_EQ(rect_of(2), (Rect{420, 100, 50, 40}));
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
  for (int i = 0; i < 2; ++i) kids.push_back(panel->add_child("more"));
  auto* g = panel->add_component<GridLayoutGroup>();
  g->cell_size = {80, 60};
  g->spacing = {10, 20};
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraint_count = 2;
  struct Case {
    TextAlign alignment;
    float left;  // of the first column
  };
  for (Case c : {Case{TextAlign::UpperLeft, 100}, Case{TextAlign::UpperCenter, 165}}) {
    g->child_alignment = c.alignment;
    LayoutGroup::rebuild(panel);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      float x = c.left + static_cast<float>(i % 2) * 90;
      float top = 500 - static_cast<float>(i / 2) * 80;
      EXPECT_EQ(rect_of(i), (Rect{x, top - 60, 80, 60}));
    }
  }
  EXPECT_EQ(g->preferred_size(), (Vec2{170, 220}));
  // Flexible: as many columns as fit 300 units.
  g->constraint = GridConstraint::Flexible;
  EXPECT_EQ(g->column_count(5), 3);
}

TEST_F(LayoutTest, FitterSizesContentToItsLayout) {
  auto* v = panel->add_component<VerticalLayoutGroup>();
  v->padding = {0, 0, 10, 10};
  v->spacing = 4;
  panel->rect().pivot = {0, 1};  // grows downwards from its top
  auto* fit = panel->add_component<ContentSizeFitter>();
  fit->vertical_fit = FitMode::PreferredSize;
  Vec2 top_left = panel->to_world({0, 0});
  LayoutGroup::rebuild(panel);
  EXPECT_EQ(panel->size(), (Vec2{300, 10 + 50 + 4 + 30 + 4 + 40 + 10}));
  EXPECT_EQ(panel->to_world({0, 0}), top_left);
  EXPECT_EQ(rect_of(0).y + 50, top_left.y - 10);
}

TEST_F(LayoutTest, TextPreferredSizeComesFromTheRenderer) {
  Node* label = kids[0];
  auto* t = label->add_component<Text>();
  t->text = "Hello world";
  t->font_size = 20;
  label->set_size({100, 10});
  Vec2 one_line = renderer.measure_text(t->text, nullptr, 20, 0);
  Vec2 wrapped = renderer.measure_text(t->text, nullptr, 20, 100);
  EXPECT_EQ(t->preferred_size(), (Vec2{one_line.x, wrapped.y}));
  EXPECT_GT(wrapped.y, one_line.y);
  // A fitter on the text grows it to its wrapped height.
  label->add_component<ContentSizeFitter>()->vertical_fit = FitMode::PreferredSize;
  LayoutGroup::rebuild(label);
  EXPECT_EQ(label->size(), (Vec2{100, wrapped.y}));
}

TEST(TextMetrics, EstimatesLatinAndWideCharacters) {
  struct Case {
    const char* text;
    float wrap;
    Vec2 size;
  };
  const Case cases[] = {
      {"", 0, {0, 0}},
      {"abcd", 0, {44, 24}},          // 4 x 0.55 x 20
      {"你好", 0, {40, 24}},          // 2 x 20
      {"ab\ncdef", 0, {44, 48}},      // two lines, the widest counts
      {"ab cd ef", 60, {55, 48}},     // "ab cd" fits 60, "ef" wraps
      {"你好世界", 50, {40, 48}},     // wide characters break anywhere
      {"abcdefghij", 30, {110, 24}},  // a word longer than a line stays whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Vec2 s = estimate_text_size(c.text, 20, c.wrap);
    EXPECT_NEAR(s.x, c.size.x, 1e-3);
    EXPECT_NEAR(s.y, c.size.y, 1e-3);
  }
}

TEST_F(LayoutTest, LayoutRunsEveryFrameBeforeDrawing) {
  auto* v = panel->add_component<VerticalLayoutGroup>();
  step();
  Node* late = panel->add_child("late");
  late->set_size({10, 10});
  step();
  EXPECT_EQ(canvas_rect(*late).y, 500 - 120 - 10);
  v->set_enabled(false);
  kids[0]->set_size({100, 500});
  step();
  EXPECT_EQ(canvas_rect(*late).y, 500 - 120 - 10);  // a disabled group leaves them alone
}

}  // namespace
}  // namespace eng::test
