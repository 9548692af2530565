// VerticalLayoutGroup: children stacked top to bottom.
#pragma once

#include "engine/ui/box_layout_group.h"

namespace eng {

class VerticalLayoutGroup : public BoxLayoutGroup {
 public:
  VerticalLayoutGroup() : BoxLayoutGroup(true) {}
};

}  // namespace eng
