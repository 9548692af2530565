/*
 * Drives a complete engine from inside a test. The constructor routes the log into a list, boot()
 * builds the runtime and attaches audio, renderer and settings, and shut_down() detaches them
 * before the runtime goes. Scene, input and lookup calls work on that runtime; when one cannot do
 * its job it adds a gtest failure and returns false, null or an empty string, so the test carries
 * on. The recorded log supplies the reason in load failures.
 */
#include "engine/testing/harness.h"

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/assets/template_loader.h"
#include "engine/core/component.h"
#include "engine/services/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/raycast.h"
#include "engine/ui/text.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;

std::string assets_folder(std::string given) {
  if (!given.empty()) return given;
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("TAVORO_ASSETS_DIR"); env && *env) return env;
  return TAVORO_ASSETS_DIR;
}

const char* tag(log::Level level) {
  switch (level) {
    case log::Level::Debug:
      return "D";
    case log::Level::Info:
      return "I";
    case log::Level::Warning:
      return "W";
    case log::Level::Error:
      return "E";
  }
  return "?";
}

// True when one node is the other or above it.
bool contains(const Node* ancestor, const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

}  // namespace

// --- boot ---

Harness::Harness(std::string assets_dir) : assets_dir_(assets_folder(std::move(assets_dir))) {
  // Installed before boot() so that the lines of starting up are recorded too. It captures this,
  // so the destructor has to remove it, and does so after shut_down() to keep those lines as well.
  log::set_sink([this](log::Level level, std::string_view line) {
    log_.push_back({level, std::string(line)});
    std::cerr << tag(level) << ' ' << line << '\n';
  });
  boot();
}

Harness::~Harness() {
  shut_down();
  log::set_sink(nullptr);
}

void Harness::restart() {
  shut_down();
  boot();
}

void Harness::boot() {
  // The runtime comes first, since the audio is built from its world and mixer.
  runtime_.emplace(assets_dir_);
  audio_.emplace(runtime_->world(), runtime_->mixer());
  runtime_->ui().set_renderer(&renderer_);
  Settings::instance().open(data_dir_.path());
  runtime_->resources().watch_async_requests([this](std::string_view path, ResourceKind kind) {
    if (kind == ResourceKind::Template) asked_templates_.emplace_back(path);
  });
}

void Harness::shut_down() {
  // Everything still alive goes while the services it may use are still there.
  runtime_->clear_scene();
  runtime_->ui().set_renderer(nullptr);
  runtime_->resources().watch_async_requests(nullptr);
  // Refers to the runtime's world and mixer, so it goes before them.
  audio_.reset();
  runtime_.reset();
}

// --- scenes and templates ---

bool Harness::load_scene(std::string_view name) {
  if (runtime_->scenes().load(name)) return true;
  ADD_FAILURE() << "scene \"" << name << "\" did not load: " << last_error();
  return false;
}

Node* Harness::instantiate(std::string_view template_path, std::string_view parent_path) {
  Node* parent = nullptr;
  // An empty path means a root and skips the lookup; for a path that is not found, require() has
  // already recorded the failure.
  if (!parent_path.empty() && !(parent = require(parent_path))) return nullptr;
  Node* node = eng::instantiate(template_path, parent);
  if (!node) ADD_FAILURE() << "template \"" << template_path << "\" did not load: " << last_error();
  return node;
}

// --- frames ---

void Harness::step(float dt) { runtime_->world().step(dt); }

void Harness::step_frames(int n, float dt) {
  for (int i = 0; i < n; ++i) step(dt);
}

void Harness::run_for(float seconds, float dt) {
  // The small subtraction absorbs float rounding: half a second at 1/60 could divide to a hair
  // over 30, and ceil would then give 31. A real remainder still counts: 0.51 seconds is 30.6
  // frames and runs 31. Zero seconds gives 0, raised to 1.
  int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-4f)));
  step_frames(frames, dt);
}

// --- input ---

bool Harness::tap(std::string_view path) {
  Node* node = require(path);
  if (!node) return false;
  runtime_->ui().layout();  // rectangles as the player would see them now
  Vec2 centre = node->to_world(node->local_rect().center());
  std::string where = "tap \"" + std::string(path) + "\" at (" + std::to_string(centre.x) + ", " +
                      std::to_string(centre.y) + ")";
  // The raycast and the search for a taker are made here ahead of the press, so that a tap that
  // would miss fails with its reason and sends no input.
  Node* hit = raycast(runtime_->world(), centre);
  if (!hit) {
    ADD_FAILURE() << where << ": no raycast target there";
    return false;
  }
  Node* taker = PointerInput::press_target(hit);
  if (!taker) {
    ADD_FAILURE() << where << ": \"" << hit->path() << "\" is hit but nothing there takes presses";
    return false;
  }
  // Either direction will do: naming a label inside a button finds the button above it, and naming
  // a panel may find a handler below it. Only a taker on another branch, such as a sibling drawn
  // on top, counts as covering.
  if (!contains(node, taker) && !contains(taker, node)) {
    ADD_FAILURE() << where << ": covered by \"" << taker->path() << "\"";
    return false;
  }
  pointer().tap(*node);
  step();
  return true;
}

// --- inspection ---

std::string Harness::text(std::string_view path) {
  Text* t = component<Text>(path);
  return t ? t->text : std::string();
}

Node* Harness::require(std::string_view path) const {
  Node* node = find(path);
  if (!node) ADD_FAILURE() << "no node \"" << path << "\"";
  return node;
}

void Harness::fail_missing_component(std::string_view path, const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter. On failure it is
  // null and status is not 0, so the raw type name is printed.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  ADD_FAILURE() << "node \"" << path << "\" has no " << (status == 0 ? name.get() : type.name());
}

// --- log ---

std::vector<std::string> Harness::logged(log::Level level) const {
  std::vector<std::string> out;
  for (auto& line : log_)
    if (line.level == level) out.push_back(line.text);
  return out;
}

std::string Harness::last_error() const {
  // Lines are stored in the order logged, so walking backwards finds the latest error first.
  for (auto it = log_.rbegin(); it != log_.rend(); ++it)
    if (it->level == log::Level::Error) return it->text;
  return "(nothing logged)";
}

}  // namespace eng::testing
