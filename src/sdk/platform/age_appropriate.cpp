/*
 * Fills the notice's texts at start, then sizes the scroll area to the body through two timers run
 * one after the other.
 */
#include "src/sdk/platform/age_appropriate.h"

#include "engine/core/node.h"
#include "src/sdk/platform/compliance.h"
#include "src/sdk/runtime/timer.h"

void CorvaneSDK_ageAppropriate::start() {
  auto [body, title] = CorvaneSDK_Compliance::GetAgeContent();
  if (bodyLabel) bodyLabel->text = body;
  // The template's own title is the Chinese one.
  if (titleLabel && !CorvaneSDK_Compliance::systemIsChinese()) titleLabel->text = title;
  eng::Ref<CorvaneSDK_ageAppropriate> self = this;
  // The fit happens about 0.1 + 0.3 = 0.4 s after start. Either callback may find the notice
  // already closed, hence the test of self in both.
  CorvaneSDKTimer::Once(
      kFitDelay,
      [self] {
        if (!self) return;
        CorvaneSDKTimer::Once(
            kFitDelayAfter,
            [self] {
              if (self) self->fitBody();
            },
            self->node());
      },
      node());
}

void CorvaneSDK_ageAppropriate::fitBody() {
  if (!bodyLabel) return;
  eng::Node* area = bodyLabel->node()->parent();
  if (!area) return;
  // Only the height follows the text: an area of 600 by 200 around a text 850 high becomes 600 by
  // 850.
  area->set_size({area->size().x, bodyLabel->preferred_size().y});
}

void CorvaneSDK_ageAppropriate::closeDia() { node()->destroy(); }
