// HorizontalLayoutGroup: children side by side, left to right.
#pragma once

#include "engine/ui/box_layout_group.h"

namespace eng {

class HorizontalLayoutGroup : public BoxLayoutGroup {
 public:
  HorizontalLayoutGroup() : BoxLayoutGroup(false) {}
};

}  // namespace eng
