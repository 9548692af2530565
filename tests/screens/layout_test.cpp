// The layout of every scene and every dialog template on three screen shapes and in both
// languages: each is opened as the game opens it (dialogs over a level, their start run and
// their show motion finished), then its visible texts and clickable buttons are checked:
// texts fit their boxes and masks (unless they scroll), nothing lies off the screen, no two
// buttons overlap and every button does something when clicked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_bounds.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "src/ui/dia_base.h"
#include "tests/screens/home_fixture.h"
#include "tests/screens/screens_on_disk.h"

namespace {

using Global = G1_Tavoro_Global;

// Layout slack in canvas units: rounding of anchors and of text measures.
constexpr float kSlack = 1.0f;

struct Shape {
  const char* name;
  eng::Vec2 screen;
};
constexpr Shape kShapes[] = {
    {"phone", {720, 1280}}, {"tallPhone", {720, 1560}}, {"tablet", {1080, 1440}}};
constexpr const char* kLanguages[] = {"ChineseSimplified", "English"};

using screens_on_disk::Screen;

// The scenes and the dialogs: the game's (every template at the top of its folder, and the
// stamina panels; the pieces in its other folders are shown inside them) and the SDK's.
std::vector<Screen> screens() {
  std::vector<Screen> found = screens_on_disk::scenes();
  for (const char* folder : {"G1_Tavoro/prefab", "G1_Tavoro/prefab/stamina",
                             "CorvaneSDK/prefab/layer", "CorvaneSDK/prefab/other"})
    std::ranges::move(screens_on_disk::templatesIn(folder, false), std::back_inserter(found));
  return screens_on_disk::sorted(std::move(found));
}

struct Case {
  Screen screen;
  const char* language;
  Shape shape;
};

// The test's name already says which case it is.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.screen.name << " in " << c.language << " on a " << c.shape.name;
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Screen& screen : screens())
    for (const char* language : kLanguages)
      for (const Shape& shape : kShapes) all.push_back({screen, language, shape});
  return all;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  std::string name =
      info.param.screen.name + "_" + info.param.language + "_" + info.param.shape.name;
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// --- geometry ---

eng::Rect canvasRect(const eng::Node& node) {
  return eng::transformed_bounds(node.local_to_world(), node.local_rect());
}
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}
// Partly over each other: a button wholly inside a larger one (a close button on a backdrop
// that closes too) is drawn over it and takes the taps on it, which is meant.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack && !inside(a, b) && !inside(b, a);
}
std::string describe(const eng::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.w)) +
         " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

// The part of a text's box its string covers, by its alignment, in the box's own space.
eng::Rect inkRect(const eng::Text& text, eng::Vec2 measured) {
  eng::Rect box = text.node()->local_rect();
  auto place = [](float start, float room, float size, int side) {
    float used = std::min(size, room);
    return side < 0 ? start : side > 0 ? start + room - used : start + (room - used) / 2;
  };
  int column = static_cast<int>(text.alignment) % 3 - 1;  // left, centre, right
  int row = 1 - static_cast<int>(text.alignment) / 3;     // upper, middle, lower (y up)
  return {place(box.x, box.w, measured.x, column), place(box.y, box.h, measured.y, row),
          std::min(measured.x, box.w), std::min(measured.y, box.h)};
}

// --- the check ---

class LayoutCheck {
 public:
  explicit LayoutCheck(eng::Renderer& renderer) : renderer_(renderer) {}

  // Checks the subtree of root (without the dialogs opened over it): texts, then buttons.
  // What it finds, one line per fault, each opening with the node's path.
  std::vector<std::string> run(const eng::Node& root) {
    root_ = &root;
    visit(root);
    for (size_t i = 0; i < buttons_.size(); ++i)
      for (size_t j = i + 1; j < buttons_.size(); ++j)
        if (overlap(buttons_[i].rect, buttons_[j].rect))
          fail(*buttons_[i].node, "overlaps the button " + buttons_[j].node->path());
    return std::move(faults_);
  }

 private:
  struct Placed {
    const eng::Node* node;
    eng::Rect rect;
  };

  void visit(const eng::Node& node) {
    if (!node.active_in_hierarchy() || (&node != root_ && isDialog(node))) return;
    if (auto* text = node.get_component<eng::Text>()) checkText(*text);
    if (auto* button = node.get_component<eng::Button>(); button && button->can_click()) {
      if (!reacts(*button)) fail(node, "button has no handler");
      checkTappable(node);
    } else if (takesTaps(node)) {
      checkTappable(node);
    }
    for (const auto& child : node.children()) visit(*child);
  }

