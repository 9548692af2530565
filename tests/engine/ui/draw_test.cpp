/*
 * Builds small node trees, steps them, and checks what the recording renderer was given. The first
 * tests look at the content of one frame: draw order, group alphas, text runs and clip rectangles.
 * The steady-frame tests look at whether a frame is drawn at all, and whether in part or whole, by
 * comparing the renderer's frame count and redrawn area around a change. Those tests step a fresh
 * screen at least once before changing it, since a change can only be judged against a frame
 * already drawn.
 */
#include "engine/ui/draw_walker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/motion/particle_emitter.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

using DrawTest = UiTest;

// The red channel tells the drawn images apart.
std::vector<float> drawn_reds(const NullRenderer& r) {
  std::vector<float> out;
  // One value for each recorded batch, read from its first vertex; that is enough because each
  // test image has a single colour.
  for (auto& t : r.triangles()) out.push_back(t.vertices.at(0).color.r);
  return out;
}

TEST_F(DrawTest, DrawsDepthFirstWithLaterSiblingsAndCanvasesOnTop) {
  Node* overlay = world.create_root("Overlay");
  overlay->add_component<Canvas>()->sort_order = 10;
  image_box(overlay, "toast", {0, 0, 10, 10}, {0.9f, 1, 1, 1});
  Node* a = image_box(canvas, "a", {0, 0, 10, 10}, {0.1f, 1, 1, 1});
  // Being a child of a, this is drawn straight after it and before the sibling b, which gives 0.1,
  // 0.2, 0.3.
  image_box(a, "a_child", {0, 0, 10, 10}, {0.2f, 1, 1, 1});
  Node* b = image_box(canvas, "b", {0, 0, 10, 10}, {0.3f, 1, 1, 1});
  image_box(canvas, "hidden", {0, 0, 10, 10}, {0.4f, 1, 1, 1})->set_active(false);
  step();
  EXPECT_EQ(drawn_reds(renderer), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
  EXPECT_EQ(renderer.canvas_size(), (Vec2{720, 1280}));

  // b moves ahead of a's whole subtree, so 0.3 comes before both 0.1 and 0.2, while the overlay's
  // 0.9 stays last.
  b->set_as_first_sibling();
  step();
  EXPECT_EQ(drawn_reds(renderer), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.9f}));
}

TEST_F(DrawTest, GroupAlphasMultiplyIntoVertexColours) {
  Node* outer = box(canvas, "outer", {0, 0, 100, 100});
  outer->add_component<AlphaGroup>()->alpha = 0.5f;
  Node* inner = box(outer, "inner", {0, 0, 100, 100});
  auto* inner_group = inner->add_component<AlphaGroup>();
  inner_group->alpha = 0.5f;
  image_box(inner, "img", {0, 0, 10, 10}, {1, 1, 1, 0.8f});
  auto* label = box(inner, "label", {0, 0, 100, 40})->add_component<Text>();
  label->text = "hello";
  label->color = {0, 0, 0, 1};

  struct Case {
    const char* what;
    bool ignore_parents;
    float inner_alpha;
    float image_alpha;  // < 0: nothing drawn
    float text_alpha;
  };
  // The image has alpha 0.8 of its own: 0.8 * 0.5 * 0.5 = 0.2 with both groups, and 0.8 * 0.5 =
  // 0.4 when the outer one is ignored. The label's own alpha is 1, so it shows the bare group
  // product, 0.25 or 0.5.
  for (Case c : {Case{"nested groups multiply", false, 0.5f, 0.2f, 0.25f},
                 Case{"ignoring the parent group", true, 0.5f, 0.4f, 0.5f},
                 Case{"alpha 0 hides the subtree", false, 0, -1, -1}}) {
    SCOPED_TRACE(c.what);
    inner_group->ignore_parent_groups = c.ignore_parents;
    inner_group->alpha = c.inner_alpha;
    step();
    if (c.image_alpha < 0) {
      EXPECT_TRUE(renderer.triangles().empty());
      EXPECT_TRUE(renderer.texts().empty());
      continue;
    }
    // Checked with ASSERT because the next line indexes the first batch; the hidden case has
    // already left the loop body by then.
    ASSERT_EQ(renderer.triangles().size(), 1u);
    for (auto& v : renderer.triangles()[0].vertices) EXPECT_FLOAT_EQ(v.color.a, c.image_alpha);
    ASSERT_EQ(renderer.texts().size(), 1u);
    EXPECT_FLOAT_EQ(renderer.texts()[0].color.a, c.text_alpha);
    // The group product can be compared with the drawn text only because the label's own colour is
    // opaque.
    EXPECT_FLOAT_EQ(AlphaGroup::alpha_of(*label->node()), c.text_alpha);
  }
}

