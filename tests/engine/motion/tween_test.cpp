/*
 * Exercises single tweens: values over time, delays, loops, callbacks, killing, and what happens
 * when a target or a world goes away. A tween call returns a handle on which options are chained,
 * and the tween advances when the world is stepped. A paused tween stays active but is not
 * playing, while a finished or killed one is no longer active. Several tests end with
 * tween::active_count() to show that nothing lingers.
 */
#include "engine/motion/tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/ui/alpha_group.h"

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { world.make_current(); }

  // Runs frames of dt until the seconds have passed.
  void run(float seconds, float dt = 0.125f) {
    // The default step of 0.125 is exact in binary, so frame times add up without rounding and
    // values can be checked at round moments.
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.step(dt);
  }
  float x(Node* n) const { return n->local_position().x; }

  eng::Run run_;  // tweens belong to the run
  World world;
  Node* root = world.create_root("Canvas");
  Node* node = root->add_child("panel");
};

TEST_F(TweenTest, MovesOverTimeThenCompletesOnce) {
  int completed = 0, killed = 0;
  auto t = tween::move_local(node, {100, 40}, 1)
               .ease(Ease::Linear)
               .on_complete([&] { ++completed; })
               .on_kill([&] { ++killed; });
  run(0.25f);
  EXPECT_FLOAT_EQ(x(node), 25);
  EXPECT_FLOAT_EQ(node->local_position().y, 10);
  EXPECT_TRUE(t.is_playing());
  run(1);
  EXPECT_EQ(node->local_position(), (Vec2{100, 40}));
  EXPECT_FALSE(t.is_active());
  EXPECT_EQ(completed, 1);
  // on_kill also runs after a normal completion, not just after a kill.
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(tween::active_count(), 0);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  node->set_local_position({10, 0});
  // The delay ends at 0.5, after the node has been put at 20, so the move runs from 20 to 25 and
  // not from 10 to 15.
  tween::move_local_x(node, 5, 1).relative().delay(0.5f).ease(Ease::Linear);
  run(0.25f);
  EXPECT_FLOAT_EQ(x(node), 10);  // still waiting
  node->set_local_position({20, 0});
  run(0.5f);
  EXPECT_FLOAT_EQ(x(node), 21.25f);  // 20 + 5 * 0.25
  run(1);
  EXPECT_FLOAT_EQ(x(node), 25);
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly) {
  Node* doomed = root->add_child("tile");
  int updates = 0, callbacks = 0;
  auto alone = tween::scale(doomed, 2, 1)
                   .on_update([&] { ++updates; })
                   .on_complete([&] { ++callbacks; })
                   .on_kill([&] { ++callbacks; });
  // At 0.75 the sequence is in its second piece, which turns the doomed node. Losing that one
  // target ends the whole sequence, and neither on_complete nor on_kill is called.
  auto seq = tween::sequence();
  seq.append(tween::move_local(node, {50, 0}, 0.5f))
      .append(tween::rotate(doomed, 90, 1))
      .append_callback([&] { ++callbacks; })
      .on_complete([&] { ++callbacks; });
  run(0.75f);
  int updates_before = updates;
  doomed->destroy();  // gone at the end of this frame
  run(2);
  EXPECT_EQ(updates, updates_before + 1);  // the frame of the destroy call still ran
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(alone.is_active());
  EXPECT_FALSE(seq.is_active());
  EXPECT_EQ(tween::active_count(), 0);
}

