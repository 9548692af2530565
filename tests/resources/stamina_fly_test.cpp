// The heart's flight from the counter to the start button, and the starts that skip it.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/motion/particle_emitter.h"
#include "src/resources/stamina_fly.h"
#include "tests/resources/stamina_fixture.h"

namespace {

using stamina_test::StaminaTest;

// Flies the heart between two plain canvas nodes that the constructor wires to the prefab's
// component before its first step. A test stores a record, reads it with GetData so that the
// static stamina state follows it, calls fly with a callback that counts in started, then advances
// the harness time and checks what has happened by then.
class StaminaFlyTest : public StaminaTest {
 protected:
  StaminaFlyTest() {
    eng::Node* from = canvas->add_child("counter");
    from->rect().anchored_position = {-250, 560};
    eng::Node* to = canvas->add_child("start");
    to->rect().anchored_position = {0, -400};
    eng::Node* node = h.instantiate("G1_Tavoro/prefab/staminaFly", "Canvas");
    fly = node->get_component<G1_Tavoro_StaminaFly>();
    fly->formNd = from;
    fly->toNd = to;
    h.step();
  }
  eng::Vec2 heart_at() const { return fly->flyItem->world_position(); }
  bool bursting() const {
    // One emitter that is not playing gives false; with no emitter under partic the answer is
    // true.
    for (auto* emitter : fly->partic->get_components_in_children<eng::ParticleEmitter>(true))
      if (!emitter->is_playing()) return false;
    return true;
  }

  G1_Tavoro_StaminaFly* fly = nullptr;
  int started = 0;
};

TEST_F(StaminaFlyTest, HeartFliesToTheButtonBurstsThereAndTheStartWaitsForTheLanding) {
  store_record(4, 0);
  G1_Tavoro_Stamina::GetData();
  fly->fly([this] { ++started; });
  h.step();
  EXPECT_TRUE(fly->flyItem->active_self());
  eng::Vec2 from = fly->formNd->world_position();
  EXPECT_NEAR(heart_at().x, from.x, 30);
  EXPECT_NEAR(heart_at().y, from.y, 30);
  EXPECT_EQ(fly->partic->world_position(), fly->toNd->world_position());

  h.run_for(0.4f);
  EXPECT_FALSE(fly->flyItem->active_self());
  EXPECT_EQ(heart_at(), fly->toNd->world_position());
  EXPECT_EQ(played("flyheart"), 1);
  EXPECT_TRUE(bursting());
  EXPECT_EQ(started, 0);

  // At 0.4 + 0.5 = 0.9 seconds after the first step the callback is still held back; by 1.2 it has
  // run once.
  h.run_for(0.5f);
  EXPECT_EQ(started, 0);
  h.run_for(0.3f);
  EXPECT_EQ(started, 1);
}

TEST_F(StaminaFlyTest, UnlimitedOrSwitchedOffStartsAtOnceWithoutAFlight) {
  // No units are left, so only the 600 unlimited seconds let the first start through.
  store_record(0, 0, now + 600);
  G1_Tavoro_Stamina::GetData();
  fly->fly([this] { ++started; });
  G1_Tavoro_Global::module_lifes = false;
  // Clears the unlimited state read above, so that the second start rests on the switch alone.
  eng::RunFields<G1_Tavoro_Stamina::Fields>::restart();
  fly->fly([this] { ++started; });
  EXPECT_EQ(started, 2);
  h.run_for(0.5f);
  EXPECT_FALSE(fly->flyItem->active_self());
  EXPECT_EQ(played("flyheart"), 0);
}

}  // namespace