TEST_F(DrawTest, TextsBecomeTextRunsInTheirNodesSpace) {
  Node* n = box(canvas, "title", {100, 1000, 300, 60});
  // The scale must show up in the run's transform and not in its rectangle or font size: the
  // corner (300, 60) goes to (100 + 2 * 300, 1000 + 2 * 60) = (700, 1120).
  n->set_local_scale(2);
  auto* t = n->add_component<Text>();
  t->text = "Level 12";
  t->font_size = 40;
  t->alignment = TextAlign::UpperLeft;
  Text::set_default_font({"fonts/default", "/x/default.ttf"});
  step();
  ASSERT_TRUE(renderer.drew_text("Level 12"));
  const TextRun& run = renderer.texts()[0];
  EXPECT_EQ(run.size, 40);
  EXPECT_EQ(run.align, TextAlign::UpperLeft);
  EXPECT_EQ(run.rect, (Rect{0, 0, 300, 60}));
  EXPECT_EQ(run.transform.apply({300, 60}), (Vec2{700, 1120}));
  ASSERT_NE(run.font, nullptr);
  EXPECT_EQ(run.font->path, "fonts/default");  // no font of its own
  // The default font is static and would carry over into later tests, so it is cleared here.
  Text::set_default_font({});
}

TEST_F(DrawTest, MasksClipTheirSubtreeToTheirBounds) {
  Node* view = image_box(canvas, "view", {100, 200, 300, 400});
  view->add_component<Mask>();
  image_box(view, "row", {0, 0, 300, 50});
  Node* turned = box(canvas, "turned", {500, 500, 100, 100});
  turned->add_component<Mask>();
  turned->set_rotation(90);  // turns around its lower-left corner
  step();
  ASSERT_EQ(renderer.clips().size(), 2u);
  EXPECT_EQ(renderer.clips()[0], (Rect{100, 200, 300, 400}));
  // A quarter turn about (500, 500) swings the square from x 500..600 to x 400..500 and leaves y
  // at 500..600. The comparison has a tolerance because rotation brings rounding.
  Rect r = renderer.clips()[1];
  EXPECT_NEAR(r.x, 400, 1e-3);
  EXPECT_NEAR(r.y, 500, 1e-3);
  EXPECT_NEAR(r.w, 100, 1e-3);
  EXPECT_NEAR(r.h, 100, 1e-3);
  EXPECT_TRUE(renderer.clips_balanced());
}

// A screen of each kind of graphic, for the tests of frames that look like the last one.
struct SteadyScreen : UiScene {
  SteadyScreen() {
    Node* group = box(canvas, "group", {0, 0, 400, 400});
    group->add_component<AlphaGroup>();
    group->add_component<Mask>();
    tile = image_box(group, "tile", {10, 10, 100, 100});
    image = tile->get_component<Image>();
    image->sprite = sprite(1);
    // Filled, so that changing fill_amount alone alters what is drawn.
    image->type = ImageType::Filled;
    label = box(group, "label", {0, 200, 200, 50})->add_component<Text>();
    label->text = "a";
    sparks = box(group, "sparks", {0, 300, 10, 10})->add_component<ParticleEmitter>();
    // With no start of its own and a rate of 0, the emitter stays empty until a test plays a
    // burst; live particles would otherwise keep the frames from being steady.
    sparks->play_on_enable = false;
    sparks->rate = 0;
    sparks->lifetime = 0.05f;
    sparks->sprite = sprite(3);
  }
  Sprite sprite(int id) {
    // Each call makes a new texture, so calling it again with another id swaps the picture while
    // size and region stay the same. The vector keeps a shared owner for as long as the screen
    // lives.
    textures.push_back(
        std::make_shared<Texture>(Texture{id, "pic" + std::to_string(id), "", 16, 16}));
    return {textures.back(), {0, 0, 16, 16}, {}};
  }

  std::vector<std::shared_ptr<const Texture>> textures;
  Node* tile = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
  ParticleEmitter* sparks = nullptr;
};

