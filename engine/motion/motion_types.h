// Template bindings of the motion components. register_motion_types() registers:
//
//   Animator         clips (see animation_clip.h), autoplay (a clip name)
//   ParticleEmitter  the fields listed in particle_emitter.h
#pragma once

namespace eng {

// Registers the motion component types for templates (call once at start-up).
void register_motion_types();

}  // namespace eng
