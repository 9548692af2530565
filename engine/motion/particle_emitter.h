// ParticleEmitter: emits sprites that fly from the node's pivot, fall with gravity, scale,
// spin and fade over their lifetime. Emission runs in cycles of `duration` seconds (once,
// or repeating with `loop`): a steady `rate` plus bursts at set times of each cycle.
// Random directions come from eng::random, so a seeded run repeats exactly.
//
// Drawing: it is a graphic the pointer passes through; each live particle, oldest first,
// is the sprite at its position in the node's local space, scaled, rotated and tinted.
//
// Template fields (all optional): sprite (picture path), color, lifetime, speed, angle,
// spread, gravity ([x, y]), startScale, endScale, fade, spin, rate,
// bursts ([[time, count], ...]), duration, loop, maxParticles, playOnEnable.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/motion/particle.h"
#include "engine/ui/graphic.h"

namespace eng {

class BindContext;

class ParticleEmitter : public Graphic {
 public:
  ParticleEmitter() { raycast_target = false; }

  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 0;
  };

  Sprite sprite;       // the colour of Graphic tints it
  float lifetime = 1;  // seconds
  float speed = 100;   // start speed, units per second
  float angle = 90;    // direction of emission, degrees counter-clockwise from +x
  float spread = 360;  // width of the cone of directions around it, degrees
  Vec2 gravity{0, 0};  // units per second squared, y up
  float start_scale = 1;
  float end_scale = 1;
  bool fade = true;  // alpha goes from the colour's down to 0 over the lifetime
  float spin = 0;    // degrees per second
  float rate = 10;   // particles per second while emitting
  std::vector<Burst> bursts;
  float duration = 1;          // seconds of one emission cycle (0: only bursts at 0, once)
  bool loop = false;           // cycles repeat until stop()
  int max_particles = 100;     // emission pauses while this many live
  bool play_on_enable = true;  // plays each time the component is enabled

  // Starts emitting from the start of a cycle; live particles go on.
  void play();
  // Stops emitting; live particles finish their lives.
  void stop();
  // Removes every live particle.
  void clear();
  // True while emitting or while particles live.
  bool is_playing() const { return emitting_ || !particles_.empty(); }
  // True while emitting.
  bool is_emitting() const { return emitting_; }
  // The live particles, oldest first.
  std::span<const Particle> particles() const { return particles_; }
  // Emits one quad per live particle in a single call to the renderer.
  void draw(Renderer& renderer, DrawBuffers& scratch, const Affine& m, float alpha) const override;

 protected:
  void on_enable() override;
  void on_disable() override;
  void update(float dt) override;

 private:
  // Ages, moves and fades the live particles, dropping those whose life is over.
  void simulate(float dt);
  // Emits what the cycles between now and dt later hold.
  void emit(float dt);
  // Emits the part of one cycle from `from` to `to` (from < 0: the cycle's start included).
  void emit_span(float from, float to);
  void spawn(int count);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float cycle_time_ = -1;  // below 0: the cycle has not begun
  float rate_carry_ = 0;   // part of a particle owed by the steady rate
};

// A burst of a template: [time, count].
bool bind_value(BindContext& ctx, const nlohmann::json& j, ParticleEmitter::Burst& out);

}  // namespace eng
