/*
 * Simulates and draws short-lived sprites. Each update first ages the live particles and then
 * emits new ones, so a newborn is not moved in the frame it appears. Emission cuts the time step
 * into spans of single cycles, and each span releases its bursts and its share of the steady rate
 * through spawn, which enforces the particle limit.
 */
#include "engine/motion/particle_emitter.h"

#include "engine/ui/mesh.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/json_number.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace eng {

void ParticleEmitter::play() {
  emitting_ = true;
  // A negative time makes the first span include bursts set at time 0.
  cycle_time_ = -1;
  rate_carry_ = 0;
  // A negative limit is raised to 0, as the cast would turn it into a huge size.
  particles_.reserve(static_cast<size_t>(std::max(max_particles, 0)));
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::on_enable() {
  if (play_on_enable) play();
}

void ParticleEmitter::on_disable() {
  stop();
  clear();
}

void ParticleEmitter::update(float dt) {
  simulate(dt);
  if (emitting_) emit(dt);
}

void ParticleEmitter::simulate(float dt) {
  // Expired particles go before the division by lifetime below, which keeps life under 1.
  std::erase_if(particles_, [dt](const Particle& p) { return p.age + dt >= p.lifetime; });
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += spin * dt;
    float life = p.age / p.lifetime;
    p.scale = lerp(start_scale, end_scale, life);
    p.color.a = color.a * (fade ? 1 - life : 1);
  }
}

void ParticleEmitter::emit(float dt) {
  if (duration <= 0) {
    emit_span(-1, 0);
    emitting_ = false;
    return;
  }
  float from = cycle_time_;
  float to = std::max(cycle_time_, 0.0f) + dt;
  // With a duration of 1, going from 0.9 by 0.3 emits (0.9, 1.0], then the next cycle from its
  // start to 0.2.
  while (to >= duration) {
    emit_span(from, duration);
    if (!loop) {
      emitting_ = false;
      return;
    }
    to -= duration;
    from = -1;
  }
  emit_span(from, to);
  cycle_time_ = to;
}

void ParticleEmitter::emit_span(float from, float to) {
  for (const Burst& b : bursts) {
    // Leaving out from and including to makes a burst on the border of two spans fire once.
    bool reached = from < 0 ? b.time <= to : b.time > from && b.time <= to;
    if (reached) spawn(b.count);
  }
  // At a rate of 10 and steps of 0.016 each span adds 0.16, so the seventh releases one particle
  // and carries 0.12 on.
  rate_carry_ += rate * (to - std::max(from, 0.0f));
  int steady = static_cast<int>(rate_carry_);
  rate_carry_ -= static_cast<float>(steady);
  spawn(steady);
}

void ParticleEmitter::spawn(int count) {
  constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
    float degrees = angle + random::range(-spread / 2, spread / 2);
    Vec2 direction{std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
    Particle p;
    p.velocity = direction * speed;
    p.scale = start_scale;
    p.color = color;
    p.lifetime = lifetime;
    particles_.push_back(p);
  }
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, ParticleEmitter::Burst& out) {
  ParticleEmitter::Burst burst;
  if (!j.is_array() || j.size() != 2 || !json_number::finite(j[0], burst.time) ||
      !j[1].is_number_integer() || !json_number::whole(j[1], burst.count) || burst.count < 0) {
    ctx.error("a burst is [time, count]");
    return false;
  }
  // Written only after all checks, so a faulty burst leaves out unchanged.
  out = burst;
  return true;
}

void ParticleEmitter::draw(Renderer& renderer, DrawBuffers& scratch, const Affine& m,
                           float alpha) const {
  if (particles_.empty() || !sprite) return;
  const Texture& tex = *sprite.texture;
  const Rect& r = sprite.region;
  // uv: v runs down from the top of the picture, the region's y up from its bottom.
  float u0 = r.x / tex.width, u1 = (r.x + r.w) / tex.width;
  // A region 32 high at the bottom of a texture 128 high gives v0 = 0.75 and v1 = 1.
  float v0 = 1 - (r.y + r.h) / tex.height, v1 = 1 - r.y / tex.height;
  Mesh& mesh = scratch.mesh;
  mesh.clear();
  Vec2 half = sprite.size() * 0.5f;
  for (const Particle& p : particles_) {
    Color c = p.color;
    c.a *= alpha;
    if (c.a <= 0) continue;
    Affine quad = m * Affine::trs(p.position, p.rotation, {p.scale, p.scale});
    int a = mesh.add_vertex(quad.apply({-half.x, -half.y}), {u0, v1}, c);
    int b = mesh.add_vertex(quad.apply({half.x, -half.y}), {u1, v1}, c);
    int d = mesh.add_vertex(quad.apply({half.x, half.y}), {u1, v0}, c);
    int e = mesh.add_vertex(quad.apply({-half.x, half.y}), {u0, v0}, c);
    mesh.add_quad(a, b, d, e);
  }
  // The mesh is empty when every particle was skipped as fully transparent.
  if (!mesh.indices.empty()) renderer.draw_triangles(&tex, mesh.vertices, mesh.indices);
}

}  // namespace eng