TEST_F(TweenTest, KillByIdAndTargetLeavesOthersRunning) {
  Node* a = root->add_child("a");
  Node* b = root->add_child("b");
  Node* c = root->add_child("c");
  int a_done = 0, c_done = 0;
  auto ta = tween::move_local_x(a, 100, 1).ease(Ease::Linear).id("hitLinkAnima").on_complete([&] {
    ++a_done;
  });
  auto tb = tween::move_local_x(b, 100, 1).ease(Ease::Linear).id(b->instance_id());
  auto tc = tween::move_local_x(c, 100, 1).ease(Ease::Linear).on_complete([&] { ++c_done; });
  // target() ties the sequence to b for kill_target(). It does not set an id, so killing by b's
  // instance id below removes tb alone.
  auto sb = tween::sequence().append(tween::scale(b, 2, 1)).target(b);
  run(0.25f);

  EXPECT_EQ(tween::kill("hitLinkAnima"), 1);
  EXPECT_EQ(tween::kill("nothing"), 0);
  EXPECT_FALSE(ta.is_active());
  EXPECT_EQ(a_done, 0);
  EXPECT_EQ(tween::kill(b->instance_id()), 1);
  EXPECT_FALSE(tb.is_active());
  EXPECT_TRUE(sb.is_active());
  EXPECT_EQ(tween::kill_target(b), 1);  // the sequence tied to b
  EXPECT_FALSE(sb.is_active());
  // tc had no target() call: the node given to the tween call is already its target.
  EXPECT_EQ(tween::kill_target(c, true), 1);  // completing jumps to the end
  EXPECT_FLOAT_EQ(x(c), 100);
  EXPECT_EQ(c_done, 1);

  auto other = tween::move_local_x(a, 0, 1).ease(Ease::Linear);
  run(0.5f);
  EXPECT_FLOAT_EQ(x(a), 12.5f);  // 25 back towards 0, half-way
  EXPECT_FLOAT_EQ(x(b), 25);     // stopped where it was killed
  EXPECT_TRUE(other.is_playing());
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
  Node* a = root->add_child("a");
  Node* b = root->add_child("b");
  std::vector<std::string> events;
  Tween chained;
  auto first = tween::move_local_x(a, 10, 0.25f).on_complete([&] {
    events.push_back("first done");
    chained = tween::move_local_x(a, 0, 0.25f).ease(Ease::Linear).on_complete([&] {
      events.push_back("chained done");
    });
    tween::kill("b");
  });
  auto killed = tween::move_local_x(b, 10, 1).id("b").on_update([&] { events.push_back("b"); });
  // A plain kill() takes effect between callbacks of the same moment, so "after" is dropped
  // although all three are due at 0.
  auto self_killing = tween::sequence();
  self_killing.append_callback([&] { events.push_back("before"); })
      .append_callback([&] { self_killing.kill(); })
      .append_callback([&] { events.push_back("after"); });

  run(0.25f, 0.25f);  // first ends and kills b before b's turn in that frame
  EXPECT_FLOAT_EQ(x(a), 10);
  EXPECT_TRUE(chained.is_active());
  run(0.125f, 0.125f);
  EXPECT_FLOAT_EQ(x(a), 5);  // the chained tween started with the next frame
  run(0.25f, 0.125f);
  // There is no "b" entry because that tween was killed before its first update.
  EXPECT_EQ(events, (std::vector<std::string>{"first done", "before", "chained done"}));
  EXPECT_FALSE(killed.is_active());
}

TEST_F(TweenTest, LoopsRestartYoyoOrGoOn) {
  struct Case {
    LoopType type;
    float at_1_25;  // in the second loop, a quarter in
    float at_end;
  };
  // Incremental carries on from where the loop ended: 10 + 2.5 = 12.5 at 1.25, then 20. Yoyo ends
  // on 0 because its second and last loop runs backwards.
  const Case cases[] = {
      {LoopType::Restart, 2.5f, 10}, {LoopType::Yoyo, 7.5f, 0}, {LoopType::Incremental, 12.5f, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    node->set_local_position({0, 0});
    int loops_ended = 0;
    tween::move_local_x(node, 10, 1).ease(Ease::Linear).loops(2, c.type).on_loop([&] {
      ++loops_ended;
    });
    run(1.25f);
    EXPECT_FLOAT_EQ(x(node), c.at_1_25);
    run(1);
    EXPECT_FLOAT_EQ(x(node), c.at_end);
    // The end of the last loop is reported too.
    EXPECT_EQ(loops_ended, 2);
    EXPECT_EQ(tween::active_count(), 0);
  }
}

TEST_F(TweenTest, CountedNumberEndsExactlyOnItsValue) {
  std::vector<float> seen;
  auto t =
      tween::count(17.3f, 99.9f, 0.5f, [&](float v) { seen.push_back(v); }).ease(Ease::OutBack);
  // Half a second at 60 frames per second takes about 30 updates; the limit of 60 keeps a tween
  // that never ends from hanging the test.
  for (int frame = 0; frame < 60 && t.is_active(); ++frame) world.step(1.0f / 60);
  EXPECT_FALSE(t.is_active());
  ASSERT_GE(seen.size(), 30u);
  EXPECT_EQ(seen.back(), 99.9f);  // 17.3 + (99.9 - 17.3) is not 99.9 in float
  EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 99.9f);  // the back ease overshoots
}

