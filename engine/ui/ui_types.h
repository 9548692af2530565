// Template bindings of the UI components. register_ui_types() registers each type under
// the name a template's "type" gives; the fields a template may set (all optional):
//
//   Canvas               sortOrder (int)
//   Image                sprite ("G1_Tavoro/res/ui/btn_green": a picture path), color,
//                        imageType ("simple" | "sliced" | "filled"),
//                        fillMethod ("horizontal" | "radial360"),
//                        fillOrigin ("left" | "right" | "top" | "bottom"), fillAmount (0..1),
//                        fillClockwise, preserveAspect, raycastTarget
//   Text                 text, font (a font path; none: the default font), fontSize (int),
//                        color, alignment ("UpperLeft" ... "MiddleCenter" ... "LowerRight"),
//                        wrap, lineSpacing, raycastTarget (default false)
//   Button               interactable,
//                        onClick ([{"target": "path" or "" for the button itself,
//                                   "handler": "btnCall", "arg": "continue"}])
//   AlphaGroup           alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Mask                 (no fields)
//   VerticalLayoutGroup, HorizontalLayoutGroup
//                        padding ({"left", "right", "top", "bottom"}), spacing,
//                        childAlignment (as Text alignment), controlChildWidth,
//                        controlChildHeight, childForceExpandWidth, childForceExpandHeight
//   GridLayoutGroup      padding, cellSize ([w, h]), spacing ([x, y]), childAlignment,
//                        constraint ("flexible" | "fixedColumnCount" | "fixedRowCount"),
//                        constraintCount
//   ContentSizeFitter    horizontalFit, verticalFit ("unconstrained" | "preferred")
//   ScrollView           content (path), viewport (path; none: the scroll view's node),
//                        vertical, horizontal, inertia, decelerationRate
//
// Colours are [r, g, b, a] (0..1) or "#rrggbb[aa]". The bind_value overloads below also
// serve game components with fields of these types (a Sprite field takes a picture path).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/renderer.h"

namespace eng {

class BindContext;

// Registers every UI component type for templates (call once at start-up).
void register_ui_types();

// A picture path, loaded through the context's resource store.
bool bind_value(BindContext& ctx, const nlohmann::json& j, Sprite& out);
// A font path, loaded through the context's resource store.
bool bind_value(BindContext& ctx, const nlohmann::json& j, Font& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, ImageType& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, FillMethod& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, FillOrigin& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, TextAlign& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, GridConstraint& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, FitMode& out);
bool bind_value(BindContext& ctx, const nlohmann::json& j, Padding& out);
// {"target", "handler", "arg"}; the target path is resolved through the context.
bool bind_value(BindContext& ctx, const nlohmann::json& j, ButtonCall& out);

}  // namespace eng
