/*
 * Waits for the delay set in the template, then fires the sound and the particle emitters once.
 */
#include "src/screens/celebration.h"

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/motion/particle_emitter.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/timer.h"

void Celebration::register_type() {
  eng::register_type<Celebration>("Celebration")
      .field("sound", &Celebration::sound)
      .field("delay", &Celebration::delay);
}

void Celebration::start() {
  eng::Ref<Celebration> self = this;
  // Tied to the node, so a page that closes early gets no late burst.
  CorvaneSDKTimer::Once(
      delay,
      [self] {
        if (self) self->burst();
      },
      node());
}

void Celebration::burst() {
  // An empty name means a silent burst; the particles still play.
  if (!sound.empty()) MO_Tool::playEffect(sound);
  for (eng::ParticleEmitter* emitter : node()->get_components_in_children<eng::ParticleEmitter>())
    emitter->play();
}
