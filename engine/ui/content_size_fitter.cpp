#include "engine/ui/content_size_fitter.h"

#include "engine/core/node.h"
#include "engine/ui/layout_group.h"

namespace eng {

void ContentSizeFitter::fit() {
  // Width first: a wrapped text's preferred height depends on it.
  Node& n = *node();
  if (horizontal_fit == FitMode::PreferredSize) {
    float width = LayoutGroup::preferred_size_of(n).x;
    if (width != n.size().x) n.set_size({width, n.size().y});
  }
  if (vertical_fit == FitMode::PreferredSize) {
    float height = LayoutGroup::preferred_size_of(n).y;
    if (height != n.size().y) n.set_size({n.size().x, height});
  }
}

}  // namespace eng
