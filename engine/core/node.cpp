/*
 * Keeps a tree of nodes and brings component callbacks in line with it. Ownership runs down
 * through unique_ptr lists while raw parent links run up; only a root stores its world, so other
 * nodes climb to find it. In a live tree, adopting, detaching, activating and adding components
 * all lead to refresh_lifecycle, which compares the wanted state with flags on each component and
 * calls only what changed. Positions and sizes are not cached but worked out from the parent's
 * rectangle at each call, so a change to an ancestor shows at once.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}

// Defined here because the header only forward-declares Component, and destroying the unique_ptr
// list needs the complete type.
Node::~Node() = default;

// --- hierarchy ---

World* Node::world() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->world_;
}

Node* Node::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Node* Node::add_child(std::string name) { return adopt(std::make_unique<Node>(std::move(name))); }

Node* Node::adopt(std::unique_ptr<Node> child, int index) {
  Node* raw = child.get();
  // An index past the end appends too: with 2 children, 5 becomes slot 2.
  size_t at = (index < 0 || static_cast<size_t>(index) > children_.size())
                  ? children_.size()
                  : static_cast<size_t>(index);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
  // Linked after the insertion, so callbacks that this starts already find the node among the
  // children.
  raw->attach_to(this, nullptr);
  return raw;
}

void Node::attach_to(Node* parent, World* world) {
  parent_ = parent;
  world_ = world;
  if (this->world()) refresh_lifecycle();
}

std::unique_ptr<Node> Node::detach() {
  std::vector<std::unique_ptr<Node>>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (world_) {
    list = const_cast<std::vector<std::unique_ptr<Node>>*>(&world_->roots());
  }
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& n) { return n.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  list->erase(it);
  // parent_ and world_ are still set here, so refresh_lifecycle can reach the world to stop
  // routines; clearing them first would skip that.
  bool was_live = world() != nullptr;
  // Leaving the world counts as going inactive for the components.
  if (was_live) refresh_lifecycle(true);
  parent_ = nullptr;
  world_ = nullptr;
  return self;
}

void Node::set_parent(Node* new_parent, int index) {
  if (new_parent == parent_ && index < 0) {
    set_as_last_sibling();
    return;
  }
  // Read before detach clears the links. A live node's enabled components are thus disabled, then
  // enabled again if active in the new place.
  World* w = world();
  std::unique_ptr<Node> self = detach();
  if (!self) return;  // a detached root is owned elsewhere
  if (new_parent) {
    new_parent->adopt(std::move(self), index);
  } else if (w) {
    w->add_root(std::move(self));
  }
}

Node* Node::find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skipping empty parts makes "a//b" equal "a/b", and a leading slash still starts from this
    // node.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Going above the root makes n null, which ends the loop with nullptr.
      n = n->parent_;
      continue;
    }
    const Node* next = nullptr;
    for (auto& c : n->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    n = next;
  }
  return const_cast<Node*>(n);
}

Node* Node::find_descendant(std::string_view name) const {
  for (auto& c : children_) {
    // A match deep inside the first child wins over a second child of that name.
    if (c->name_ == name) return c.get();
    if (Node* n = c->find_descendant(name)) return n;
  }
  return nullptr;
}

std::string Node::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

int Node::sibling_index() const {
  if (!parent_) return 0;
  auto& list = parent_->children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::set_sibling_index(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  int from = sibling_index();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The target slot is counted after removal: moving A to 2 in [A, B, C] leaves [B, C], then gives
  // [B, C, A].
  list.insert(list.begin() + to, std::move(self));
}

void Node::set_as_last_sibling() {
  if (parent_) set_sibling_index(static_cast<int>(parent_->children_.size()) - 1);
}

// --- activity ---

bool Node::active_in_hierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (world()) refresh_lifecycle();
}

void Node::refresh_lifecycle(bool leaving) {
  bool active = !leaving && active_in_hierarchy() && !destroying_;
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (active && !c->awoken_) {
      // Set before the call, so a refresh started inside awake does not run it twice. A component
      // that is itself disabled still awakes.
      c->awoken_ = true;
      World::guard("awake", c, [c] { c->awake(); });
    }
    bool should_enable = active && c->enabled_ && !c->destroying_;
    if (should_enable && !c->enable_called_) {
      c->enable_called_ = true;
      World::guard("on_enable", c, [c] { c->on_enable(); });
    } else if (!should_enable && c->enable_called_) {
      c->enable_called_ = false;
      if (World* w = world()) w->stop_routines_of(c);
      World::guard("on_disable", c, [c] { c->on_disable(); });
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_lifecycle(leaving);
}

// --- transform and rectangle ---

Rect Node::parent_rect() const { return parent_ ? parent_->local_rect() : Rect{}; }

Vec2 Node::local_position() const {
  Rect p = parent_rect();
  // For a parent spanning x -100 to 100, anchors 0 and 1 with pivot 0.25 put the reference point
  // at -100 + 200 * 0.25 = -50.
  Vec2 amin{p.x + p.w * rect_.anchor_min.x, p.y + p.h * rect_.anchor_min.y};
  Vec2 amax{p.x + p.w * rect_.anchor_max.x, p.y + p.h * rect_.anchor_max.y};
  // The anchor reference point lies between the anchors as the pivot lies in the rectangle.
  return amin + (amax - amin) * rect_.pivot + rect_.anchored_position;
}

void Node::set_local_position(Vec2 p) {
  rect_.anchored_position = rect_.anchored_position + (p - local_position());
}

Vec2 Node::size() const {
  Rect p = parent_rect();
  Vec2 span = (rect_.anchor_max - rect_.anchor_min) * Vec2{p.w, p.h};
  // With anchors 0 and 1 in a parent 200 wide, a delta of -20 gives 180; equal anchors leave just
  // the delta.
  return span + rect_.size_delta;
}

void Node::set_size(Vec2 s) { rect_.size_delta = rect_.size_delta + (s - size()); }

Rect Node::local_rect() const {
  Vec2 s = size();
  // Size 100 x 40 with pivot (0.5, 0) gives {-50, 0, 100, 40}.
  return {-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
}

Affine Node::local_to_world() const {
  Affine own = Affine::trs(local_position(), rotation_, scale_);
  return parent_ ? parent_->local_to_world() * own : own;
}

void Node::set_world_position(Vec2 p) { set_local_position(parent_ ? parent_->to_local(p) : p); }

// --- components ---

Component* Node::add_component(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  if (world()) refresh_lifecycle();
  return raw;
}

// --- lifetime ---

void Node::mark_destroying() {
  destroying_ = true;
  for (auto& c : children_) c->mark_destroying();
}

void Node::destroy() {
  if (destroying_) return;
  if (World* w = world()) {
    mark_destroying();
    w->queue_destroy(this);
    return;
  }
  // Detached: nothing can be iterating it, so it goes now (a detached root stays with
  // its owner, only marked).
  mark_destroying();
  // Dropping the returned pointer deletes this node, so no member may be touched afterwards.
  if (parent_) detach();
}

}  // namespace eng
