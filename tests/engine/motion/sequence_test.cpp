/*
 * Builds sequences of tweens and callbacks on one node and checks them at chosen moments. append()
 * places a piece at the current end, join() beside the last appended one, insert() at a given
 * time, and prepend() shifts what is already there. Stepping the world drives the sequence, and
 * the sequence drives its pieces, which can no longer be killed on their own. kill(true) completes
 * a sequence instead of just stopping it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"

namespace eng {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() { world.make_current(); }

  void run(float seconds, float dt = 0.25f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.step(dt);
  }

  // Members are built in this order and destroyed in reverse: root and node need the world to
  // exist, and the world goes before the run does.
  eng::Run run_;  // tweens belong to the run
  World world;
  Node* root = world.create_root("Canvas");
  Node* node = root->add_child("tile");
};

TEST_F(SequenceTest, PiecesRunAtTheirTimes) {
  int half = 0, after_pause = 0, done = 0;
  auto seq = tween::sequence();
  // The joined scale and the inserted callback fall inside the first second, so they leave the end
  // at 1 and the pause starts there.
  seq.append(tween::move_local_x(node, 100, 1).ease(Ease::Linear))  // 0 .. 1
      .join(tween::scale(node, 3, 0.5f).ease(Ease::Linear))         // 0 .. 0.5
      .insert_callback(0.25f, [&] { ++half; })
      .append_interval(0.5f)                                  // 1 .. 1.5
      .append_callback([&] { ++after_pause; })                // 1.5
      .append(tween::rotate(node, 90, 1).ease(Ease::Linear))  // 1.5 .. 2.5
      .on_complete([&] { ++done; });

  struct Row {
    float time, x, scale, rotation;
    int half, after_pause, done;
  };
  // A time that has just been reached counts: after_pause is 1 at 1.5 and done is 1 at 2.5. At
  // 1.75 the turn is a quarter through, 90 * 0.25 = 22.5.
  const Row rows[] = {
      {0.25f, 25, 2, 0, 1, 0, 0},      {0.5f, 50, 3, 0, 1, 0, 0},   {1.0f, 100, 3, 0, 1, 0, 0},
      {1.25f, 100, 3, 0, 1, 0, 0},     {1.5f, 100, 3, 0, 1, 1, 0},  {1.75f, 100, 3, 22.5f, 1, 1, 0},
      {2.25f, 100, 3, 67.5f, 1, 1, 0}, {2.5f, 100, 3, 90, 1, 1, 1}, {3.0f, 100, 3, 90, 1, 1, 1},
  };
  float now = 0;
  for (const auto& r : rows) {
    run(r.time - now);
    now = r.time;
    SCOPED_TRACE(r.time);
    EXPECT_FLOAT_EQ(node->local_position().x, r.x);
    EXPECT_FLOAT_EQ(node->local_scale().x, r.scale);
    EXPECT_FLOAT_EQ(node->rotation(), r.rotation);
    EXPECT_EQ(half, r.half);
    EXPECT_EQ(after_pause, r.after_pause);
    EXPECT_EQ(done, r.done);
  }
  EXPECT_FALSE(seq.is_active());
}

TEST_F(SequenceTest, CompletingRunsEachRemainingCallbackOnceInTimeOrder) {
  std::vector<std::string> calls;
  // The text is captured by copy because the returned callback outlives the parameter; calls is
  // shared by reference.
  auto note = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  auto inner = tween::sequence();
  inner.append_interval(0.2f).append_callback(note("inner"));
  auto seq = tween::sequence();
  seq.append_callback(note("start"))
      .append(tween::move_local_x(node, 100, 1).on_complete(note("move done")))
      .append_callback(note("end"))
      .insert_callback(0.5f, note("half"))
      .insert(0.4f, inner)
      .on_complete(note("sequence done"));
  run(0.25f);
  // At 0.25 only "start" has run. The rest follow by time, not by the order they were added:
  // "half" at 0.5, "inner" at 0.4 + 0.2 = 0.6, then the move's end and "end" at 1.
  seq.kill(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "half", "inner", "move done", "end",
                                             "sequence done"}));
  EXPECT_FLOAT_EQ(node->local_position().x, 100);
  EXPECT_FALSE(inner.is_active());
}

TEST_F(SequenceTest, CompletingItselfFromACallbackRunsTheRestOnce) {
  std::vector<std::string> calls;
  auto seq = tween::sequence();
  seq.append_callback([&] {
       calls.push_back("first");
       seq.kill(true);  // waits until this move is over, then completes
     })
      .append(tween::move_local_x(node, 100, 1))
      .insert_callback(0.1f, [&] { calls.push_back("same frame"); })
      .append_callback([&] { calls.push_back("last"); })
      .on_complete([&] { calls.push_back("done"); });
  // One frame of 0.25 passes the callback at 0.1 before the deferred kill takes effect, so "same
  // frame" comes before the completion and is not run again by it.
  run(0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "same frame", "last", "done"}));
  EXPECT_FLOAT_EQ(node->local_position().x, 100);
  EXPECT_FALSE(seq.is_active());
}

TEST_F(SequenceTest, PrependShiftsAndTheSequenceCurveShapesItsTime) {
  auto seq = tween::sequence();
  seq.append(tween::move_local_x(node, 100, 1).ease(Ease::Linear))
      .prepend(tween::scale(node, 2, 0.5f).ease(Ease::Linear))  // 0 .. 0.5, the move after it
      .prepend_interval(0.5f)                                   // everything 0.5 later
      .ease(Ease::InQuad);
  // The final layout is pause 0 .. 0.5, scale 0.5 .. 1, move 1 .. 2.
  EXPECT_FLOAT_EQ(seq.duration(), 2);
  run(1);  // curved time: 2 * InQuad(0.5) = 0.5, the end of the pause
  EXPECT_FLOAT_EQ(node->local_scale().x, 1);
  EXPECT_FLOAT_EQ(node->local_position().x, 0);
  run(0.5f);  // curved time: 2 * InQuad(0.75) = 1.125
  EXPECT_FLOAT_EQ(node->local_scale().x, 2);
  EXPECT_FLOAT_EQ(node->local_position().x, 12.5f);
  run(0.5f);
  EXPECT_FLOAT_EQ(node->local_position().x, 100);
}

TEST_F(SequenceTest, LoopsRewindOrPlayBack) {
  struct Case {
    LoopType type;
    float x_at_1_25;
    int starts;  // the callback at time 0 runs going forward only
  };
  // At 1.25 the second loop is a quarter in: 2.5 going up again, or 7.5 coming back from 10. Three
  // Yoyo loops go forward, back, forward, so they also end on 10 but start forward only twice.
  const Case cases[] = {{LoopType::Restart, 2.5f, 3}, {LoopType::Yoyo, 7.5f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    node->set_local_position({0, 0});
    int starts = 0;
    auto seq = tween::sequence();
    seq.append_callback([&] { ++starts; })
        .append(tween::move_local_x(node, 10, 1).ease(Ease::Linear))
        .loops(3, c.type);
    run(1.25f);
    EXPECT_FLOAT_EQ(node->local_position().x, c.x_at_1_25);
    run(2);
    EXPECT_FLOAT_EQ(node->local_position().x, 10);
    EXPECT_EQ(starts, c.starts);
    EXPECT_FALSE(seq.is_active());
  }
}

TEST_F(SequenceTest, RelativeStepsStartWhereThePreviousOneEnded) {
  // A dialog panel: jump up 100 at once, slide back down while fading in.
  auto* group = node->add_component<AlphaGroup>();
  group->alpha = 0.01f;
  auto seq = tween::sequence();
  // Each relative step reads its start value when its turn comes, so the slide goes from 100 to 0.
  // Read while the sequence is being built, the start would be 0 and the panel would end at -100.
  seq.append(tween::move_local_y(node, 100, 0).relative())
      .append(tween::move_local_y(node, -100, 0.5f).relative())
      .join(tween::fade(group, 1, 0.5f));
  run(0.25f);
  EXPECT_FLOAT_EQ(node->local_position().y, 25);  // 100 - 100 * OutQuad(0.5)
  EXPECT_FLOAT_EQ(group->alpha, 0.01f + 0.99f * 0.75f);
  run(0.25f);
  EXPECT_FLOAT_EQ(node->local_position().y, 0);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(SequenceTest, StartedOrNestedTweensCannotJoin) {
  auto running = tween::scale(node, 2, 1);
  run(0.25f);
  auto seq = tween::sequence();
  seq.append(running).append(tween::rotate(node, 90, 1));
  EXPECT_FLOAT_EQ(seq.duration(), 1);  // only the fresh tween joined
  auto nested = tween::move_local_x(node, 5, 1);
  seq.append(nested);
  auto other = tween::sequence();
  other.append(nested);
  EXPECT_FLOAT_EQ(other.duration(), 0);
  nested.kill();  // refused: its sequence controls it
  EXPECT_TRUE(nested.is_active());
  // Being refused by the sequence left the started tween running on its own.
  EXPECT_TRUE(running.is_active());
}

}  // namespace
}  // namespace eng
