#include "engine/ui/ui_role.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace eng {
namespace {

unsigned classify(const Component& c) {
  unsigned roles = 0;
  if (dynamic_cast<const Graphic*>(&c)) roles |= kGraphicRole;
  if (dynamic_cast<const AlphaGroup*>(&c)) roles |= kAlphaGroupRole;
  if (dynamic_cast<const Mask*>(&c)) roles |= kMaskRole;
  if (dynamic_cast<const LayoutGroup*>(&c)) roles |= kLayoutGroupRole;
  if (dynamic_cast<const ContentSizeFitter*>(&c)) roles |= kFitterRole;
  return roles;
}

}  // namespace

unsigned ui_roles(const Component& c) {
  // Few component classes exist, and the UI's own are seen first: a short list searched
  // by type address beats hashing. A class seen under two addresses (two shared libraries)
  // is merely classified twice. Main thread only, like the rest of the UI.
  static std::vector<std::pair<const std::type_info*, unsigned>> known;
  const std::type_info* type = &typeid(c);
  for (auto& [t, roles] : known)
    if (t == type) return roles;
  known.emplace_back(type, classify(c));
  return known.back().second;
}

unsigned enabled_ui_roles(const Node& node) {
  unsigned roles = 0;
  for (auto& c : node.components())
    if (c->enabled()) roles |= ui_roles(*c);
  return roles;
}

}  // namespace eng