TEST_F(TweenTest, PauseHoldsRestartRewinds) {
  auto t = tween::move_local_x(node, 100, 1).ease(Ease::Linear);
  run(0.25f);
  t.pause();
  run(0.5f);
  EXPECT_FLOAT_EQ(x(node), 25);
  EXPECT_TRUE(t.is_active());
  EXPECT_FALSE(t.is_playing());
  t.play();
  run(0.25f);
  EXPECT_FLOAT_EQ(x(node), 50);
  t.restart();
  // restart() writes the start value at once, before any frame, and the tween goes on playing.
  EXPECT_FLOAT_EQ(x(node), 0);
  run(0.125f);
  EXPECT_FLOAT_EQ(x(node), 12.5f);
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItsCurrentLoop) {
  int completed = 0;
  auto spin = tween::rotate(node, -360, 4).ease(Ease::Linear).relative().loops(-1).on_complete([&] {
    ++completed;
  });
  // 9 s is two turns of 4 s plus 1 s. Each loop starts again at 0, so the angle is -360 / 4 = -90
  // and not -810.
  run(9);  // third turn, a quarter in
  EXPECT_FLOAT_EQ(node->rotation(), -90);
  spin.kill(true);
  // An endless loop has no last value, so completing goes to the end of the present turn. The
  // angle stays -360 and is not wrapped to 0.
  EXPECT_FLOAT_EQ(node->rotation(), -360);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(spin.is_active());
}

TEST_F(TweenTest, ThrowingCallbackStopsOnlyItsTween) {
  std::vector<std::string> errors;
  log::set_sink([&](log::Level level, std::string_view line) {
    if (level == log::Level::Error) errors.emplace_back(line);
  });
  Node* other = root->add_child("other");
  auto bad = tween::move_local_x(node, 100, 1).on_update([] { throw std::runtime_error("boom"); });
  auto good = tween::move_local_x(other, 100, 1).ease(Ease::Linear);
  run(0.5f);
  // The sink holds a reference to errors, so it is taken out before a failed ASSERT can end the
  // test and destroy the vector.
  log::set_sink(nullptr);
  EXPECT_FALSE(bad.is_active());
  EXPECT_FLOAT_EQ(x(other), 50);
  // One error from four frames: the tween stopped at its first throw instead of throwing again in
  // each frame.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TweenTest, NullTargetIsReportedAndInactive) {
  std::vector<std::string> errors;
  log::set_sink([&](log::Level, std::string_view line) { errors.emplace_back(line); });
  // Chaining on the inactive handle has to work, since options are added before the caller can
  // test its state.
  auto t = tween::fade(static_cast<AlphaGroup*>(nullptr), 0, 1).on_complete([] {});
  log::set_sink(nullptr);
  EXPECT_FALSE(t.is_active());
  EXPECT_EQ(errors, (std::vector<std::string>{"tween::fade: the target is null"}));
}

TEST_F(TweenTest, WorldTeardownDropsTweensAndANewWorldRunsNewOnes) {
  {
    // Destroyed at the end of this block, with its tween only half done.
    World other;
    other.make_current();
    Node* n = other.create_root("n");
    tween::move_local_x(n, 100, 1).on_complete([] { FAIL() << "no callback at teardown"; });
    other.step(0.5f);
  }
  EXPECT_EQ(tween::active_count(), 0);
  // other had become the current world, so the fixture's world is made current again before the
  // new tween is created.
  world.make_current();
  tween::move_local_x(node, 100, 1).ease(Ease::Linear);
  run(0.5f);
  EXPECT_FLOAT_EQ(x(node), 50);
}

}  // namespace
}  // namespace eng
