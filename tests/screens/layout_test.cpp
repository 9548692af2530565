// The layout of every scene and every dialog template on three screen shapes and in both
// languages: each is opened as the game opens it (dialogs over a level, their start run and
// their show motion finished), a toast is shown over it, and LayoutCheck names what it
// finds wrong (texts that do not fit, are covered or do not stand out, buttons off the
// screen, overlapping or doing nothing, pictures over pictures they do not belong to).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/sdk/ui/show_toast_mgr.h"
#include "tests/screens/home_fixture.h"
#include "tests/screens/layout_check.h"
#include "tests/screens/offer_records.h"
#include "tests/screens/screens_on_disk.h"

namespace {

using Global = G1_Tavoro_Global;
using layout_test::LayoutCheck;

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

class LayoutTest : public home_test::HomeTest, public testing::WithParamInterface<Case> {
 protected:
  // A player far enough for every entry and offer to show (the time pack is fresh).
  static constexpr std::int32_t kLevel = 40;

  LayoutTest() {
    useGame(GetParam().language);
    eng::Canvas::set_screen_size(GetParam().shape.screen);
    startedUp();
    storeLevel(kLevel);
    screens_test::storeTimePack({0, 0, 0}, now);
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
  // The dialog opened over a level as the game opens it, once its show motion is over;
  // nullptr when it did not open or closed itself.
  const eng::Node* openDialog(const std::string& path) {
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

  // A toast over the screen, the longest the game shows, once it has come in (with any the
  // screen shows itself).
  std::vector<const eng::Node*> showToast() {
    CorvaneSDK_CommonSimpleTool::ShowToast(G1_Tavoro_i18nMgr::getLabel("notcoin"));
    h.run_for(0.4f);  // its entry takes 0.35 s
    std::vector<const eng::Node*> shown;
    for (const auto& toast : CorvaneSDK_ShowToastMgr::GetInstance().toastPool)
      if (toast && toast->active_self()) shown.push_back(toast.get());
    return shown;
  }
};

TEST_P(LayoutTest, FitsTheScreen) {
  const Screen& screen = GetParam().screen;
  const eng::Node* root = screen.scene ? openScene(screen.name) : openDialog(screen.name);
  ASSERT_NE(root, nullptr) << where() << " did not open";
  std::vector<const eng::Node*> toasts = showToast();
  EXPECT_FALSE(toasts.empty());
  for (const std::string& fault : LayoutCheck(h.renderer()).run(*root, toasts))
    ADD_FAILURE() << where() << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutTest, testing::ValuesIn(cases()), caseName);

// The check itself, on a canvas of 720 x 1280 with one fault of each kind, beside what is
// meant: a long line that scrolls, a close button on a backdrop, a label with its shadow,
// an outlined label on a light button, a badge out of its picture's corner and two sibling
// pictures over each other.
class LayoutCheckTest : public tavoro_test::GameTest {
 protected:
  LayoutCheckTest() { canvas = addCanvas(); }

  eng::Node* element(eng::Node* parent, const char* name, eng::Vec2 at, eng::Vec2 size) {
    eng::Node* node = parent->add_child(name);
    node->set_local_position(at);
    node->set_size(size);
    return node;
  }
  eng::Text* text(eng::Node* parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                  const char* words = "A line of thirty-two characters.") {
    eng::Text* label = element(parent, name, at, size)->add_component<eng::Text>();
    label->text = words;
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
  eng::Image* plate(eng::Node* parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                    eng::Color color) {
    eng::Image* image = element(parent, name, at, size)->add_component<eng::Image>();
    image->color = color;
    return image;
  }
  eng::Image* coin(eng::Node* parent, const char* name, eng::Vec2 at, float size = 100) {
    eng::Image* image = element(parent, name, at, {size, size})->add_component<eng::Image>();
    image->sprite = h.resources().load_sprite("G1_Tavoro/res/ui/icon_coin");
    return image;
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

  // White on light yellow (1.3 : 1), and with a dark outline; a shadow under its label.
  const eng::Color yellow{1, 0.894f, 0.584f, 1};
  text(plate(canvas, "pale", {-200, -400}, {300, 60}, yellow)->node(), "label", {0, 0}, {280, 40},
       "Home");
  plate(canvas, "ringed", {150, -400}, {300, 60}, yellow);
  eng::Text* shadow = text(canvas, "shadow", {150, -403}, {280, 40}, "Home");
  shadow->color = {0, 0, 0, 0.25f};
  eng::Text* ringed = text(canvas, "label", {150, -400}, {280, 40}, "Home");
  ringed->outline_color = {0.357f, 0.247f, 0.659f, 1};
  ringed->outline_width = 3;
  // A note under a lid drawn after it.
  text(canvas, "note", {-200, 580}, {200, 40}, "Note");
  plate(canvas, "lid", {-200, 580}, {220, 60}, {0.5f, 0.5f, 0.5f, 1});
  // A side icon over the logo; the logo's own badge and a sibling may lie over it.
  eng::Image* logo = coin(canvas, "logo", {200, 560});
  coin(logo->node(), "badge", {45, 45}, 40);
  coin(canvas, "beside", {120, 560});
  coin(element(canvas, "side", {0, 0}, {0, 0}), "icon", {200, 480});
  h.step();

  std::vector<std::string> faults = LayoutCheck(h.renderer()).run(*canvas);
  const std::vector<std::string> expected = {
      "Canvas/wide: text \"A line of thirty-two characters.\" is 528 wide in a box of 300",
      "Canvas/clip/line: text \"A line of thirty-two characters.\" is cut by the mask Canvas/clip",
      "Canvas/off: button at (660, 300, 80 x 80) is off the screen",
      "Canvas/mute: button has no handler",
      "Canvas/left: overlaps the button Canvas/right",
      "Canvas/pale/label: text \"Home\" has a contrast of 1.3 : 1 on what is under it, below 4.5",
      "Canvas/note: text \"Note\" is covered by Canvas/lid",
      "Canvas/side/icon: picture lies over the picture Canvas/logo",
  };
  EXPECT_EQ(faults, expected);
}

}  // namespace
