/*
 * Owns the root nodes and drives the frame over them: it lists the live components once, then
 * takes that list through start, fixed update, update and late update, with listeners and routines
 * in between. Component hooks, listeners and routines are called through guard, so one that throws
 * is logged and the rest still run. Destruction, listener removal and routine stops are queued or
 * marked first and carried out later, so callbacks can ask for them while the lists are being
 * walked.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace eng {
namespace {
constexpr int kMaxFixedStepsPerFrame = 5;  // a long frame must not snowball
}  // namespace

struct World::Listener {
  ListenerId id;
  FramePhase phase;
  std::function<void(float)> fn;
  bool removed = false;
};

struct World::RunningRoutine {
  RoutineId id;
  Ref<Component> host;
  std::unique_ptr<Routine> routine;
  bool stopped = false;
};

World::World() { RunService<World>::attach_if_none(this); }

World::~World() {
  // The world is detached last so that on_disable and on_destroy callbacks can still reach it
  // through world().
  for (auto& root : roots_) root->destroy();
  flush_destroyed();
  routines_.clear();
  RunService<World>::detach(this);
}

World& World::current() { return RunService<World>::get(); }
void World::make_current() { RunService<World>::attach(this); }

World& world() { return World::current(); }

// --- roots and scenes ---

Node* World::create_root(std::string name) {
  return add_root(std::make_unique<Node>(std::move(name)));
}

Node* World::add_root(std::unique_ptr<Node> node) {
  Node* raw = node.get();
  roots_.push_back(std::move(node));
  raw->attach_to(nullptr, this);
  return raw;
}

Node* World::find(std::string_view path, bool include_inactive) const {
  // "Canvas/a/b" splits into root "Canvas" and rest "a/b"; without a slash, rest is empty. Root
  // names may repeat: when one root has no match, or its match is inactive, the search goes on to
  // the next.
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (auto& root : roots_) {
    if (root->name() != head || root->destroying()) continue;
    Node* n = root->find(rest);
    if (n && (include_inactive || n->active_in_hierarchy())) return n;
  }
  return nullptr;
}

void World::replace_scene(std::string name, std::vector<std::unique_ptr<Node>> roots) {
  for (auto& root : roots_)
    if (!root->keep_across_scenes()) root->destroy();
  scene_name_ = std::move(name);
  // The old roots stay in the list until the flush, but find skips them, so a new root of the same
  // name is the one found.
  for (auto& root : roots) add_root(std::move(root));
}

// --- the frame ---

void World::collect_live_components() {
  std::vector<Ref<Component>>& out = live_;
  std::vector<const Node*>& stack = walk_stack_;
  stack.clear();
  // The list mostly comes out as the last frame's: a handle already there is kept rather
  // than copied again.
  std::size_t count = 0;
  // Pushed in reverse so that they pop in order: with roots A (children B, C) and D, the walk
  // visits A, B, C, D. A node that is inactive or being destroyed drops its whole subtree.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (!n->active_self() || n->destroying()) continue;
    for (auto& c : n->components()) {
      if (!c->enabled() || c->destroying()) continue;
      if (count == out.size())
        out.emplace_back(c.get());
      else if (out[count].get() != c.get())
        out[count] = c.get();
      ++count;
    }
    auto& kids = n->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
  }
  out.resize(count);
}

void World::application_quit() {
  collect_live_components();
  for (auto& ref : live_)
    if (Component* c = ref.get())
      guard("on_application_quit", c, [c] { c->on_application_quit(); });
}

void World::step(float dt) {
  delta_time_ = dt;
  time_ += dt;
  ++frame_count_;

  run_listeners(FramePhase::EarlyUpdate, dt);

  // Taken once for the whole frame: a component made or enabled after this point waits for the
  // next one. The passes below check each handle again, because an earlier callback may have
  // destroyed or disabled its component.
  collect_live_components();
  const auto& live = live_;
  for (auto& ref : live) {
    Component* c = ref.get();
    if (c && !c->started_ && c->is_active_and_enabled()) {
      // Set before the call, so a start that throws is logged once and not retried.
      c->started_ = true;
      guard("start", c, [c] { c->start(); });
    }
  }

  fixed_accumulator_ += dt;
  for (int i = 0; fixed_accumulator_ >= fixed_delta_ && i < kMaxFixedStepsPerFrame; ++i) {
    fixed_accumulator_ -= fixed_delta_;
    for (auto& ref : live) {
      Component* c = ref.get();
      if (c && c->started_ && c->is_active_and_enabled())
        guard("fixed_update", c, [&] { c->fixed_update(fixed_delta_); });
    }
    run_listeners(FramePhase::FixedUpdate, fixed_delta_);
  }
  // Time left over by the step limit is cut to one step. With 0.02 s steps, a 0.3 s frame runs
  // five, leaving about 0.2 s, which becomes 0.02 s instead of piling up over later frames.
  fixed_accumulator_ = std::min(fixed_accumulator_, fixed_delta_);

  for (auto& ref : live) {
    Component* c = ref.get();
    if (c && c->started_ && c->is_active_and_enabled()) guard("update", c, [&] { c->update(dt); });
  }
  run_listeners(FramePhase::Update, dt);
  tick_routines(dt);

  for (auto& ref : live) {
    Component* c = ref.get();
    if (c && c->started_ && c->is_active_and_enabled())
      guard("late_update", c, [&] { c->late_update(dt); });
  }
  run_listeners(FramePhase::LateUpdate, dt);

  flush_destroyed();
  run_listeners(FramePhase::EndOfFrame, dt);
}

ListenerId World::listen(FramePhase phase, std::function<void(float)> fn) {
  ListenerId id = next_id_++;
  listeners_.push_back(std::make_unique<Listener>(Listener{id, phase, std::move(fn)}));
  return id;
}

void World::unlisten(ListenerId id) {
  // Only marks it: run_listeners may be in the middle of the vector, and erases marked entries
  // after its loop.
  for (auto& l : listeners_)
    if (l->id == id) l->removed = true;
}

void World::run_listeners(FramePhase phase, float dt) {
  // Index loop: a listener may add listeners (they run from the next frame on).
  size_t count = listeners_.size();
  bool any_removed = false;
  for (size_t i = 0; i < count; ++i) {
    Listener* l = listeners_[i].get();  // stays put while the vector grows
    if (!l->removed && l->phase == phase) guard("frame listener", nullptr, [&] { l->fn(dt); });
    any_removed = any_removed || l->removed;
  }
  if (any_removed) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

void World::report_exception(const char* what, const Component* c) {
  std::string where = c ? " of " + c->type_name() + " on " + c->node()->path() : "";
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("exception in ", what, where, ": ", e.what());
  } catch (...) {
    log::error("unknown exception in ", what, where);
  }
}

// --- routines ---

RoutineId World::start_routine(Component* host, Routine routine) {
  RoutineId id = next_id_++;
  routines_.push_back({id, host, std::make_unique<Routine>(std::move(routine))});
  // Like a direct call, the routine runs at once up to its first wait.
  Routine* r = routines_.back().routine.get();
  bool ok = true;
  guard("routine", host, [&] {
    try {
      r->tick(0);
    } catch (...) {
      ok = false;
      throw;
    }
  });
  if (!ok || r->done()) stop_routine(id);
  return id;
}

void World::stop_routine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
}

void World::stop_routines_of(const Component* host) {
  for (auto& r : routines_)
    if (r.host.get() == host) r.stopped = true;
}

void World::tick_routines(float dt) {
  // Routines started during this pass have already run to their first wait, so the fixed count
  // leaves them until the next frame.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    auto& r = routines_[i];
    Component* host = r.host.get();
    // A host that is gone or inactive ends its routines for good; enabling it again does not
    // resume them.
    if (r.stopped || !host || !host->is_active_and_enabled()) {
      r.stopped = true;
      continue;
    }
    Routine* routine = r.routine.get();
    bool failed = false;
    guard("routine", host, [&] {
      try {
        routine->tick(dt);
      } catch (...) {
        failed = true;
        throw;
      }
    });
    // Indexed afresh because the tick may have reallocated the vector, which would leave r
    // invalid.
    if (failed || routine->done()) routines_[i].stopped = true;
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped; });
}

// --- lifetime ---

void World::queue_destroy(Node* node) { doomed_nodes_.emplace_back(node); }
void World::queue_destroy(Component* component) { doomed_components_.emplace_back(component); }

void World::destroy_node_now(Node* node) {
  node->refresh_lifecycle(true);  // on_disable for whatever was enabled
  std::vector<Component*> comps;
  // on_destroy runs throughout the subtree before its nodes are freed, so callbacks can still read
  // their neighbours. The erase below then frees the whole subtree through its owner.
  for (auto& c : node->get_components_in_children<Component>(true)) comps.push_back(c);
  for (Component* c : comps) {
    c->destroying_ = true;
    stop_routines_of(c);
    if (c->awoken_) guard("on_destroy", c, [c] { c->on_destroy(); });
  }
  if (node->parent_) {
    auto& list = node->parent_->children_;
    std::erase_if(list, [node](auto& n) { return n.get() == node; });
  } else {
    std::erase_if(roots_, [node](auto& n) { return n.get() == node; });
  }
}

void World::flush_destroyed() {
  // Callbacks may destroy more; keep going until nothing is left.
  while (!doomed_nodes_.empty() || !doomed_components_.empty()) {
    // Taken out first, so that callbacks queue into an empty list and the loop over this one stays
    // valid.
    auto comps = std::move(doomed_components_);
    doomed_components_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c || !c->node()) continue;
      Node* n = c->node();
      if (c->enable_called_) {
        c->enable_called_ = false;
        guard("on_disable", c, [c] { c->on_disable(); });
      }
      stop_routines_of(c);
      if (c->awoken_) guard("on_destroy", c, [c] { c->on_destroy(); });
      std::erase_if(n->components_, [c](auto& p) { return p.get() == c; });
    }
    auto nodes = std::move(doomed_nodes_);
    doomed_nodes_.clear();
    // A handle is empty when its node already went with a parent queued earlier.
    for (auto& ref : nodes)
      if (Node* n = ref.get()) destroy_node_now(n);
  }
}

}  // namespace eng
