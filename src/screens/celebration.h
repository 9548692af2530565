// Celebration: a burst of joy over a page, on a node of the page's template. kDelay after the
// node starts (the page has slid in), it plays its sound and every particle emitter under
// it once. It takes no taps and changes nothing of the page, so the page's flow and
// timing stay its own.
//
// Template fields: sound (a clip of the audio table), delay (seconds). Main thread only.
#pragma once

#include <string>

#include "engine/core/component.h"

class Celebration : public eng::Component {
 public:
  static constexpr float kDelay = 0.3f;

  // Binds sound and delay for templates.
  static void register_type();

  std::string sound;
  float delay = kDelay;

  // The sound and the particles, now.
  void burst();

 protected:
  void start() override;
};