TEST(SteadyFrameTest, AnUnchangedFrameIsNotDrawnAndEachChangeIsDrawnOnce) {
  struct Case {
    const char* change;
    std::function<void(SteadyScreen&)> apply;
  };
  const Case cases[] = {
      {"move",
       [](SteadyScreen& s) {
         s.tile->set_local_position(s.tile->local_position() + Vec2{1, 0});
       }},
      {"turn", [](SteadyScreen& s) { s.tile->set_rotation(5); }},
      {"alpha",
       [](SteadyScreen& s) {
         s.world.find("Canvas/group")->get_component<AlphaGroup>()->alpha = 0.5f;
       }},
      {"colour",
       [](SteadyScreen& s) {
         s.image->color = {1, 0, 0, 1};
       }},
      {"text", [](SteadyScreen& s) { s.label->text = "b"; }},
      {"picture", [](SteadyScreen& s) { s.image->sprite = s.sprite(2); }},
      {"fill", [](SteadyScreen& s) { s.image->fill_amount = 0.5f; }},
      {"mask",
       [](SteadyScreen& s) {
         // The tile and the label still fit inside 300 x 300, so it is the clip rectangle that
         // changes, not their own geometry.
         s.world.find("Canvas/group")->set_size({300, 300});
       }},
      {"inactive", [](SteadyScreen& s) { s.tile->set_active(false); }},
      {"disabled", [](SteadyScreen& s) { s.label->set_enabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new screen for each case keeps one change from adding to the next.
    SteadyScreen s;
    s.step();
    // The count after the first frame is the base: the unchanged step must leave it alone, the
    // step after the change must add exactly one, and the last step must add nothing more.
    int drawn = s.renderer.frames();
    s.step();
    EXPECT_EQ(s.renderer.frames(), drawn);
    EXPECT_FALSE(s.ui.drew_last_frame());
    c.apply(s);
    s.step();
    EXPECT_EQ(s.renderer.frames(), drawn + 1);
    EXPECT_TRUE(s.ui.drew_last_frame());
    s.step();
    EXPECT_EQ(s.renderer.frames(), drawn + 1);
  }
}

// True when `outer` holds all of `inner`.
bool covers(const Rect& outer, const Rect& inner) {
  // Edges may touch, so a rectangle covers itself.
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

TEST(SteadyFrameTest, AChangeInPlaceNamesTheAreaWhereOldAndNewPixelsGo) {
  struct Case {
    const char* change;
    std::function<void(SteadyScreen&)> apply;
    std::vector<Rect> within;  // canvas rectangles the area must hold
    Rect outside;              // one it must not reach
  };
  // The tile is at {10, 10, 100, 100}, the label at {0, 200, 200, 50}.
  const Case cases[] = {
      {"move",
       [](SteadyScreen& s) {
         // The tile goes from x 10..110 to x 60..160, so the area has to span 10..160, the
         // 150-wide rectangle below, to clear the old pixels as well as draw the new ones.
         s.tile->set_local_position(s.tile->local_position() + Vec2{50, 0});
       },
       {{10, 10, 150, 100}},
       {0, 200, 200, 50}},
      {"colour",
       [](SteadyScreen& s) {
         s.image->color = {1, 0, 0, 1};
       },
       {{10, 10, 100, 100}},
       {0, 200, 200, 50}},
      {"longer text overflowing its rectangle",
       [](SteadyScreen& s) { s.label->text = std::string(60, 'w'); },
       {{0, 200, 200, 50}, {-100, 215, 400, 20}},
       {10, 10, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SteadyScreen s;
    // Without wrapping, the sixty letters stay on one line and run past both sides of the 200-wide
    // label, so the expected strip reaches from x -100 to 300.
    s.label->wrap = false;
    s.step();
    c.apply(s);
    s.step();
    std::optional<Rect> area = s.renderer.redrawn_area();
    // The area is optional and is empty for a frame drawn whole, so it must be present before it
    // is dereferenced.
    ASSERT_TRUE(area);
    for (const Rect& r : c.within) EXPECT_TRUE(covers(*area, r));
    // Keeps a redraw of the whole canvas from passing, since that would satisfy the checks above
    // too.
    EXPECT_FALSE(covers(*area, c.outside));
  }
}

TEST(SteadyFrameTest, AFrameOfOtherCallsOrARedrawIsDrawnWhole) {
  // The first change takes a graphic away, the second alters the clip, and the third leaves the
  // scene as it was and only asks for a redraw.
  const std::function<void(SteadyScreen&)> changes[] = {
      [](SteadyScreen& s) { s.tile->set_active(false); },
      [](SteadyScreen& s) {
        s.world.find("Canvas/group")->set_size({300, 300});
      },
      [](SteadyScreen& s) { s.ui.redraw(); },
  };
  for (const auto& change : changes) {
    SteadyScreen s;
    s.step();
    change(s);
    s.step();
    // Checked along with the area, because a missing area alone would not tell a whole redraw from
    // a skipped frame.
    EXPECT_TRUE(s.ui.drew_last_frame());
    EXPECT_FALSE(s.renderer.redrawn_area());
  }
}

TEST(SteadyFrameTest, LiveParticlesDrawEveryFrameUntilTheyAreGone) {
  SteadyScreen s;
  s.step();
  int drawn = s.renderer.frames();
  s.sparks->bursts = {{0, 3}};
  s.sparks->play();
  for (int i = 0; i < 3; ++i) s.step();
  EXPECT_EQ(s.renderer.frames(), drawn + 3);
  for (int i = 0; i < 10; ++i) s.step();  // they live 0.05 s
  // Counted only after the particles have had time to die, since the frame in which they vanish is
  // itself a change and is drawn.
  int settled = s.renderer.frames();
  s.step();
  EXPECT_EQ(s.renderer.frames(), settled);
}

TEST(SteadyFrameTest, ARedrawOrAnotherRendererDrawsTheSameFrame) {
  SteadyScreen s;
  s.step();
  // This step draws nothing, so the frame added below can come only from redraw().
  s.step();
  int drawn = s.renderer.frames();
  s.ui.redraw();
  s.step();
  EXPECT_EQ(s.renderer.frames(), drawn + 1);
  NullRenderer other;
  s.ui.set_renderer(&other);
  s.step();
  // The scene has not changed, but the new renderer has not been given it yet, so the frame must
  // not be skipped.
  EXPECT_EQ(other.frames(), 1);
  EXPECT_EQ(other.triangles().size(), s.renderer.triangles().size());
}

}  // namespace
}  // namespace eng::test
