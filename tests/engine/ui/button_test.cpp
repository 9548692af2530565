/*
 * Drives buttons with pointer presses, releases and taps, then checks which listeners and named
 * handlers ran. The fixture gives both of its buttons a listener that adds the button's name to
 * one shared vector, so a test reads the order and number of clicks from there. Input goes in
 * through the scene's pointer first, and step() follows before the results are read. Later tests
 * attach handlers by name, capture error lines through the log sink, and use a plain component to
 * take the pointer without a button.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/pointer_input.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// A screen component with a handler, as game screens have.
struct TestScreen : Component {
  std::vector<std::string> calls;
  void btnCall(const std::string& type) { calls.push_back(type); }
};

// Two buttons side by side: ok at (100..300, 100..200), cancel at (400..600, 100..200).
class ButtonTest : public UiTest {
 protected:
  // The rectangles leave a gap between x 300 and 400, so a point such as (350, 150) lies on the
  // canvas but on neither button.
  ButtonTest() {
    ok = add_button("ok", {100, 100, 200, 100});
    cancel = add_button("cancel", {400, 100, 200, 100});
  }
  Button* add_button(const std::string& name, Rect r) {
    Button* b = image_box(canvas, name, r)->add_component<Button>();
    // The name is captured by value because the listener runs long after this call has returned.
    b->on_click.add([this, name] { clicks.push_back(name); });
    return b;
  }
  void press_release(Vec2 down, Vec2 up) {
    // Press and release both arrive before the one step(), so a click must not depend on a frame
    // passing between them.
    ui.pointer().press(down);
    ui.pointer().release(up);
    step();
  }
  PointerInput& pointer() { return ui.pointer(); }

  Button *ok, *cancel;
  std::vector<std::string> clicks;
};

TEST_F(ButtonTest, AClickIsPressAndReleaseOnTheSameButton) {
  struct Case {
    const char* what;
    Vec2 down, up;
    std::vector<std::string> clicks;
  };
  // The point (299, 101) is one unit inside the right and lower edges of ok, far from the press at
  // its centre: the button has to match, not the point.
  const Case cases[] = {
      {"both at the centre", {200, 150}, {200, 150}, {"ok"}},
      {"released elsewhere on the same button", {200, 150}, {299, 101}, {"ok"}},
      {"released off the button", {200, 150}, {350, 150}, {}},
      {"released on the other button", {200, 150}, {500, 150}, {}},
      {"pressed off, released on", {350, 150}, {200, 150}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the "ok" from the first two cases would still be in the vector when the later
    // cases expect none.
    clicks.clear();
    press_release(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonTest, ShowsPressedWhileHeld) {
  // Starting from scale 2 shows that the pressed look multiplies the node's own scale and that
  // release brings back 2, not 1.
  ok->node()->set_local_scale(2);
  pointer().press({200, 150});
  step();
  EXPECT_EQ(ok->node()->local_scale(),
            (Vec2{2 * Button::kPressedScale, 2 * Button::kPressedScale}));
  EXPECT_TRUE(clicks.empty());
  // Small moves that no drag handler takes keep the press.
  pointer().move({290, 110});
  pointer().release({290, 110});
  step();
  EXPECT_EQ(ok->node()->local_scale(), (Vec2{2, 2}));
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
}

TEST_F(ButtonTest, ClicksOnlyWhenInteractableAndItsGroupsAllowIt) {
  // The group sits on the canvas node, the parent of ok, so its flag has to reach the button from
  // above.
  auto* group = canvas->add_component<AlphaGroup>();
  struct Case {
    const char* what;
    bool button_interactable, group_interactable;
    bool clicks;
  };
  for (Case c : {Case{"all allowed", true, true, true}, Case{"button off", false, true, false},
                 Case{"group off", true, false, false}}) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    ok->interactable = c.button_interactable;
    group->interactable = c.group_interactable;
    press_release({200, 150}, {200, 150});
    EXPECT_EQ(!clicks.empty(), c.clicks);
    // Read after the release, so a refused or accepted press must leave no pressed scale behind.
    EXPECT_EQ(ok->node()->local_scale(), (Vec2{1, 1}));
  }
  // A non-interactable button over another still takes the tap, so the one below gets nothing.
  group->interactable = true;
  ok->interactable = false;
  image_box(canvas, "below", {100, 100, 200, 100})->add_component<Button>()->on_click.add([&] {
    clicks.push_back("below");
  });
  // The new button was added last and would lie on top, so ok is moved above it to be the one that
  // is hit.
  ok->node()->set_as_last_sibling();
  clicks.clear();
  press_release({200, 150}, {200, 150});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, CodeListenersCanBeRemoved) {
  int extra = 0;
  auto id = ok->on_click.add([&] { ++extra; });
  pointer().tap(*ok->node());
  step();
  ok->on_click.remove(id);
  pointer().tap(*ok->node());
  step();
  // Only the first tap reaches the extra listener, while the fixture's own listener hears both:
  // removing one id leaves the others in place.
  EXPECT_EQ(extra, 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "ok"}));
}

TEST_F(ButtonTest, CallsTheHandlersItsTemplateNames) {
  // Ties the string "btnCall" to the member function, which is how the entries in ok->calls can
  // name it.
  register_type<TestScreen>("UiTestScreen").handler("btnCall", &TestScreen::btnCall);
  auto* screen = canvas->add_component<TestScreen>();
  ok->calls = {{"..", canvas, "btnCall", "continue"}};
  // An own handler on the button's node, called by an empty target.
  auto* own = ok->node()->add_component<TestScreen>();
  // Appended to the entry above, so one tap has to run both; the different arguments show which
  // component received which call.
  ok->calls.push_back({"", nullptr, "btnCall", "self"});
  pointer().tap(*ok->node());
  step();
  EXPECT_EQ(screen->calls, std::vector<std::string>{"continue"});
  EXPECT_EQ(own->calls, std::vector<std::string>{"self"});
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});  // code listeners still run
}

TEST_F(ButtonTest, AMissingHandlerOrTargetIsLoggedWithTheButtonPath) {
  std::vector<std::string> errors;
  log::set_sink([&](log::Level level, std::string_view line) {
    if (level == log::Level::Error) errors.emplace_back(line);
  });
  Node* gone = canvas->add_child("gone");
  // Two ways to fail: the first entry has a target, the button's own node, but no such handler,
  // and the second names a node that is destroyed before the tap.
  ok->calls = {{"", nullptr, "noSuchHandler", ""}, {"gone", gone, "btnCall", "x"}};
  gone->destroy();
  world.flush_destroyed();
  pointer().tap(*ok->node());
  step();
  // The sink holds a reference to the local errors vector, so it is taken out before the ASSERT
  // below, which returns from the test when it fails.
  log::set_sink(nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Canvas/ok"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("noSuchHandler"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"gone\""), std::string::npos) << errors[1];
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});  // the click goes on
}

// A tile-like component that takes taps through the interface alone.
struct Tappable : Component, PointerHandler {
  int downs = 0, ups = 0, taps = 0;
  void on_pointer_down(const PointerEvent&) override { ++downs; }
  void on_pointer_up(const PointerEvent&) override { ++ups; }
  void on_pointer_click(const PointerEvent&) override { ++taps; }
};

TEST_F(ButtonTest, AnyComponentCanTakeThePointer) {
  Node* tile = image_box(canvas, "tile", {100, 500, 80, 80});
  Node* picture = image_box(tile, "picture", {10, 10, 60, 60});  // hit first, no handler
  auto* t = tile->add_component<Tappable>();
  // The picture covers (110..170, 510..570) on the canvas, inside the tile, so the tap lands on
  // the child and must pass up to the parent's handler.
  pointer().tap(*picture);
  step();
  EXPECT_EQ(t->downs, 1);
  EXPECT_EQ(t->ups, 1);
  EXPECT_EQ(t->taps, 1);
  t->set_enabled(false);
  pointer().tap(*picture);
  step();
  EXPECT_EQ(t->taps, 1);
}

}  // namespace
}  // namespace eng::test
