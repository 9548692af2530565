// Particle: one live particle of a ParticleEmitter, in the emitter node's local space.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct Particle {
  Vec2 position;       // centre, emitter-local units
  Vec2 velocity;       // units per second
  float rotation = 0;  // degrees, counter-clockwise
  float scale = 1;     // times the sprite's natural size
  Color color;         // tint; its alpha already includes the fade
  float age = 0;       // seconds lived
  float lifetime = 1;  // seconds it lives
};

}  // namespace eng
