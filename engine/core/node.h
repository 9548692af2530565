// Node: one scene object. It owns its children and its components, has a name, an active
// flag, a transform (local position, scale, z rotation; y up) and a UI rectangle.
//
// Sections: hierarchy | activity | transform and rectangle | components | lifetime
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Component;
class World;

// UI rectangle relative to the parent's rectangle. The node's local origin is its pivot.
struct RectTransform {
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{0, 0};  // pivot offset from the anchor reference point
  Vec2 size_delta{100, 100};     // size minus the anchors' span of the parent
};

class Node final : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  // --- hierarchy ---
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // The parent, or nullptr for a root.
  Node* parent() const { return parent_; }
  // The world this node's root lives in, or nullptr while detached.
  World* world() const;
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  size_t child_count() const { return children_.size(); }
  // Child by index, nullptr when out of range.
  Node* child(size_t index) const;
  // Creates an empty child as the last sibling.
  Node* add_child(std::string name = "Node");
  // Takes ownership of a detached node and inserts it at index (-1: last).
  Node* adopt(std::unique_ptr<Node> child, int index = -1);
  // Moves this node under another parent (keeping its local values) at index (-1: last).
  void set_parent(Node* new_parent, int index = -1);
  // Takes this node out of its parent or world and hands over ownership.
  std::unique_ptr<Node> detach();
  // Descendant by a relative path of child names ("panel/title"); "" is this node.
  Node* find(std::string_view path) const;
  // First descendant (depth first) with this name.
  Node* find_descendant(std::string_view name) const;
  // Path from the root, for messages ("Canvas/panel/title").
  std::string path() const;
  int sibling_index() const;
  void set_sibling_index(int index);
  void set_as_last_sibling();
  void set_as_first_sibling() { set_sibling_index(0); }

  // --- activity ---
  bool active_self() const { return active_; }
  // Active itself and every parent active.
  bool active_in_hierarchy() const;
  // Changes the own flag; components are enabled or disabled accordingly.
  void set_active(bool active);

  // --- transform and rectangle ---
  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  // Pivot position in the parent's local space (from anchors and anchored position).
  Vec2 local_position() const;
  // Moves the pivot to this point of the parent's local space.
  void set_local_position(Vec2 p);
  Vec2 local_scale() const { return scale_; }
  void set_local_scale(Vec2 s) { scale_ = s; }
  void set_local_scale(float s) { scale_ = {s, s}; }
  // Z rotation in degrees, counter-clockwise positive.
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) { rotation_ = degrees; }
  // Size of the rectangle in local units.
  Vec2 size() const;
  // Sets the size (anchors unchanged: adjusts the size delta).
  void set_size(Vec2 size);
  // The rectangle in local space (its origin is the pivot).
  Rect local_rect() const;
  // Local space to the root's space, and back.
  Affine local_to_world() const;
  Vec2 to_world(Vec2 local) const { return local_to_world().apply(local); }
  Vec2 to_local(Vec2 world) const { return local_to_world().inverse().apply(world); }
  // Pivot position in the root's space.
  Vec2 world_position() const { return to_world({0, 0}); }
  void set_world_position(Vec2 p);

  // --- components ---
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Adds a component; its awake and enable run now when the node is live and active.
  Component* add_component(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* add_component(Args&&... args) {
    return static_cast<T*>(add_component(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // First component of type T (or derived) on this node.
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first T on this node, added when there is none.
  template <class T>
  T* get_or_add_component() {
    T* t = get_component<T>();
    return t ? t : add_component<T>();
  }
  // First T on this node or a descendant, depth first (inactive ones only when asked).
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy()) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto& c : children_)
      if (auto* t = c->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  // Every T on this node and its descendants, depth first.
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect<T>(out, include_inactive);
    return out;
  }
  // First T on this node or a parent.
  template <class T>
  T* get_component_in_parent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->get_component<T>()) return t;
    return nullptr;
  }

  // --- lifetime ---
  // Destroys this node and its subtree at the end of the frame (at once while detached).
  void destroy();
  bool destroying() const { return destroying_; }
  // Root nodes so marked stay when the scene changes.
  void set_keep_across_scenes(bool keep) { keep_across_scenes_ = keep; }
  bool keep_across_scenes() const { return keep_across_scenes_; }

 private:
  friend class World;
  friend class Component;

  template <class T>
  void collect(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& c : children_) c->collect<T>(out, include_inactive);
  }
  Rect parent_rect() const;
  void attach_to(Node* parent, World* world);
  // Runs awake / enable / disable so components match the effective active flag
  // (leaving: the subtree is leaving the world, so everything is disabled).
  void refresh_lifecycle(bool leaving = false);
  void mark_destroying();

  std::string name_;
  bool active_ = true;
  bool destroying_ = false;
  bool keep_across_scenes_ = false;
  Node* parent_ = nullptr;
  World* world_ = nullptr;  // set on roots that live in a world
  RectTransform rect_;
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