  void checkText(const eng::Text& text) {
    const eng::Node& node = *text.node();
    if (text.text.empty() || text.color.a * eng::AlphaGroup::alpha_of(node) <= 0.01f) return;
    eng::Rect box = node.local_rect();
    eng::Vec2 size = renderer_.measure_text(text.text, &text.effective_font(), text.font_size,
                                            text.wrap ? box.w : 0);
    if (size.x > box.w + kSlack)
      fail(node, "text \"" + text.text + "\" is " + std::to_string(static_cast<int>(size.x)) +
                     " wide in a box of " + std::to_string(static_cast<int>(box.w)));
    eng::Rect ink = eng::transformed_bounds(node.local_to_world(), inkRect(text, size));
    if (scrolls(node)) return;
    if (!inside(ink, screen_))
      fail(node, "text \"" + text.text + "\" at " + describe(ink) + " is off the screen");
    if (const eng::Node* mask = clippingMask(node); mask && !inside(ink, canvasRect(*mask)))
      fail(node, "text \"" + text.text + "\" is cut by the mask " + mask->path());
  }

  // A button, or another element the player taps (a tile).
  void checkTappable(const eng::Node& node) {
    eng::Rect rect = canvasRect(node);
    if (scrolls(node)) return;
    if (!inside(rect, screen_)) fail(node, "button at " + describe(rect) + " is off the screen");
    buttons_.push_back({&node, rect});
  }
  static bool takesTaps(const eng::Node& node) {
    return std::ranges::any_of(node.components(), [](const auto& component) {
      return component->enabled() && dynamic_cast<const eng::PointerHandler*>(component.get()) &&
             !dynamic_cast<const eng::ScrollView*>(component.get());
    });
  }

  // A bound call to a handler its target has, a listener added by code, or another
  // component of the node that takes the pointer.
  static bool reacts(const eng::Button& button) {
    if (button.on_click.size() > 0) return true;
    for (const eng::ButtonCall& call : button.calls) {
      const eng::Node* target = call.target.empty() ? button.node() : call.target_node.get();
      if (target && hasHandler(*target, call.handler)) return true;
    }
    for (const auto& component : button.node()->components())
      if (component.get() != &button && dynamic_cast<const eng::PointerHandler*>(component.get()))
        return true;
    return false;
  }
  static bool hasHandler(const eng::Node& node, const std::string& handler) {
    return std::ranges::any_of(node.components(), [&](const auto& component) {
      const eng::TypeInfo* type = eng::registry::of(*component);
      return type && type->handlers.contains(handler);
    });
  }

  static bool isDialog(const eng::Node& node) {
    return std::ranges::any_of(node.components(), [](const auto& component) {
      return dynamic_cast<const G1_Tavoro_DiaBase*>(component.get()) != nullptr;
    });
  }
  // A scroll view's content or under it: it moves into view when scrolled there.
  static bool scrolls(const eng::Node& node) {
    for (const eng::Node* up = node.parent(); up; up = up->parent())
      if (auto* scroll = up->get_component<eng::ScrollView>(); scroll && scroll->content)
        for (const eng::Node* in = &node; in != up; in = in->parent())
          if (in == scroll->content.get()) return true;
    return false;
  }
  static const eng::Node* clippingMask(const eng::Node& node) {
    for (const eng::Node* up = node.parent(); up; up = up->parent())
      if (up->get_component<eng::Mask>()) return up;
    return nullptr;
  }

  void fail(const eng::Node& node, const std::string& what) {
    faults_.push_back(node.path() + ": " + what);
  }

  eng::Renderer& renderer_;
  std::vector<std::string> faults_;
  eng::Rect screen_{0, 0, eng::Canvas::canvas_size().x, eng::Canvas::canvas_size().y};
  const eng::Node* root_ = nullptr;
  std::vector<Placed> buttons_;
};

class LayoutTest : public home_test::HomeTest, public testing::WithParamInterface<Case> {
 protected:
  LayoutTest() {
    useGame(GetParam().language);
    eng::Canvas::set_screen_size(GetParam().shape.screen);
    startedUp();
  }

  std::string where() const {
    const Case& c = GetParam();
    return c.screen.name + " in " + c.language + " on a " + c.shape.name;
  }

