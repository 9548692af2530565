// The motions templates give their pieces, and the tablet scaler.
#include <gtest/gtest.h>

#include "engine/motion/tweens.h"
#include "src/state/global.h"
#include "src/ui/ipad_scaler.h"
#include "src/ui/tween_action.h"
#include "tests/support/game_test.h"

namespace {

using Type = G1_Tavoro_ActionType;

// Gives each test a way to build one animated node on a canvas of its own, so that the harness h
// can drive it frame by frame or by seconds.
class MotionTest : public tavoro_test::GameTest {
 protected:
  eng::Node* piece(Type type, float scale = 1) {
    eng::Node* n = addCanvas()->add_child("piece");
    n->set_local_scale(scale);
    // The type is set after the component is attached, so the component can only read it later
    // than its creation.
    n->add_component<G1_Tavoro_TweenAction>()->actionType = type;
    return n;
  }
};

TEST_F(MotionTest, TurnBtnTurnsClockwiseOnceEveryFourSeconds) {
  eng::Node* n = piece(Type::turnBtn);
  h.step(0);
  h.run_for(1);
  // A full turn in 4 s is 90 degrees a second, negative being clockwise; after 5 s the angle is
  // -90 again, not -450.
  EXPECT_NEAR(n->rotation(), -90, 1);
  h.run_for(4);
  EXPECT_NEAR(n->rotation(), -90, 1) << "the turn starts again from the same angle";
}

TEST_F(MotionTest, LightRotateTurnsAFixedStepEveryFrame) {
  eng::Node* n = piece(Type::lightRotate);
  h.step_frames(10);
  // Ten frames give 3 degrees, so each frame adds 0.3 whatever its length.
  EXPECT_NEAR(n->rotation(), 3, 1e-3f);
}

TEST_F(MotionTest, ScaleAnimaPulsesFromTheScaleItHasAfterTheDelay) {
  eng::Node* n = piece(Type::scaleAnima, 2);
  h.run_for(0.25f);
  EXPECT_FLOAT_EQ(n->local_scale().x, 2) << "still waiting";
  // 0.25 + 0.05 completes the 0.3 s delay, then 0.8 s brings the scale up by a twentieth, from 2
  // to 2.1.
  h.run_for(0.05f + 0.8f);
  EXPECT_NEAR(n->local_scale().x, 2.1f, 0.01f);
  h.run_for(0.8f);
  EXPECT_NEAR(n->local_scale().x, 2, 0.01f);
  h.run_for(0.8f);
  EXPECT_NEAR(n->local_scale().x, 2.1f, 0.01f) << "and again";
}

TEST_F(MotionTest, HomeBtnPulsesTwiceAfterAPauseAndRepeats) {
  eng::Node* n = piece(Type::homeBtn, 0.8f);
  h.run_for(0.3f + 1);
  EXPECT_NEAR(n->local_scale().x, 0.8f, 0.01f);
  // The peaks come 0.6 s, 1.8 s, then (repeating) 3.0 s and 4.2 s after the pause.
  for (float peak : {0.6f, 1.2f, 1.2f, 1.2f}) {
    // Each entry is the wait since the previous peak, not a time from the start; 0.84 is 0.8
    // enlarged by a twentieth.
    h.run_for(peak);
    EXPECT_NEAR(n->local_scale().x, 0.84f, 0.01f);
  }
  EXPECT_EQ(eng::tween::kill(n->instance_id()), 1) << "tagged with the object's instance";
}

TEST_F(MotionTest, NoneAndDestroyedPiecesDoNothing) {
  eng::Node* still = piece(Type::none, 1.5f);
  h.run_for(2);
  EXPECT_FLOAT_EQ(still->local_scale().x, 1.5f);
  EXPECT_FLOAT_EQ(still->rotation(), 0);
  eng::Node* turning = piece(Type::turnBtn);
  // The turn has to be running before its node is destroyed, or the count of zero below would
  // prove nothing.
  h.step();
  turning->destroy();
  h.run_for(1);  // the endless turn stops with its piece
  EXPECT_EQ(eng::tween::active_count(), 0);
}

TEST_F(MotionTest, IpadScalerShrinksWideScreensToThreeQuartersAtMost) {
  struct Case {
    float w, h, scale;
  };
  // The expected scale is 9/16 divided by w/h, held between 0.75 and 1: 2 x 3 gives 0.5625 /
  // 0.6667 = 0.84375, 4 x 5 gives 0.703 and is raised to 0.75, 9 x 19.5 gives 1.22 and is lowered
  // to 1.
  for (Case c : {Case{3, 4, 0.75f}, Case{9, 16, 1}, Case{9, 19.5f, 1}, Case{4, 5, 0.75f},
                 Case{2, 3, 0.84375f}}) {
    G1_Tavoro_Global::screenRect = {0, 0, c.w, c.h};
    eng::Node* n = addCanvas()->add_child("tablet");
    n->add_component<G1_Tavoro_IpadScaler>();
    h.step();
    EXPECT_FLOAT_EQ(n->local_scale().x, c.scale) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(n->local_scale().y, c.scale);
    // The parent is the canvas made for this case, so the next case starts without it.
    n->parent()->destroy();
    h.step();
  }
}

}  // namespace
