/*
 * Replaces whatever is on show with one plain screen that asks for a reinstall and offers a button
 * to quit. install() ties it to scenes that fail to load, and show() can also be called directly;
 * either way show() logs, stops if the screen is already up, sets the exit code, empties the scene
 * and builds the new tree. band() places the nodes and label() gives them text, in the wording
 * words() picks while the screen is built.
 */
#include "src/ui/damaged_files_screen.h"

#include <string>

#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

constexpr eng::Color kBackground{0.16f, 0.13f, 0.12f, 1};
constexpr eng::Color kButton{0.86f, 0.55f, 0.22f, 1};

struct Words {
  const char* message;
  const char* quit;
};
constexpr Words kChinese{"游戏文件已损坏，请重新安装。", "退出游戏"};
constexpr Words kEnglish{"The game's files are damaged. Please reinstall.", "Quit"};

// The words in the system language: the localisation tables may be what is damaged.
const Words& words() {
  // A search for part of the name, so "ChineseSimplified" counts as well; a name without that part
  // gets English.
  return eng::Device::instance().language().find("Chinese") != std::string::npos ? kChinese
                                                                                 : kEnglish;
}

// A child stretched over the parent's width between these fractions, size tall, at y.
eng::Node* band(eng::Node* parent, const char* name, float from, float to, float y, float height) {
  eng::Node* node = parent->add_child(name);
  // Equal vertical anchors make size_delta.y the whole height, and the zero in size_delta.x leaves
  // the width to the anchors: 0.1 to 0.9 covers 800 of a parent 1000 wide.
  node->rect().anchor_min = {from, 0.5f};
  node->rect().anchor_max = {to, 0.5f};
  node->rect().anchored_position = {0, y};
  node->rect().size_delta = {0, height};
  return node;
}

eng::Text* label(eng::Node* node, const char* text, int size) {
  auto* label = node->add_component<eng::Text>();
  label->text = text;
  label->font_size = size;
  label->color = eng::Color::white();
  // A tap on the caption has to reach the button beneath it.
  label->raycast_target = false;
  return label;
}

}  // namespace

void DamagedFilesScreen::install() {
  if (eng::SceneManager* scenes = eng::RunService<eng::SceneManager>::find())
    scenes->set_failure_handler(
        [](const std::string& scene, const std::string& error) { show(scene + ".scene", error); });
}

void DamagedFilesScreen::show(std::string_view file, std::string_view reason) {
  eng::log::error("the game's files are damaged: ", file, " (", reason,
                  "); the game cannot go on and asks for a reinstall");
  eng::World& world = eng::world();
  // The root itself marks that the screen is up. The check comes after the log, so a second
  // damaged file is still logged.
  if (world.find(kRootName)) return;
  eng::Device::instance().set_exit_code(kExitCode);
  world.replace_scene(std::string(kRootName), {});

  // Created after the replacement, so that it is not part of the scene being replaced.
  eng::Node* root = world.create_root(std::string(kRootName));
  // No scene may take its place any more.
  root->set_keep_across_scenes(true);
  root->add_component<eng::Canvas>()->sort_order = kSortOrder;
  eng::Node* cover = root->add_child("cover");
  cover->rect().anchor_min = {0, 0};
  cover->rect().anchor_max = {1, 1};
  cover->rect().size_delta = {0, 0};
  // It takes every tap, so that nothing beneath it can be reached.
  cover->add_component<eng::Image>()->color = kBackground;

  const Words& said = words();
  label(band(cover, "message", 0.1f, 0.9f, 120, 240), said.message, 40);
  eng::Node* quit = band(cover, "quit", 0.3f, 0.7f, -140, 110);
  quit->add_component<eng::Image>()->color = kButton;
  quit->add_component<eng::Button>()->on_click.add([] { eng::Device::instance().request_quit(); });
  eng::Node* caption = quit->add_child("label");
  caption->rect().anchor_min = {0, 0};
  caption->rect().anchor_max = {1, 1};
  caption->rect().size_delta = {0, 0};
  label(caption, said.quit, 36);
}
