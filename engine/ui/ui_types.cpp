/*
 * Maps JSON onto the UI components. register_ui_types() gives each component class a type name and
 * ties JSON keys to its members, while the bind_value() overloads convert the value types that
 * belong to the UI. The overloads share one contract: they fill the target and return true, or
 * return false and leave the target as it was. Enumerations go through bind_named(), and resource
 * paths through bind_path().
 */
#include "engine/ui/ui_types.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/resource_store.h"
#include "engine/core/registry.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace eng {
namespace {

using nlohmann::json;

// The inner braces of a list take no part in template deduction, so E comes from the out argument
// alone and the entries are then built as pairs of that type.
template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

// An enumeration written as one of its names.
template <class E>
bool bind_named(BindContext& ctx, const json& j, E& out, Names<E> names) {
  // The match is exact, including case. The string test comes first because get_ref() throws on a
  // JSON value of another type; such a value falls through to the error.
  if (j.is_string())
    for (auto& [name, value] : names)
      if (j.get_ref<const std::string&>() == name) {
        out = value;
        return true;
      }
  // Lists the accepted names for the message. For a fill method given as 3 it reads: expected one
  // of "horizontal", "radial360", not 3.
  std::string expected;
  for (auto& [name, value] : names)
    expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  ctx.error("expected one of " + expected + ", not " + j.dump());
  return false;
}

// A resource path: a string; null and "" mean none.
bool bind_path(BindContext& ctx, const json& j, std::string& path) {
  if (j.is_null()) {
    path.clear();
    return true;
  }
  // An empty string passes through unchanged, so callers test path.empty() to cover both null and
  // "".
  return bind_value(ctx, j, path);
}

// Registers the keys shared by the vertical and horizontal groups, so that both accept the same
// JSON. T must have all the members named here.
template <class T>
void register_box_layout(const char* name) {
  register_type<T>(name)
      .template field<Padding>("padding", &T::padding)
      .template field<Alignment>("childAlignment", &T::child_alignment)
      .template field<float>("spacing", &T::spacing)
      .template field<bool>("controlChildWidth", &T::control_child_width)
      .template field<bool>("controlChildHeight", &T::control_child_height)
      .template field<bool>("childForceExpandWidth", &T::child_force_expand_width)
      .template field<bool>("childForceExpandHeight", &T::child_force_expand_height);
}

}  // namespace

bool bind_value(BindContext& ctx, const json& j, Sprite& out) {
  std::string path;
  if (!bind_path(ctx, j, path)) return false;
  // No path means no picture: the sprite is cleared without asking the resource store, and this
  // counts as success.
  if (path.empty()) {
    out = {};
    return true;
  }
  std::string why;
  Sprite sprite = ctx.resources().load_sprite(path, &why);
  if (!sprite) {
    // The loader's own reason is preferred; the general message with the path is used only when it
    // gave none.
    ctx.error(why.empty() ? "no picture \"" + path + "\"" : why);
    return false;
  }
  out = std::move(sprite);
  return true;
}

bool bind_value(BindContext& ctx, const json& j, Font& out) {
  std::string path;
  if (!bind_path(ctx, j, path)) return false;
  if (path.empty()) {
    out = {};
    return true;
  }
  std::string why;
  // Works like the sprite overload, except that failure shows as an empty optional instead of a
  // false value. The target is replaced only after a successful load.
  std::optional<Font> font = ctx.resources().load_font(path, &why);
  if (!font) {
    ctx.error(why.empty() ? "no font \"" + path + "\"" : why);
    return false;
  }
  out = std::move(*font);
  return true;
}

bool bind_value(BindContext& ctx, const json& j, ImageType& out) {
  return bind_named(ctx, j, out,
                    {{"simple", ImageType::Simple},
                     {"sliced", ImageType::Sliced},
                     {"filled", ImageType::Filled}});
}

bool bind_value(BindContext& ctx, const json& j, FillMethod& out) {
  return bind_named(ctx, j, out,
                    {{"horizontal", FillMethod::Horizontal}, {"radial360", FillMethod::Radial360}});
}

bool bind_value(BindContext& ctx, const json& j, FillOrigin& out) {
  return bind_named(ctx, j, out,
                    {{"left", FillOrigin::Left},
                     {"right", FillOrigin::Right},
                     {"top", FillOrigin::Top},
                     {"bottom", FillOrigin::Bottom}});
}

// These names start with a capital, unlike those of the other enumerations here, so "middleCenter"
// is refused.
bool bind_value(BindContext& ctx, const json& j, TextAlign& out) {
  return bind_named(ctx, j, out,
                    {{"UpperLeft", TextAlign::UpperLeft},
                     {"UpperCenter", TextAlign::UpperCenter},
                     {"UpperRight", TextAlign::UpperRight},
                     {"MiddleLeft", TextAlign::MiddleLeft},
                     {"MiddleCenter", TextAlign::MiddleCenter},
                     {"MiddleRight", TextAlign::MiddleRight},
                     {"LowerLeft", TextAlign::LowerLeft},
                     {"LowerCenter", TextAlign::LowerCenter},
                     {"LowerRight", TextAlign::LowerRight}});
}

bool bind_value(BindContext& ctx, const json& j, GridConstraint& out) {
  return bind_named(ctx, j, out,
                    {{"flexible", GridConstraint::Flexible},
                     {"fixedColumnCount", GridConstraint::FixedColumnCount},
                     {"fixedRowCount", GridConstraint::FixedRowCount}});
}

