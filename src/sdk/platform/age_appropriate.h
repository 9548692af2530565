// CorvaneSDK_ageAppropriate: the age notice ("prefab/other/ageAppropriate") that the age
// badge opens. It shows the notice for the system language with the badge's minimum age,
// and fits the body's scroll area to the text once the layout has settled.
// Template fields: titleLabel, bodyLabel (Texts; bodyLabel's parent is the scroll
// content); handler closeDia.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class CorvaneSDK_ageAppropriate : public eng::Component {
 public:
  // The body is measured after the first delay and then the second.
  static constexpr float kFitDelay = 0.1f;
  static constexpr float kFitDelayAfter = 0.3f;

  eng::Ref<eng::Text> titleLabel;
  eng::Ref<eng::Text> bodyLabel;

  // Removes the notice.
  void closeDia();

 protected:
  void start() override;

 private:
  // The scroll content takes the body text's height.
  void fitBody();
};
