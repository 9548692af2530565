/*
 * Turns JSON values into component fields and keeps the process-wide table of component types that
 * templates refer to by name. A bind_value overload that finds the wrong JSON shape reports it
 * through the BindContext and returns false with its output untouched. The table is two maps
 * filled together by add(): C++ type to name, and name to TypeInfo. A lookup from an instance goes
 * through both in turn, and call_handler uses that lookup to reach a component's handlers.
 */
#include "engine/core/registry.h"

#include <cxxabi.h>

#include <array>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/json_number.h"

namespace eng {
namespace {

// Map entries stay where they are as others are added, so the reference from add() and the
// pointers from find() remain valid. The transparent less lets find() search by string_view
// without building a string.
struct Registry {
  std::map<std::string, TypeInfo, std::less<>> by_name;
  std::unordered_map<std::type_index, std::string> names;
};

// Built on the first call, so types can register during static initialisation in whatever order
// the files run.
Registry& reg() {
  static Registry r;
  return r;
}

std::string demangle(const char* name) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer must go back through free. The returned
  // string copies the text before that happens.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? out.get() : name;
}

// The result is false in every case, so a binder can report and fail in one return statement.
bool fail(BindContext& ctx, const char* expected) {
  ctx.error(std::string("expected ") + expected);
  return false;
}

// Reads two hex digits as 0 to 1: "80" is 128, giving about 0.502. The caller must have checked
// the digits, since stoi throws on text that is no number.
float channel(const std::string& hex, size_t at) {
  return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
}

}  // namespace

bool bind_value(BindContext& ctx, const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) return fail(ctx, "true or false");
  out = j.get<bool>();
  return true;
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, int& out) {
  // A value written as 3.0 is a floating-point number to the JSON library, so it is refused here.
  if (!j.is_number_integer() || !json_number::whole(j, out))
    return fail(ctx, "a 32-bit whole number");
  return true;
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, float& out) {
  if (!json_number::finite(j, out)) return fail(ctx, "a finite number");
  return true;
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return fail(ctx, "a text");
  out = j.get<std::string>();
  return true;
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, Vec2& out) {
  // Filled first so that a bad y does not leave out with only a new x.
  Vec2 v;
  if (!j.is_array() || j.size() != 2 || !json_number::finite(j[0], v.x) ||
      !json_number::finite(j[1], v.y))
    return fail(ctx, "[x, y]");
  out = v;
  return true;
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) return fail(ctx, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
    // "#ff000080" gives red 1, green 0, blue 0 and alpha about 0.502; the seven-character form
    // gets alpha 1.
    out = {channel(s, 1), channel(s, 3), channel(s, 5), s.size() == 9 ? channel(s, 7) : 1.0f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a list of three stays opaque.
    std::array<float, 4> rgba{0, 0, 0, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!json_number::finite(j[i], rgba[i])) return fail(ctx, "a colour [r, g, b, a]");
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
  }
  return fail(ctx, "a colour [r, g, b, a] or \"#rrggbb\"");
}

bool bind_value(BindContext&, const nlohmann::json& j, nlohmann::json& out) {
  out = j;
  return true;
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, Ref<Node>& out) {
  // Null clears the reference and counts as success, which the component overload relies on to
  // clear its own.
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return fail(ctx, "a node path");
  Node* n = ctx.resolve(j.get<std::string>());
  // resolve() has already reported the missing node, so a second error is not added.
  if (!n) return false;
  out = n;
  return true;
}

bool no_component_at(BindContext& ctx, const nlohmann::json& j) {
  ctx.error("no such component at \"" + j.get<std::string>() + "\"");
  return false;
}

bool bind_items(BindContext& ctx, const nlohmann::json& j,
                const std::function<bool(const nlohmann::json&)>& bind_item) {
  if (!j.is_array()) return fail(ctx, "a list");
  for (auto& item : j)
    if (!bind_item(item)) return false;
  return true;
}

namespace registry {

TypeInfo& add(std::type_index type, std::string name,
              std::function<std::unique_ptr<Component>()> create) {
  Registry& r = reg();
  // The name is copied into both maps before it is moved into info below.
  r.names[type] = name;
  TypeInfo& info = r.by_name[name];
  // Registering a name again drops the fields and handlers of the earlier registration.
  info = TypeInfo{};
  info.name = std::move(name);
  info.create = std::move(create);
  return info;
}

const TypeInfo* find(std::string_view name) {
  auto& m = reg().by_name;
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

const TypeInfo* of(const Component& c) {
  auto& names = reg().names;
  auto it = names.find(typeid(c));
  return it == names.end() ? nullptr : find(it->second);
}

std::string name_of(const Component& c) {
  const TypeInfo* info = of(c);
  return info ? info->name : demangle(typeid(c).name());
}

bool call_handler(Node& node, std::string_view handler, const std::string& arg) {
  for (auto& c : node.components()) {
    const TypeInfo* info = of(*c);
    if (!info) continue;
    auto it = info->handlers.find(handler);
    if (it == info->handlers.end()) continue;
    // Returning right after the call means the loop does not go on over a component list that the
    // handler may have changed.
    it->second(*c, arg);
    return true;
  }
  return false;
}

}  // namespace registry
}  // namespace eng