  // The scene, once its opening motion is over; start-up, which moves on to the next
  // scene after about a second, while its bar fills.
  const eng::Node* openScene(const std::string& name) {
    if (!h.load_scene(name)) return nullptr;
    h.run_for(name == "G1_Tavoro_Loading" ? 0.5f : 1.5f);
    return h.find("Canvas");
  }
  // The dialog opened over level 1 as the game opens it, once its show motion is over;
  // nullptr when it did not open or closed itself.
  const eng::Node* openDialog(const std::string& path) {
    storeLevel(1);
    if (!h.load_scene("G1_Tavoro_Game")) return nullptr;
    h.step();
    // Stamina pieces show only with stamina on; its panel is opened for a player short of
    // stamina, and closes once it is full.
    if (path.find("/stamina") != std::string::npos) {
      Global::module_lifes = true;
      G1_Tavoro_Stamina::Add(-G1_Tavoro_Stamina::maxlimit);
    }
    // Held by the callback too: a template that loads late calls it after this returns.
    auto opened = std::make_shared<eng::Ref<eng::Node>>();
    const std::string game = "G1_Tavoro/prefab/";
    if (path.starts_with(game))
      Global::showUiPrefab(path.substr(game.size()), true,
                           [opened](eng::Node* dia) { *opened = dia; });
    h.step();
    // The SDK's dialogs, and the pieces a screen places (counters), go on the canvas.
    if (!*opened) *opened = h.instantiate(path, "Canvas");
    h.run_for(1.5f);
    return opened->get();
  }
};

TEST_P(LayoutTest, FitsTheScreen) {
  const Screen& screen = GetParam().screen;
  const eng::Node* root = screen.scene ? openScene(screen.name) : openDialog(screen.name);
  ASSERT_NE(root, nullptr) << where() << " did not open";
  for (const std::string& fault : LayoutCheck(h.renderer()).run(*root))
    ADD_FAILURE() << where() << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutTest, testing::ValuesIn(cases()), caseName);

// The check itself, on a canvas of 720 x 1280 with one fault of each kind, beside a long
// line that scrolls and a close button on a backdrop, which are meant.
class LayoutCheckTest : public tavoro_test::GameTest {
 protected:
  LayoutCheckTest() { canvas = addCanvas(); }

  eng::Node* element(eng::Node* parent, const char* name, eng::Vec2 at, eng::Vec2 size) {
    eng::Node* node = parent->add_child(name);
    node->set_local_position(at);
    node->set_size(size);
    return node;
  }
  eng::Text* text(eng::Node* parent, const char* name, eng::Vec2 at, eng::Vec2 size) {
    eng::Text* label = element(parent, name, at, size)->add_component<eng::Text>();
    label->text = "A line of thirty-two characters.";
    label->wrap = false;
    return label;
  }
  eng::Button* button(const char* name, eng::Vec2 at, eng::Vec2 size, bool handled = true) {
    eng::Node* node = element(canvas, name, at, size);
    node->add_component<eng::Image>();
    auto* b = node->add_component<eng::Button>();
    if (handled) b->on_click.add([] {});
    return b;
  }

  eng::Node* canvas = nullptr;
};

TEST_F(LayoutCheckTest, FindsEachFaultAndNamesTheNode) {
  text(canvas, "wide", {0, 500}, {300, 40});
  text(canvas, "fits", {0, 440}, {600, 40});
  eng::Node* clip = element(canvas, "clip", {0, 300}, {300, 40});
  clip->add_component<eng::Mask>();
  text(clip, "line", {0, 0}, {600, 40});
  eng::Node* ticker = element(canvas, "ticker", {0, 200}, {300, 40});
  ticker->add_component<eng::Mask>();
  ticker->add_component<eng::ScrollView>()->content =
      text(ticker, "line", {0, 0}, {600, 40})->node();
  button("backdrop", {0, 0}, {400, 400});
  button("close", {0, -100}, {80, 80});
  button("off", {340, -300}, {80, 80});
  button("left", {-100, -500}, {120, 80});
  button("right", {-20, -500}, {120, 80});
  button("mute", {200, -500}, {80, 80}, false);
  h.step();

  std::vector<std::string> faults = LayoutCheck(h.renderer()).run(*canvas);
  const std::vector<std::string> expected = {
      "Canvas/wide: text \"A line of thirty-two characters.\" is 528 wide in a box of 300",
      "Canvas/clip/line: text \"A line of thirty-two characters.\" is cut by the mask Canvas/clip",
      "Canvas/off: button at (660, 300, 80 x 80) is off the screen",
      "Canvas/mute: button has no handler",
      "Canvas/left: overlaps the button Canvas/right",
  };
  EXPECT_EQ(faults, expected);
}

}  // namespace
