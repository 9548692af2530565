// ContentSizeFitter: sets its node's size to the node's preferred size on the chosen axes
// (what its layout group or text asks for); the rectangle grows around the pivot.
#pragma once

#include "engine/core/component.h"

namespace eng {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontal_fit = FitMode::Unconstrained;
  FitMode vertical_fit = FitMode::Unconstrained;

  // Resizes the node now.
  void fit();
};

}  // namespace eng
