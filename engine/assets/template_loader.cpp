/*
 * Turns a template or scene document into a detached node tree in three steps: read the document,
 * build nodes and components, bind the component fields. The tree step only notes most fields,
 * because a reference may name a node that is built later. The notes point into the JSON documents
 * and scopes, which Build keeps alive along with the roots. A fault at any depth throws;
 * TemplateLoader::step() turns it into the error line and drops the roots. The free functions at
 * the end run all the steps in one call.
 */
#include "engine/assets/template_loader.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/run.h"
#include "engine/core/world.h"

namespace eng {
namespace {

using nlohmann::json;
using Keys = std::initializer_list<std::string_view>;

const Keys kNodeKeys{"name", "active", "rect", "scale", "rotation", "components", "children"};
const Keys kPlacementKeys{"template", "name", "active", "rect", "scale", "rotation", "components"};
const Keys kRectKeys{"anchorMin", "anchorMax", "pivot", "pos", "size"};
const Keys kSceneKeys{"roots"};

// Unwinds a failing build; the message is the finished error line.
struct BuildError {
  std::string line;
};

std::string file_name(std::string_view path, ResourceKind kind) {
  return log::concat(path, kind == ResourceKind::Scene ? ".scene" : ".prefab");
}

bool is_placement(const json& j) { return j.is_object() && j.contains("template"); }

// A member of an object, or an empty list when absent (no copy: fields point into it).
const json& list_member(const json& j, const char* key) {
  // Static, so the reference returned for an absent key stays valid after the call.
  static const json empty = json::array();
  auto it = j.find(key);
  return it == j.end() ? empty : *it;
}

}  // namespace

// State of one build, and the context that field binders call back into. Code that binds or may
// fail relies on at() having set the current scope, node and field, since resolve() and describe()
// read them.
struct TemplateLoader::Build final : BindContext {
  // The order matters: a step moves on by adding one to the stage, and progress() divides by Done,
  // so Done stays last.
  enum class Stage { Read, Tree, Fields, Done };

  // One file's part of the tree: what its paths are relative to.
  struct Scope {
    std::string file;
    Node* root = nullptr;  // null in a scene: paths start with a root's name
  };
  // A component field waiting for the whole tree.
  struct Field {
    Component* component;
    const TypeInfo* type;
    std::string name;
    const json* value;
    const Scope* scope;
  };

  // top_file is built from the members path and kind, not from p, which is moved from by then; it
  // must stay declared after both.
  Build(ResourceStore& s, std::string p, ResourceKind k)
      : store(s), path(std::move(p)), kind(k), top_file(file_name(path, kind)) {}

  ResourceStore& store;
  std::string path;
  ResourceKind kind;
  std::string top_file;
  Stage stage = Stage::Read;
  std::vector<std::shared_ptr<const json>> documents;  // the values fields point into
  std::deque<Scope> scopes;                            // stable addresses
  std::vector<Field> fields;
  std::vector<std::unique_ptr<Node>> roots;
  std::vector<std::string> nesting;  // templates being placed, outermost first

  // Where the build is, for messages and for resolving paths.
  const Scope* at_scope = nullptr;
  const Node* at_node = nullptr;
  std::string at_field;
  std::string bind_error;

  // --- BindContext ---
  Node* resolve(const std::string& p) override {
    // The scope is that of the file that wrote the value, so the same path can mean different
    // nodes in a template and in the placement around it.
    Node* n = at_scope->root ? at_scope->root->find(p) : find_in_roots(p);
    if (!n) error("no node \"" + p + "\"");
    return n;
  }
  ResourceStore& resources() override { return store; }
  void error(const std::string& message) override {
    // The first message is kept; bind_with() clears it before each binding.
    if (bind_error.empty()) bind_error = message;
  }

  // --- messages ---
  std::string describe(const std::string& what) const {
    std::vector<std::string> where;
    // The file is named only when it is not the top one, which already opens the line. A fault in
    // a nested file reads: cannot load A.prefab: in B.prefab, node "...", field Text.text: reason.
    if (at_scope && at_scope->file != top_file) where.push_back("in " + at_scope->file);
    if (at_node) where.push_back("node \"" + at_node->path() + "\"");
    if (!at_field.empty()) where.push_back("field " + at_field);
    std::string line = "cannot load " + top_file + ": ";
    // Comparing addresses finds the last part, which ends in a colon where the others end in a
    // comma.
    for (auto& part : where) line += part + (&part == &where.back() ? ": " : ", ");
    return line + what;
  }
  [[noreturn]] void fail(const std::string& what) const { throw BuildError{describe(what)}; }