// The JSON name is shorter than the enumerator: "preferred" is accepted, "preferredSize" is not.
bool bind_value(BindContext& ctx, const json& j, FitMode& out) {
  return bind_named(
      ctx, j, out,
      {{"unconstrained", FitMode::Unconstrained}, {"preferred", FitMode::PreferredSize}});
}

bool bind_value(BindContext& ctx, const json& j, Padding& out) {
  if (!j.is_object()) {
    ctx.error("expected padding {\"left\", \"right\", \"top\", \"bottom\"}");
    return false;
  }
  // Sides are gathered in a fresh Padding, so {"left": 8} leaves the other three at their defaults
  // and not at what out held before. It also keeps out untouched when a later side fails.
  Padding p;
  for (auto& [key, value] : j.items()) {
    float* side = key == "left"     ? &p.left
                  : key == "right"  ? &p.right
                  : key == "top"    ? &p.top
                  : key == "bottom" ? &p.bottom
                                    : nullptr;
    // An unknown key fails the whole padding, so a misspelt side is reported and not silently
    // dropped.
    if (!side) {
      ctx.error("unknown padding side \"" + key + "\"");
      return false;
    }
    if (!bind_value(ctx, value, *side)) return false;
  }
  out = p;
  return true;
}

bool bind_value(BindContext& ctx, const json& j, ButtonCall& out) {
  // Only the handler is required. This check must come before j["handler"], because operator[] on
  // a const JSON object requires the key to exist.
  if (!j.is_object() || !j.contains("handler")) {
    ctx.error("expected a button call {\"target\", \"handler\", \"arg\"}");
    return false;
  }
  ButtonCall call;
  if (!bind_value(ctx, j["handler"], call.handler)) return false;
  if (j.contains("target") && !bind_path(ctx, j["target"], call.target)) return false;
  if (j.contains("arg") && !bind_value(ctx, j["arg"], call.arg)) return false;
  // A target that is absent, null or "" skips the lookup and leaves target_node at its default. A
  // named target must resolve, or the whole call is refused.
  if (!call.target.empty()) {
    call.target_node = ctx.resolve(call.target);
    if (!call.target_node) return false;  // resolve reported it
  }
  // The call is handed over only when each part has bound, so out never holds a half-read call.
  out = std::move(call);
  return true;
}

// The quoted keys are what the JSON has to use, so a member can be renamed freely, but changing a
// key breaks data written with the old one.
void register_ui_types() {
  register_type<Canvas>("Canvas").field("sortOrder", &Canvas::sort_order);
  register_type<Image>("Image")
      .field("sprite", &Image::sprite)
      .field<Color>("color", &Image::color)
      .field("imageType", &Image::type)  // "type" names the component itself
      .field("fillMethod", &Image::fill_method)
      .field("fillOrigin", &Image::fill_origin)
      .field("fillAmount", &Image::fill_amount)
      .field("fillClockwise", &Image::fill_clockwise)
      .field("preserveAspect", &Image::preserve_aspect)
      .field<bool>("raycastTarget", &Image::raycast_target);
  // Text does not declare color and raycast_target itself; they come from a base class, so their
  // member pointers carry the base's type. The field type is spelled out for them.
  register_type<Text>("Text")
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::font_size)
      .field<Color>("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("lineSpacing", &Text::line_spacing)
      .field<Color>("outlineColor", &Text::outline_color)
      .field("outlineWidth", &Text::outline_width)
      .field<bool>("raycastTarget", &Text::raycast_target);
  register_type<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::calls);
  register_type<InputField>("InputField")
      .field("label", &InputField::label)
      .field("maxBytes", &InputField::max_bytes)
      .field("shownBytes", &InputField::shown_bytes);
  register_type<AlphaGroup>("AlphaGroup")
      .field("alpha", &AlphaGroup::alpha)
      .field("interactable", &AlphaGroup::interactable)
      .field("blocksRaycasts", &AlphaGroup::blocks_raycasts)
      .field("ignoreParentGroups", &AlphaGroup::ignore_parent_groups);
  register_type<Mask>("Mask");
  register_box_layout<VerticalLayoutGroup>("VerticalLayoutGroup");
  register_box_layout<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  // Registered apart from the box layouts, with which it shares only the padding, childAlignment
  // and spacing keys. It has cell and constraint settings in place of the control and expand
  // switches.
  register_type<GridLayoutGroup>("GridLayoutGroup")
      .field<Padding>("padding", &GridLayoutGroup::padding)
      .field<Alignment>("childAlignment", &GridLayoutGroup::child_alignment)
      .field("cellSize", &GridLayoutGroup::cell_size)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraint_count);
  register_type<ContentSizeFitter>("ContentSizeFitter")
      .field("horizontalFit", &ContentSizeFitter::horizontal_fit)
      .field("verticalFit", &ContentSizeFitter::vertical_fit);
  // Only settings have keys; drag state and velocity stay private and start at rest. With viewport
  // unset, view_node() falls back to the component's own node.
  register_type<ScrollView>("ScrollView")
      .field("content", &ScrollView::content)
      .field("viewport", &ScrollView::viewport)
      .field("vertical", &ScrollView::vertical)
      .field("horizontal", &ScrollView::horizontal)
      .field("inertia", &ScrollView::inertia)
      .field("decelerationRate", &ScrollView::deceleration_rate);
}

}  // namespace eng
