/*
 * Connects the names used in templates to the members of the motion components, so that both can
 * be set up from data.
 */
#include "engine/motion/motion_types.h"

#include "engine/core/registry.h"
#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/ui/ui_types.h"

namespace eng {

// The strings are what templates spell, and may differ from the member, as startScale does from
// start_scale. Callbacks such as on_loop are not listed, so code has to set them.
void register_motion_types() {
  register_type<Animator>("Animator")
      .field("clips", &Animator::clips)
      .field("autoplay", &Animator::autoplay);
  register_type<ParticleEmitter>("ParticleEmitter")
      .field("sprite", &ParticleEmitter::sprite)
      .field("color", &ParticleEmitter::color)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("angle", &ParticleEmitter::angle)
      .field("spread", &ParticleEmitter::spread)
      .field("gravity", &ParticleEmitter::gravity)
      .field("startScale", &ParticleEmitter::start_scale)
      .field("endScale", &ParticleEmitter::end_scale)
      .field("fade", &ParticleEmitter::fade)
      .field("spin", &ParticleEmitter::spin)
      .field("rate", &ParticleEmitter::rate)
      .field("bursts", &ParticleEmitter::bursts)
      .field("duration", &ParticleEmitter::duration)
      .field("loop", &ParticleEmitter::loop)
      .field("maxParticles", &ParticleEmitter::max_particles)
      .field("playOnEnable", &ParticleEmitter::play_on_enable);
}

}  // namespace eng
