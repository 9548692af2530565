// UI roles: what the layout, draw and raycast walkers look for among a node's components.
// Each component class is classified once (with dynamic_cast) and remembered by its type,
// so the walkers do not pay for several failing dynamic_casts per node every frame.
#pragma once

#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"

namespace eng {

enum UiRole : unsigned {
  kGraphicRole = 1,
  kAlphaGroupRole = 2,
  kMaskRole = 4,
  kLayoutGroupRole = 8,
  kFitterRole = 16,
};

// The roles a component's class plays (a bit set of UiRole).
unsigned ui_roles(const Component& c);

// The roles of the node's enabled components, together.
unsigned enabled_ui_roles(const Node& node);

// The role of T (one of the classes above, or derived from one).
template <class T>
constexpr UiRole ui_role_of() {
  if constexpr (std::is_base_of_v<Graphic, T>)
    return kGraphicRole;
  else if constexpr (std::is_base_of_v<AlphaGroup, T>)
    return kAlphaGroupRole;
  else if constexpr (std::is_base_of_v<Mask, T>)
    return kMaskRole;
  else if constexpr (std::is_base_of_v<LayoutGroup, T>)
    return kLayoutGroupRole;
  else {
    static_assert(std::is_base_of_v<ContentSizeFitter, T>);
    return kFitterRole;
  }
}

// The first enabled component of the node playing T's role, or nullptr.
template <class T>
T* enabled_ui_component(const Node& node) {
  for (auto& c : node.components())
    if ((ui_roles(*c) & ui_role_of<T>()) && c->enabled()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace eng