  // Keeps the address of the scope, so pass one that lives in scopes, not a temporary.
  void at(const Scope& scope, const Node* node, std::string field = {}) {
    at_scope = &scope;
    at_node = node;
    at_field = std::move(field);
  }

  void check_keys(const json& j, Keys allowed, const char* what) const {
    if (!j.is_object()) fail(log::concat("expected ", what, " (a JSON object)"));
    for (auto& [key, value] : j.items())
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        fail(log::concat("unknown key \"", key, "\" in ", what));
  }

  // Runs a binding; a failure ends the build with the reason the binding gave.
  template <class Binding>
  void bind_with(Binding binding) {
    bind_error.clear();
    // A binder may return false without calling error(), hence the general message.
    if (!binding()) fail(bind_error.empty() ? "cannot bind the value" : bind_error);
  }
  template <class T>
  void bind(const json& j, T& out) {
    bind_with([&] { return bind_value(*this, j, out); });
  }

  // --- steps ---
  void read() {
    std::string error;
    auto doc = store.load_document(path, kind, &error);
    if (!doc) fail(error);
    // Holding the document keeps the noted values valid even if the store's cache is cleared
    // between steps.
    documents.push_back(std::move(doc));
  }

  void build_tree() {
    const json& doc = *documents.front();
    Scope& scope = scopes.emplace_back(Scope{top_file});
    at(scope, nullptr);
    if (kind == ResourceKind::Scene) {
      check_keys(doc, kSceneKeys, "a scene");
      const json& list = list_member(doc, "roots");
      if (!list.is_array()) fail("expected \"roots\": [node, ...]");
      for (auto& root : list) build_entry(root, nullptr, scope);
    } else {
      // The top template starts the chain, so a nested file that places it again is caught. A
      // scene needs no entry, because placements load templates.
      nesting.push_back(path);
      // The scope learns its root only when the whole node is built, so paths resolve properly
      // from the fields step on, not during this one.
      scope.root = build_node(doc, nullptr, scope);
    }
  }

  void bind_fields() {
    for (auto& f : fields) {
      at(*f.scope, f.component->node(), f.type->name + "." + f.name);
      // The lookup needs no check here: take_fields() refused names the type does not have.
      bind_with([&] { return f.type->fields.find(f.name)->second(*f.component, *f.value, *this); });
    }
    // Otherwise these would still point at a node after the roots are handed over.
    at_scope = nullptr;
    at_node = nullptr;
    at_field.clear();
  }

  // --- the tree ---
  Node* find_in_roots(std::string_view p) const {
    // "Canvas/panel" splits into "Canvas" and "panel"; without a slash the head is the whole path
    // and the rest is empty.
    size_t slash = p.find('/');
    std::string_view head = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : p.substr(slash + 1);
    for (auto& root : roots)
      if (root->name() == head) return root->find(rest);
    return nullptr;
  }

  Node* add_node(Node* parent) {
    auto node = std::make_unique<Node>();
    if (parent) return parent->adopt(std::move(node));
    // Growing the list moves the owning pointers, not the nodes, so the returned pointer stays
    // valid.
    return roots.emplace_back(std::move(node)).get();
  }

  Node* build_entry(const json& j, Node* parent, const Scope& scope) {
    return is_placement(j) ? place(j, parent, scope) : build_node(j, parent, scope);
  }

  // A node of a file, with the overrides of the placement that put its file here.
  Node* build_node(const json& j, Node* parent, const Scope& scope, const json* placement = nullptr,
                   const Scope* placement_scope = nullptr) {
    // The node does not exist yet, so a fault here is reported at its parent.
    at(scope, parent);
    if (!j.is_object() || !j.contains("name")) fail("expected a node {\"name\": ...}");
    Node* node = add_node(parent);
    // Runs before the key check so that an unknown key is reported under the node's own name.
    apply_properties(*node, j, scope);
    at(scope, node);
    check_keys(j, kNodeKeys, "a node");
    // Applied after the file's own properties so that the placement wins, and with its scope so
    // that a fault names the file that wrote it.
    if (placement) apply_properties(*node, *placement, *placement_scope);
    add_components(*node, j, scope);
    // Needs the file's own components in place, since it changes existing ones and adds none.
    if (placement) override_components(*node, *placement, *placement_scope);
    // The overrides may have left the position in the outer file; the children belong to this one.
    at(scope, node);
    const json& children = list_member(j, "children");
    if (!children.is_array()) fail("expected \"children\": [node, ...]");
    for (auto& child : children) build_entry(child, node, scope);
    return node;
  }

