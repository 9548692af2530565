/*
 * Steps a world by fixed amounts of time and counts the particles an emitter holds, then checks
 * their motion, their end and their drawing. Each emitter starts silent, with no rate and no play
 * on enable, so a test sets its bursts or rate first and then calls play(). Particles appear and
 * age only in World::step, which makes the expected counts simple sums over the frames.
 */
#include "engine/motion/particle_emitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/null/null_renderer.h"
#include "engine/core/random.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/ui/mesh.h"

namespace eng {
namespace {

class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() { world.make_current(); }

  // An emitter that waits for play().
  ParticleEmitter* make_emitter() {
    Node* n = world.create_root("sparks");
    auto* e = n->add_component<ParticleEmitter>();
    e->play_on_enable = false;
    e->rate = 0;
    return e;
  }
  // The small slack keeps rounding in the sum of dt from adding a frame: 1.75 s at 0.25 s is
  // exactly seven steps.
  void run(float seconds, float dt = 0.25f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.step(dt);
  }

  // Members are built in order and destroyed in reverse, so the run must stand before the world
  // for it to outlive the world.
  eng::Run run_;  // the world belongs to the run
  World world;
};

TEST_F(ParticleTest, BurstsFireAtTheirTimesUpToTheCap) {
  ParticleEmitter* e = make_emitter();
  // Each burst is a time and a count. The totals go 5, then 5 + 3 = 8, and the last burst of 10
  // gets only the 4 places left under the cap of 12.
  e->bursts = {{0, 5}, {0.5f, 3}, {0.75f, 10}};
  e->max_particles = 12;
  e->lifetime = 10;
  e->play();
  run(0.25f);
  EXPECT_EQ(e->particles().size(), 5u);
  run(0.25f);
  EXPECT_EQ(e->particles().size(), 8u);
  run(1);
  EXPECT_EQ(e->particles().size(), 12u);  // the last burst is capped
  // Emitting and playing are separate: the emission is over, but particles that live 10 s keep the
  // emitter playing.
  EXPECT_FALSE(e->is_emitting());
  EXPECT_TRUE(e->is_playing());
}

TEST_F(ParticleTest, LoopingCyclesRepeatBurstsAndKeepTheRate) {
  ParticleEmitter* e = make_emitter();
  e->bursts = {{0, 2}};
  e->rate = 4;
  e->loop = true;
  e->lifetime = 10;
  e->play();
  run(1.75f);
  EXPECT_EQ(e->particles().size(), 2u + 2u + 7u);  // bursts at 0 and 1, 4 per second for 1.75 s
}

TEST_F(ParticleTest, ParticlesMoveFadeAndExpire) {
  ParticleEmitter* e = make_emitter();
  e->bursts = {{0, 1}};
  e->spread = 0;  // straight up
  e->speed = 100;
  e->gravity = {0, -100};
  e->start_scale = 1;
  e->end_scale = 3;
  e->lifetime = 1;
  e->play();
  run(0.25f);  // born at the end of this frame
  run(0.5f);
  ASSERT_EQ(e->particles().size(), 1u);
  const Particle& p = e->particles()[0];
  EXPECT_NEAR(p.position.x, 0, 1e-4f);
  EXPECT_FLOAT_EQ(p.position.y, 75 * 0.25f + 50 * 0.25f);  // speed after each frame's gravity
  // At age 0.5 of a lifetime of 1 the scale is halfway from 1 to 3, and the alpha has faded to
  // half.
  EXPECT_FLOAT_EQ(p.scale, 2);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  run(0.5f);
  EXPECT_TRUE(e->particles().empty());
  EXPECT_FALSE(e->is_playing());
}

TEST_F(ParticleTest, StopEndsEmissionWhileParticlesFinish) {
  ParticleEmitter* e = make_emitter();
  e->rate = 8;
  e->loop = true;
  e->lifetime = 1;
  e->play();
  run(0.5f);
  size_t alive = e->particles().size();
  EXPECT_EQ(alive, 4u);
  e->stop();
  run(0.5f);
  EXPECT_LE(e->particles().size(), alive);
  EXPECT_FALSE(e->is_emitting());
  EXPECT_TRUE(e->is_playing());
  // The youngest particle was born by 0.5 s and lives for 1 s, so a full second after the stop
  // none is left.
  run(0.5f);
  EXPECT_FALSE(e->is_playing());

  e->play();
  run(0.5f);
  e->node()->set_active(false);  // a disabled emitter stops and clears what it had
  EXPECT_TRUE(e->particles().empty());
  EXPECT_FALSE(e->is_playing());
}

TEST_F(ParticleTest, SameSeedSameParticles) {
  auto positions = [&](std::uint64_t seed) {
    // The seed has to be set before the emitter steps, since the burst draws its random numbers
    // then.
    random::seed(seed);
    ParticleEmitter* e = make_emitter();
    e->bursts = {{0, 20}};
    e->play();
    run(0.5f);
    std::vector<float> out;
    // Folds both coordinates into one number, so a single vector comparison covers x and y.
    for (const Particle& p : e->particles()) out.push_back(p.position.x + 1000 * p.position.y);
    e->node()->destroy();
    return out;
  };
  auto first = positions(42);
  EXPECT_EQ(first.size(), 20u);
  EXPECT_EQ(positions(42), first);
  EXPECT_NE(positions(7), first);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(ParticleDrawing, EachLiveParticleIsOneQuadOfItsSpriteAndThePointerPassesThrough) {
  auto texture = std::make_shared<Texture>(Texture{7, "spark", "", 20, 10});
  eng::Run run;
  World world;
  world.make_current();
  auto* e = world.create_root("sparks")->add_component<ParticleEmitter>();
  e->sprite = Sprite{texture, {0, 0, 20, 10}, {}};
  e->play_on_enable = false;
  e->rate = 0;
  // Without speed the particles stay on the emitter, so the corners of their quads can be worked
  // out.
  e->speed = 0;
  e->bursts = {{0, 3}};
  e->play();
  world.step(0.1f);
  ASSERT_EQ(e->particles().size(), 3u);
  EXPECT_FALSE(e->raycast_target);

  NullRenderer renderer;
  DrawBuffers buffers;
  renderer.begin_frame({720, 1280});
  e->draw(renderer, buffers, Affine::trs({100, 200}, 0, {1, 1}), 0.5f);
  renderer.end_frame();
  // Three quads make 6 triangles and 12 vertices, four to a quad, and all of them arrive in the
  // first entry of the renderer's list.
  EXPECT_EQ(renderer.triangle_count("spark"), 6);
  const auto& v = renderer.triangles().at(0).vertices;
  ASSERT_EQ(v.size(), 12u);
  // Around (100, 200) a sprite of 20 x 10 reaches left to 100 - 10 = 90 and, on y, up to 200 + 5 =
  // 205.
  EXPECT_NEAR(v[0].pos.x, 90, 1e-3);  // centred on the emitter at natural size
  EXPECT_NEAR(v[2].pos.y, 205, 1e-3);
  EXPECT_NEAR(v[0].color.a, e->particles()[0].color.a * 0.5f, 1e-5);
}

}  // namespace
}  // namespace eng
