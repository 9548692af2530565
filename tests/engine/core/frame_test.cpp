/*
 * Steps a world by hand and records what runs in each frame: the phases in their order, listeners
 * that change the list they are called from, and routines that wait for time or for a frame. Time
 * passes only through step, so each result follows from the sums of the steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

TEST(Frame, PhasesRunInOrderAndFixedStepsFollowTime) {
  eng::World world;
  std::vector<std::string> order;
  // Registered in reverse, so the expected order can only come from the phases.
  world.listen(eng::FramePhase::EndOfFrame, [&](float) { order.push_back("end"); });
  world.listen(eng::FramePhase::LateUpdate, [&](float) { order.push_back("late"); });
  world.listen(eng::FramePhase::Update, [&](float) { order.push_back("update"); });
  world.listen(eng::FramePhase::FixedUpdate, [&](float) { order.push_back("fixed"); });
  world.listen(eng::FramePhase::EarlyUpdate, [&](float) { order.push_back("early"); });

  world.step(0.05f);  // two fixed steps of 0.02, 0.01 carried
  EXPECT_EQ(order, (std::vector<std::string>{"early", "fixed", "fixed", "update", "late", "end"}));
  order.clear();
  world.step(0.01f);  // the carried 0.01 completes one step
  EXPECT_EQ(order, (std::vector<std::string>{"early", "fixed", "update", "late", "end"}));
}

TEST(Frame, ListenerMayRemoveItselfAndAddOthers) {
  eng::World world;
  int self_runs = 0, added_runs = 0;
  eng::ListenerId self = 0;
  // Captures self by reference because the id is known only after listen returns; the listener
  // first runs in a later step. It goes on using its captures after removing itself, so the world
  // must keep it alive until it returns.
  self = world.listen(eng::FramePhase::Update, [&](float) {
    ++self_runs;
    world.unlisten(self);
    world.listen(eng::FramePhase::Update, [&](float) { ++added_runs; });
  });
  world.step(0.016f);
  world.step(0.016f);
  EXPECT_EQ(self_runs, 1);
  EXPECT_EQ(added_runs, 1) << "a listener added during a frame starts on the next one";
}

class Waiter : public eng::Component {
 public:
  std::vector<std::string> log;
  eng::Routine run() {
    log.push_back("begin");
    co_await eng::wait_seconds(0.09f);
    log.push_back("after 0.09 s");
    co_await eng::next_frame();
    log.push_back("next frame");
  }
};

TEST(Frame, RoutinesWaitAndDieWithTheirHost) {
  eng::World world;
  auto* w = world.create_root("w")->add_component<Waiter>();
  w->start_routine(w->run());
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  for (int i = 0; i < 4; ++i) world.step(0.02f);  // 0.08 s summed: still waiting
  EXPECT_EQ(w->log.size(), 1u);
  // The fifth step brings the sum to 0.10, past the 0.09 waited for.
  world.step(0.02f);
  EXPECT_EQ(w->log.size(), 2u);
  world.step(0.02f);
  EXPECT_EQ(w->log.back(), "next frame");

  auto* v = world.create_root("v")->add_component<Waiter>();
  v->start_routine(v->run());
  v->node()->set_active(false);
  // Long enough for the wait to have ended twice over. Activating the node again must not bring
  // the routine back either.
  for (int i = 0; i < 10; ++i) world.step(0.02f);
  v->node()->set_active(true);
  world.step(0.02f);
  EXPECT_EQ(v->log, (std::vector<std::string>{"begin"})) << "deactivation stops routines";

  auto* d = world.create_root("d")->add_component<Waiter>();
  d->start_routine(d->run());
  d->node()->destroy();
  // The node is freed at the end of the first of these steps, with its routine still waiting.
  // Nothing is compared; a resumed routine would write to the freed log.
  for (int i = 0; i < 10; ++i) world.step(0.02f);  // must not touch the freed host
}

}  // namespace