  // Puts another template under parent: its root is built with the placement's keys as overrides,
  // in a scope of its own so that its paths start at that root.
  Node* place(const json& j, Node* parent, const Scope& scope) {
    at(scope, parent);
    check_keys(j, kPlacementKeys, "a template placement");
    std::string nested;
    bind(j["template"], nested);
    // Looks only at templates still being placed. If a places b and b places a, the chain reads "a
    // > b > a"; two placements of b side by side are fine, as each is popped when built.
    if (std::find(nesting.begin(), nesting.end(), nested) != nesting.end()) {
      std::string chain;
      for (auto& p : nesting) chain += p + " > ";
      fail("template \"" + nested + "\" places itself (" + chain + nested + ")");
    }
    std::string error;
    auto doc = store.load_document(nested, ResourceKind::Template, &error);
    if (!doc) fail(error);
    // Kept before the build starts, as the noted fields will point into this document.
    documents.push_back(doc);
    // Adding to the end of a deque leaves references valid, so the caller's scope, itself an
    // element, survives this.
    Scope& inner = scopes.emplace_back(Scope{file_name(nested, ResourceKind::Template)});
    nesting.push_back(nested);
    inner.root = build_node(*doc, parent, inner, &j, &scope);
    nesting.pop_back();
    return inner.root;
  }

  void apply_properties(Node& node, const json& j, const Scope& scope) {
    at(scope, &node, "name");
    // Only keys that are present are applied, so a placement that omits one leaves the template's
    // value.
    if (j.contains("name")) {
      std::string name;
      bind(j["name"], name);
      node.set_name(std::move(name));
    }
    at(scope, &node, "active");
    if (j.contains("active")) {
      bool active = true;
      bind(j["active"], active);
      node.set_active(active);
    }
    if (j.contains("rect")) apply_rect(node, j["rect"], scope);
    at(scope, &node, "scale");
    if (j.contains("scale")) {
      Vec2 scale;
      // One number scales both axes: 2 gives (2, 2).
      if (j["scale"].is_number()) {
        bind(j["scale"], scale.x);
        scale.y = scale.x;
      } else {
        bind(j["scale"], scale);
      }
      node.set_local_scale(scale);
    }
    at(scope, &node, "rotation");
    if (j.contains("rotation")) {
      float degrees = 0;
      bind(j["rotation"], degrees);
      node.set_rotation(degrees);
    }
  }

  void apply_rect(Node& node, const json& j, const Scope& scope) {
    at(scope, &node, "rect");
    check_keys(j, kRectKeys, "a rect");
    RectTransform& r = node.rect();
    for (auto [key, part] : {std::pair{"anchorMin", &r.anchor_min},
                             {"anchorMax", &r.anchor_max},
                             {"pivot", &r.pivot},
                             {"pos", &r.anchored_position},
                             {"size", &r.size_delta}}) {
      at(scope, &node, std::string("rect.") + key);
      // Each part is bound separately, so a placement that gives only "pos" keeps the template's
      // size and anchors.
      if (j.contains(key)) bind(j[key], *part);
    }
  }

  // Calls fn(entry, type) for each entry of a "components" list.
  template <class Fn>
  void for_each_component(Node& node, const json& j, const Scope& scope, Fn fn) {
    at(scope, &node);
    const json& list = list_member(j, "components");
    if (!list.is_array()) fail("expected \"components\": [{\"type\": ...}, ...]");
    for (auto& entry : list) {
      // Set again for each entry, because handling the one before may have left a field name in
      // the position.
      at(scope, &node);
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        fail("a component needs a \"type\"");
      const std::string& type = entry["type"].get_ref<const std::string&>();
      const TypeInfo* info = registry::find(type);
      if (!info) fail("unknown component type \"" + type + "\"");
      fn(entry, *info);
    }
  }

  void add_components(Node& node, const json& j, const Scope& scope) {
    for_each_component(node, j, scope, [&](const json& entry, const TypeInfo& info) {
      // The component joins its node before its fields are read, since messages take the node from
      // the component.
      Component* c = node.add_component(info.create());
      take_fields(*c, info, entry, scope);
    });
  }

  void override_components(Node& node, const json& placement, const Scope& scope) {
    for_each_component(node, placement, scope, [&](const json& entry, const TypeInfo& info) {
      auto& comps = node.components();
      // Types are matched by the address of their TypeInfo. The first match is taken, so two
      // entries of one type in a placement both change the same component.
      auto it = std::find_if(comps.begin(), comps.end(),
                             [&](auto& c) { return registry::of(*c) == &info; });
      if (it == comps.end())
        fail("the placed template's root has no component \"" + info.name + "\"");
      take_fields(**it, info, entry, scope);
    });
  }

