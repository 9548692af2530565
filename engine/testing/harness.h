// Harness: a headless engine for tests. It boots a world with the resource store over an
// assets folder, the null renderer (every frame is laid out and drawn through it), the UI
// system with its pointer input, the null audio backend, a settings store in a fresh
// temporary folder and the UI and audio component types, and it records the log.
//
//   eng::testing::Harness h;                 // assets/ of the source tree
//   h.load_scene("G1_Tavoro_Home");
//   h.tap("Canvas/startBtn");                // a real press and release, then one frame
//   EXPECT_EQ(h.text("Canvas/level/label"), "12");
//
// Calls that name a node fail the running test (gtest) when it is missing. One harness
// at a time: it owns the run (eng::Run), so every harness starts from fresh process-wide
// state, and makes its world, store, UI and scene manager current.
//
// Sections: boot | scenes and templates | frames | input | inspection | log
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/backend/null/null_audio.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"
#include "engine/services/settings.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/pointer_input.h"

namespace eng::testing {

class Harness {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // --- boot ---
  // Boots over an assets folder; "" means $TAVORO_ASSETS_DIR, else the source tree's assets/.
  explicit Harness(std::string assets_dir = "");
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  // A restart of the program over the same data folder: the run, its world and every
  // process-wide value start afresh; the store's contents and the log stay.
  void restart();

  World& world() { return runtime_->world(); }
  ResourceStore& resources() { return runtime_->resources(); }
  SceneManager& scenes() { return runtime_->scenes(); }
  UiSystem& ui() { return runtime_->ui(); }
  PointerInput& pointer() { return runtime_->ui().pointer(); }
  Mixer& mixer() { return runtime_->mixer(); }
  // The settings store, open in this harness's data folder.
  Settings& settings() { return Settings::instance(); }
  // The temporary data folder (removed with the harness).
  const std::filesystem::path& data_dir() const { return data_dir_.path(); }
  // What the last frame drew.
  NullRenderer& renderer() { return renderer_; }

  // --- scenes and templates ---
  // Switches to a scene now; false (and a test failure) when it does not load.
  bool load_scene(std::string_view name);
  // Builds a template under the node at parent_path ("": a new root), where it wakes up;
  // nullptr (and a test failure) when either is missing or the template does not load.
  Node* instantiate(std::string_view template_path, std::string_view parent_path = "");

  // --- frames ---
  // Runs one frame of dt seconds.
  void step(float dt = kFrame);
  // Runs n frames of dt seconds.
  void step_frames(int n, float dt = kFrame);
  // Runs frames of dt seconds until the seconds have passed (at least one frame).
  void run_for(float seconds, float dt = kFrame);

  // --- input ---
  // Presses and releases at the centre of the node's rectangle, then runs one frame. Fails
  // the test (false) when the node is missing or nothing there related to it takes the
  // press: no raycast target, no pointer handler, or another node covering it.
  bool tap(std::string_view path);

  // --- inspection ---
  // Node by path from a root name ("Canvas/panel/title"), inactive ones included; nullptr
  // when absent.
  Node* find(std::string_view path) const { return runtime_->world().find(path, true); }
  // The string of the Text on that node ("" and a test failure when there is none).
  std::string text(std::string_view path);
  // The first T on that node (nullptr and a test failure when there is none).
  template <class T>
  T* component(std::string_view path) {
    Node* node = require(path);
    T* c = node ? node->get_component<T>() : nullptr;
    if (node && !c) fail_missing_component(path, typeid(T));
    return c;
  }

  // Templates asked for asynchronously since boot (every dialog the game opens by name),
  // by resource path, in order.
  const std::vector<std::string>& asked_templates() const { return asked_templates_; }

  // --- log ---
  // Lines logged at this level since boot (they also go to standard error).
  std::vector<std::string> logged(log::Level level) const;
  // Forgets the lines logged so far.
  void clear_log() { log_.clear(); }

 private:
  struct LogLine {
    log::Level level;
    std::string text;
  };

  // The node at path, or nullptr and a test failure.
  Node* require(std::string_view path) const;
  static void fail_missing_component(std::string_view path, const std::type_info& type);
  // The last error line logged, for failure messages.
  std::string last_error() const;

  void boot();
  void shut_down();

  std::string assets_dir_;
  std::vector<LogLine> log_;
  std::vector<std::string> asked_templates_;
  TempFolder data_dir_;  // removed after the run has closed the store in it
  std::optional<Runtime> runtime_;
  std::optional<NullAudio> audio_;
  NullRenderer renderer_;
};

}  // namespace eng::testing
