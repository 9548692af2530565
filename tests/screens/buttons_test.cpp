// Every button of every scene and template, tapped once: each calls a handler its target
// has, and no dispatcher meets a text it does not know (a misspelt "btnCall" argument
// would make a dead button that nothing else notices). A template's buttons are each
// tapped on a copy of their own, so that a button that closes its dialog does not hide the
// ones after it; inactive buttons are tapped too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "tests/screens/home_fixture.h"
#include "tests/screens/screens_on_disk.h"

namespace {

using screens_on_disk::Screen;

// Every scene, and every template however deep.
std::vector<Screen> screens() {
  std::vector<Screen> found = screens_on_disk::scenes();
  for (const char* folder : {"G1_Tavoro", "CorvaneSDK"})
    std::ranges::move(screens_on_disk::templatesIn(folder, true), std::back_inserter(found));
  return screens_on_disk::sorted(std::move(found));
}

std::string screenName(const testing::TestParamInfo<Screen>& info) {
  std::string name = info.param.name;
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// One bound call of a button.
struct Tap {
  eng::Button* button;
  const eng::ButtonCall* call;
};

std::vector<Tap> taps(const eng::Node& root) {
  std::vector<Tap> found;
  for (eng::Button* button : root.get_components_in_children<eng::Button>(true))
    for (const eng::ButtonCall& call : button->calls) found.push_back({button, &call});
  return found;
}

class ButtonsTest : public home_test::HomeTest, public testing::WithParamInterface<Screen> {
 protected:
  ButtonsTest() {
    startedUp();
    G1_Tavoro_Global::module_lifes = true;  // the stamina pieces show only with it
  }

  // Runs the call as a click does; a fault when its target or handler is missing.
  void tap(const Tap& tap) {
    eng::Node* target = tap.call->target.empty() ? tap.button->node() : tap.call->target_node.get();
    std::string where =
        tap.button->node()->path() + " (" + tap.call->handler + " \"" + tap.call->arg + "\")";
    if (!target) {
      ADD_FAILURE() << where << ": its target \"" << tap.call->target << "\" is gone";
      return;
    }
    bool handled = true;
    eng::World::guard("button click", tap.button, [&] {
      handled = eng::registry::call_handler(*target, tap.call->handler, tap.call->arg);
    });
    if (!handled) ADD_FAILURE() << where << ": " << target->path() << " has no such handler";
  }

  // The scene's buttons, tapped in turn once it has started.
  void tapScene(const std::string& name) {
    ASSERT_TRUE(h.load_scene(name));
    h.step();
    std::vector<Tap> all;
    for (const auto& root : h.world().roots())
      std::ranges::move(taps(*root), std::back_inserter(all));
    for (const Tap& t : all) tap(t);
  }

  // Each button on a started copy of the template of its own.
  void tapTemplate(const std::string& path) {
    addCanvas();
    eng::Node* first = h.instantiate(path, "Canvas");
    ASSERT_NE(first, nullptr);
    std::vector<eng::Ref<eng::Node>> copies{first};
    std::size_t count = taps(*first).size();
    while (copies.size() < count) copies.emplace_back(h.instantiate(path, "Canvas"));
    h.step();
    for (std::size_t i = 0; i < count; ++i) {
      if (!copies[i]) {
        ADD_FAILURE() << path << " closed itself before its buttons could be tapped";
        return;
      }
      tap(taps(*copies[i])[i]);
    }
  }
};

TEST_P(ButtonsTest, EveryButtonCallsAHandlerThatKnowsItsText) {
  const Screen& screen = GetParam();
  if (screen.scene) {
    tapScene(screen.name);
  } else {
    tapTemplate(screen.name);
  }
  for (const std::string& line : h.logged(eng::log::Level::Error))
    if (line.find("unknown button") != std::string::npos) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ButtonsTest, testing::ValuesIn(screens()), screenName);

}  // namespace
