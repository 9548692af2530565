// Registry of component types for templates: each type registers once, by name, with a
// small table of the fields a template may set and the handlers a button may call.
//
//   eng::register_type<Gameover>("G1_Tavoro_Gameover")
//       .field("title", &Gameover::title)       // Ref<Text>: a path in the template
//       .field("stars", &Gameover::stars)       // int, float, bool, string, Vec2, Color, ...
//       .handler("btnCall", &Gameover::btnCall);  // void(const std::string&) or void()
//
// Field values come from JSON; how a JSON value becomes a field is bind_value() below,
// overloaded for each field type (pictures, clips and text assets add overloads in the
// asset layer). The template loader provides the BindContext. This header needs only the
// declarations of the JSON types: the code that reads JSON is in registry.cpp.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/type_names.h"

namespace eng {

class ResourceStore;

// What binding a field may need from the loader.
class BindContext {
 public:
  virtual ~BindContext() = default;
  // Node at a path relative to the template's root; reports an error when missing.
  virtual Node* resolve(const std::string& path) = 0;
  // The resource store that pictures, clips and texts come from.
  virtual ResourceStore& resources() = 0;
  // Reports a binding error (the loader names the file and the node).
  virtual void error(const std::string& message) = 0;
};

// --- JSON to field value; each returns false (after ctx.error) when it cannot bind ---
bool bind_value(BindContext& ctx, const nlohmann::json& j, bool& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, int& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, float& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, std::string& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, Vec2& out);  // [x, y]
bool bind_value(BindContext& ctx, const nlohmann::json& j,
                Color& out);  // [r,g,b,a] or "#rrggbb[aa]"
bool bind_value(BindContext& ctx, const nlohmann::json& j, nlohmann::json& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, Ref<Node>& out);  // path

// Reports that the node at the path j has no component of the asked type; returns false.
bool no_component_at(BindContext& ctx, const nlohmann::json& j);

// A component reference: the path of its node, then the first T there.
template <class T>
requires std::is_base_of_v<Component, T>
bool bind_value(BindContext& ctx, const nlohmann::json& j, Ref<T>& out) {
  Ref<Node> node;
  if (!bind_value(ctx, j, node)) return false;
  T* c = node ? node->template get_component<T>() : nullptr;
  if (node && !c) return no_component_at(ctx, j);
  out = c;
  return true;
}

// Enumerations bind from their integer value.
template <class E>
requires std::is_enum_v<E>
bool bind_value(BindContext& ctx, const nlohmann::json& j, E& out) {
  int v = 0;
  if (!bind_value(ctx, j, v)) return false;
  out = static_cast<E>(v);
  return true;
}

// Calls bind_item on each item of the list j, stopping at the first that fails; false
// (after ctx.error) when j is not a list or an item does not bind.
bool bind_items(BindContext& ctx, const nlohmann::json& j,
                const std::function<bool(const nlohmann::json&)>& bind_item);

// A list; out is left as it was when an item does not bind.
template <class T>
bool bind_value(BindContext& ctx, const nlohmann::json& j, std::vector<T>& out) {
  std::vector<T> items;
  bool bound = bind_items(ctx, j, [&](const nlohmann::json& item) {
    T value{};
    if (!bind_value(ctx, item, value)) return false;
    items.push_back(std::move(value));
    return true;
  });
  if (bound) out = std::move(items);
  return bound;
}

// One registered component type.
struct TypeInfo {
  using Binder = std::function<bool(Component&, const nlohmann::json&, BindContext&)>;
  using Handler = std::function<void(Component&, const std::string& arg)>;

  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::map<std::string, Binder, std::less<>> fields;
  std::map<std::string, Handler, std::less<>> handlers;
};

namespace registry {
// Adds or replaces a type.
TypeInfo& add(std::type_index type, std::string name,
              std::function<std::unique_ptr<Component>()> create);
// Type by registered name, or nullptr.
const TypeInfo* find(std::string_view name);
// Type of a component instance, or nullptr when its class is not registered.
const TypeInfo* of(const Component& c);
// Calls a registered handler on the first component of the node that has it.
// Returns false when none has it.
bool call_handler(Node& node, std::string_view handler, const std::string& arg);
}  // namespace registry

// Fluent registration of fields and handlers for T.
template <class T>
class TypeBinding {
 public:
  explicit TypeBinding(TypeInfo& info) : info_(info) {}

  // A field of T or of one of its bases.
  template <class F, class Owner>
  requires std::is_base_of_v<Owner, T> TypeBinding& field(const std::string& name,
                                                          F Owner::*member) {
    info_.fields[name] = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
      return bind_value(ctx, j, static_cast<T&>(c).*member);
    };
    return *this;
  }
  TypeBinding& handler(const std::string& name, void (T::*method)(const std::string&)) {
    info_.handlers[name] = [method](Component& c, const std::string& arg) {
      (static_cast<T&>(c).*method)(arg);
    };
    return *this;
  }
  TypeBinding& handler(const std::string& name, void (T::*method)()) {
    info_.handlers[name] = [method](Component& c, const std::string&) {
      (static_cast<T&>(c).*method)();
    };
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Registers T under a name for templates (call once at start-up; again replaces it).
template <class T>
TypeBinding<T> register_type(std::string name) {
  return TypeBinding<T>(
      registry::add(typeid(T), std::move(name), [] { return std::make_unique<T>(); }));
}

}  // namespace eng