  // Notes the entry's fields for binding (replacing earlier values of the same field).
  void take_fields(Component& c, const TypeInfo& info, const json& entry, const Scope& scope) {
    for (auto& item : entry.items()) {
      const std::string& key = item.key();
      const json& value = item.value();
      if (key == "type") continue;
      // Applied at once rather than noted, as it is a plain flag that refers to no node; a
      // placement's value comes later and so wins.
      if (key == "enabled") {
        at(scope, c.node(), info.name + ".enabled");
        bool enabled = true;
        bind(value, enabled);
        c.set_enabled(enabled);
        continue;
      }
      if (!info.fields.contains(key)) fail("unknown field \"" + info.name + "." + key + "\"");
      auto same = std::find_if(fields.begin(), fields.end(),
                               [&](const Field& f) { return f.component == &c && f.name == key; });
      if (same != fields.end()) {
        // If the template has text "hi" and the placement "9", only "9" is ever bound. The scope
        // changes with the value, so a path in an override is relative to the outer file.
        same->value = &value;
        same->scope = &scope;
      } else {
        fields.push_back({&c, &info, key, &value, &scope});
      }
    }
  }
};

TemplateLoader::TemplateLoader(ResourceStore& store, std::string path, ResourceKind kind)
    : build_(std::make_unique<Build>(store, std::move(path), kind)) {}

// Defined here because deleting Build needs its full definition, which the header lacks.
TemplateLoader::~TemplateLoader() = default;

bool TemplateLoader::step() {
  using Stage = Build::Stage;
  Build& b = *build_;
  if (failed() || b.stage == Stage::Done) return false;
  try {
    switch (b.stage) {
      case Stage::Read:
        b.read();
        break;
      case Stage::Tree:
        b.build_tree();
        break;
      case Stage::Fields:
        b.bind_fields();
        break;
      case Stage::Done:
        break;
    }
    // Skipped when the step throws, so a failed build does not reach Done and done() stays false.
    b.stage = static_cast<Stage>(static_cast<int>(b.stage) + 1);
  } catch (const BuildError& e) {
    // Never empty, since describe() opens every line with "cannot load"; failed() depends on that.
    error_ = e.line;
  } catch (const std::exception& e) {  // a component's constructor or binder threw
    error_ = b.describe(e.what());
  }
  if (failed()) b.roots.clear();  // nothing half-built survives
  // True after reading and after the tree, false after the fields or a failure.
  return !failed() && b.stage != Stage::Done;
}

bool TemplateLoader::finish() {
  while (step()) {
  }
  return done();
}

bool TemplateLoader::done() const { return build_->stage == Build::Stage::Done; }

float TemplateLoader::progress() const {
  // Gives 0, 1/3, 2/3 and 1; a failed build stays at the share it had before the failing step.
  return static_cast<float>(build_->stage) / static_cast<float>(Build::Stage::Done);
}

std::vector<std::unique_ptr<Node>> TemplateLoader::take_roots() {
  if (!done()) return {};
  // Moving empties the list, so a second call gives no roots.
  return std::move(build_->roots);
}

std::unique_ptr<Node> load_template(ResourceStore& store, std::string_view path,
                                    std::string* error) {
  TemplateLoader loader(store, std::string(path), ResourceKind::Template);
  if (!loader.finish()) {
    log::report(error, loader.error());
    return nullptr;
  }
  // A finished template build has exactly one root, as placed templates hang below it, so front()
  // is valid.
  return std::move(loader.take_roots().front());
}

std::optional<std::vector<std::unique_ptr<Node>>> load_scene_roots(ResourceStore& store,
                                                                   std::string_view path,
                                                                   std::string* error) {
  TemplateLoader loader(store, std::string(path), ResourceKind::Scene);
  if (!loader.finish()) {
    log::report(error, loader.error());
    return std::nullopt;
  }
  // A scene without "roots" gives an empty list here, which is a success and not nullopt.
  return loader.take_roots();
}

Node* instantiate(std::string_view path, Node* parent) {
  World* world = RunService<World>::find();
  // A world is needed only for a new root; under a given parent the template is built without one.
  if (!parent && !world) {
    log::error("cannot place template ", path, ": no world");
    return nullptr;
  }
  // No error string is passed, so the loader's reason is logged and the caller just gets null.
  auto root = load_template(resources(), path);
  if (!root) return nullptr;
  return parent ? parent->adopt(std::move(root)) : world->add_root(std::move(root));
}

}  // namespace eng
