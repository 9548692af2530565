// World: the root nodes of the running scene (and those kept across scenes), the frame
// loop and the end-of-frame destruction. The run has one world (the runtime's); game
// code reaches it through eng::world().
//
// A frame (step), in order:
//   EarlyUpdate listeners   input, finished loads, web replies, native messages
//   start                   components that have not started yet
//   fixed steps             fixed_update, then FixedUpdate listeners, per 1/50 s step
//   update                  components, then Update listeners, then routines
//   late update             components, then LateUpdate listeners (after-frame)
//   destruction             nodes and components destroyed during the frame
//   EndOfFrame listeners    layout and drawing
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"

namespace eng {

class Component;

enum class FramePhase { EarlyUpdate, FixedUpdate, Update, LateUpdate, EndOfFrame };
using ListenerId = int;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static constexpr const char* kServiceName = "world";
  // The run's world (stops the program when the run has none).
  static World& current();
  // Makes this world the run's, the one eng::world() returns.
  void make_current();

  // --- roots and scenes ---
  // Creates an empty root node in the running scene.
  Node* create_root(std::string name);
  // Adds a detached node as a root; its components wake up now.
  Node* add_root(std::unique_ptr<Node> node);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  // Node by path from a root name ("Canvas/jkzg"); nullptr when absent or inactive
  // (include_inactive finds those too).
  Node* find(std::string_view path, bool include_inactive = false) const;
  // Destroys every root not kept across scenes (end of this frame) and adds the new ones.
  void replace_scene(std::string name, std::vector<std::unique_ptr<Node>> roots);
  // Name of the running scene.
  const std::string& scene_name() const { return scene_name_; }

  // --- the frame ---
  // Runs one frame of dt seconds.
  void step(float dt);
  // The application is quitting: every live component hears it once (after the last frame).
  void application_quit();
  // Seconds of the frame being run.
  float delta_time() const { return delta_time_; }
  // Seconds summed over all frames.
  double time() const { return time_; }
  // Frames run so far.
  long frame_count() const { return frame_count_; }
  // Fixed step length in seconds (default 0.02).
  float fixed_delta_time() const { return fixed_delta_; }
  void set_fixed_delta_time(float seconds) { fixed_delta_ = seconds; }

  // Calls fn(dt) in the given phase of every frame until removed.
  ListenerId listen(FramePhase phase, std::function<void(float dt)> fn);
  // Removes a listener (unknown ids are ignored; safe inside a listener).
  void unlisten(ListenerId id);

  // --- lifetime (used by Node and Component) ---
  void queue_destroy(Node* node);
  void queue_destroy(Component* component);
  // Runs the destruction queue now (the frame does this at its end).
  void flush_destroyed();

  // --- routines (used by Component) ---
  RoutineId start_routine(Component* host, Routine routine);
  void stop_routine(RoutineId id);
  void stop_routines_of(const Component* host);

  // Runs fn, logging an exception it throws with what it was doing; the frame goes on.
  template <class F>
  static void guard(const char* what, const Component* c, F&& fn) {
    try {
      fn();
    } catch (...) {
      report_exception(what, c);
    }
  }
  // Logs the exception being handled (call inside a catch block).
  static void report_exception(const char* what, const Component* c);

 private:
  struct Listener;
  struct RunningRoutine;

  // Fills live_ with the enabled components of active nodes, in tree order.
  void collect_live_components();
  void run_listeners(FramePhase phase, float dt);
  void tick_routines(float dt);
  void destroy_node_now(Node* node);

  std::vector<std::unique_ptr<Node>> roots_;
  std::string scene_name_;
  std::vector<std::unique_ptr<Listener>> listeners_;  // stable: called in place
  std::vector<Ref<Component>> live_;                  // reused every frame
  std::vector<const Node*> walk_stack_;
  std::vector<RunningRoutine> routines_;
  std::vector<Ref<Node>> doomed_nodes_;
  std::vector<Ref<Component>> doomed_components_;
  float delta_time_ = 0;
  float fixed_delta_ = 0.02f;
  float fixed_accumulator_ = 0;
  double time_ = 0;
  long frame_count_ = 0;
  int next_id_ = 1;
};

// The run's world; the program or test harness makes one current before game code runs.
World& world();

}  // namespace eng
