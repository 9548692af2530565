/*
 * Plays animation clips on nodes and reads the resulting poses at chosen times. One test takes its
 * clips from a template on disk, others build theirs in code with slide and make_animator, and the
 * last feeds faulty JSON to the binding that turns it into clips. The harness owns the world, the
 * resources and the log, and its steps are the only source of time. Since the time left at the end
 * of a clip matters, many expected values depend on how far a step goes past that end.
 */
#include "engine/motion/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/motion/motion_types.h"
#include "engine/motion/particle_emitter.h"
#include "engine/testing/harness.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"

namespace eng {
namespace {

// Test data in the source tree, from which the harness loads the templates and sprites named
// below.
const char* const kData = TAVORO_SOURCE_DIR "/tests/engine/motion/data";

class AnimatorTest : public ::testing::Test {
 protected:
  // Runs after the harness member is built but before any template is read. Each test repeats it,
  // so registration has to bear being called again.
  AnimatorTest() { register_motion_types(); }

  // Sets the time and the value and leaves the ease at its default, which the positions expected
  // below show to be linear.
  static AnimationClip::Key key(float time, float x) {
    AnimationClip::Key k;
    k.time = time;
    k.value = {x, 0};
    return k;
  }
  // A clip moving the animator's own node along x from `from` to `to`.
  static AnimationClip slide(float from, float to, float seconds, bool loop) {
    AnimationClip clip;
    clip.duration = seconds;
    clip.loop = loop;
    clip.channels.push_back(
        {"", AnimationClip::Property::Position, {key(0, from), key(seconds, to)}});
    return clip;
  }
  // The two clips cover separate ranges, 0 to 50 and 100 to 200, so x alone tells which one is
  // posing the node.
  Animator* make_animator() {
    Node* n = h.world().create_root("anim");
    auto* a = n->add_component<Animator>();
    a->clips["appear"] = slide(0, 50, 0.5f, false);
    a->clips["idle"] = slide(100, 200, 1, true);
    return a;
  }
  float x(const Animator* a) const { return a->node()->local_position().x; }

  testing::Harness h{kData};
};

TEST_F(AnimatorTest, TemplateClipsAutoplayLoopAndPlayOnceToTheEnd) {
  Node* root = h.instantiate("motion/prefab/star_counter");
  ASSERT_TRUE(root);
  auto* anim = root->get_component<Animator>();
  Node* xin = root->find("xin");
  auto* glow = root->find("xin/glow")->get_component<AlphaGroup>();
  auto* icon = root->find("xin/icon")->get_component<Image>();
  std::vector<std::string> loops;
  // Joins the track number and the clip's name, so "0idle" means that idle wrapped on track 0.
  anim->on_loop = [&](int track, const std::string& clip) {
    loops.push_back(std::to_string(track) + clip);
  };

  h.step(0.25f);  // autoplay starts with the first frame
  EXPECT_EQ(anim->current_clip(), "idle");
  EXPECT_FLOAT_EQ(xin->local_scale().x, 1.1f);
  // Another second wraps idle once and brings it back to the same pose.
  h.step(1.0f);
  EXPECT_FLOAT_EQ(xin->local_scale().y, 1.1f);
  EXPECT_EQ(loops, (std::vector<std::string>{"0idle"}));

  int done = 0;
  ASSERT_TRUE(anim->play("shouji", false, [&] { ++done; }));
  EXPECT_FLOAT_EQ(glow->alpha, 1);  // the first pose is taken at once
  EXPECT_EQ(icon->sprite.texture->path, "motion/res/star_dim");

  struct Row {
    float time, x, y, rotation, glow, icon;
    const char* sprite;
  };
  // Times count from the call to play. At 0.25 x is halfway to its key at 0.5, and OutQuad gives
  // 100 * (1 - 0.5 * 0.5) = 75, while rotation runs evenly: a quarter of 90 is 22.5. Sprites do
  // not blend; they switch at their key.
  const Row rows[] = {
      {0.25f, 75, 0, 22.5f, 0.75f, 0.25f, "motion/res/star_dim"},  // OutQuad from the first key
      {0.5f, 100, 0, 45, 0.5f, 0.5f, "motion/res/star_lit"},
      {1.0f, 100, 50, 90, 0, 1, "motion/res/star_lit"},
  };
  float now = 0;
  for (const auto& r : rows) {
    // The rows hold absolute times, so only the difference from the last row is stepped.
    h.step(r.time - now);
    now = r.time;
    SCOPED_TRACE(r.time);
    EXPECT_FLOAT_EQ(xin->local_position().x, r.x);
    EXPECT_FLOAT_EQ(xin->local_position().y, r.y);
    EXPECT_FLOAT_EQ(xin->rotation(), r.rotation);
    EXPECT_FLOAT_EQ(glow->alpha, r.glow);
    EXPECT_FLOAT_EQ(icon->color.a, r.icon);  // no group there: the image's colour
    EXPECT_EQ(icon->sprite.texture->path, r.sprite);
  }
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(anim->is_playing());
  EXPECT_EQ(anim->current_clip(), "shouji");  // held on its last pose
  // More time on a finished clip must neither call back again nor move the pose.
  h.step(0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(xin->local_position().y, 50);

  auto* sparks = root->find("xin/sparks")->get_component<ParticleEmitter>();
  EXPECT_FALSE(sparks->is_playing());  // playOnEnable false
  sparks->play();
  h.step(0.25f);
  // The count and the gravity come from the template's data, so a change to that file changes
  // them.
  EXPECT_EQ(sparks->particles().size(), 6u);
  EXPECT_EQ(sparks->gravity, (Vec2{0, -50}));
}

TEST_F(AnimatorTest, QueuedClipsFollowWithTheTimeLeftOver) {
  Animator* a = make_animator();
  std::vector<std::string> events;
  a->on_loop = [&](int, const std::string& clip) { events.push_back("loop " + clip); };
  a->play("appear", false, [&] { events.push_back("appear done"); });
  a->queue("idle", true);
  h.step(0.25f);
  EXPECT_FLOAT_EQ(x(a), 25);
  // The 0.25 seconds past the end of appear go to idle: 100 + 100 * 0.25 is 125.
  h.step(0.5f);  // appear ends at 0.5; idle has run 0.25
  EXPECT_EQ(a->current_clip(), "idle");
  EXPECT_FLOAT_EQ(x(a), 125);

  a->queue("appear", false);  // waits for the end of idle's loop
  h.step(0.5f);
  EXPECT_FLOAT_EQ(x(a), 175);
  // Idle was at 0.75, so its round ends halfway through this step and appear gets the other 0.25
  // of its 0.5 seconds: x is 25.
  h.step(0.5f);
  EXPECT_EQ(a->current_clip(), "appear");
  EXPECT_FLOAT_EQ(x(a), 25);
  // The end of idle's round is reported as a loop even though appear takes over there. The queued
  // appear has no callback, so "appear done" comes once.
  EXPECT_EQ(events, (std::vector<std::string>{"appear done", "loop idle"}));
}

TEST_F(AnimatorTest, CallbackMayPlayAnotherClip) {
  Animator* a = make_animator();
  int done = 0;
  // Runs while the animator is advancing this same track, so the track's clip and queue change
  // under it and must not be used from before the call.
  a->play("appear", false, [&] {
    ++done;
    a->play("idle", true);
  });
  a->queue("appear", false);  // dropped by the play inside the callback
  h.step(0.75f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a->current_clip(), "idle");
  // Unlike a queued clip, one started with play gets none of the time left over; otherwise x would
  // be 125.
  EXPECT_FLOAT_EQ(x(a), 100);  // idle starts from its start when played
  h.step(0.5f);
  EXPECT_FLOAT_EQ(x(a), 150);
  // With true, stop puts the node back to the first pose of idle, x = 100, instead of leaving it
  // at 150.
  a->stop(0, true);
  EXPECT_FLOAT_EQ(x(a), 100);
  EXPECT_EQ(a->current_clip(), "");
  EXPECT_FALSE(a->is_playing());
}

TEST_F(AnimatorTest, UnknownClipIsReportedAndChangesNothing) {
  Animator* a = make_animator();
  a->play("idle", true);
  // Drops earlier lines so that the two errors below are the only ones counted.
  h.clear_log();
  EXPECT_FALSE(a->play("run", true));
  // Tracks count from 0, so kTracks, which is 4, is the first index out of range. The clip name is
  // valid, so the error can only be about the track.
  EXPECT_FALSE(a->queue("idle", true, {}, Animator::kTracks));
  EXPECT_EQ(a->current_clip(), "idle");
  auto errors = h.logged(log::Level::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Animator on anim: no clip \"run\"");
  EXPECT_EQ(errors[1], "Animator on anim: no track 4");
}

// Collects binding errors.
class Errors final : public BindContext {
 public:
  // Keeps a reference, so the store must outlive the context; here the harness holds it.
  explicit Errors(ResourceStore& store) : store_(store) {}
  // Finds no node for any name, which is enough because these clips are refused for other reasons.
  Node* resolve(const std::string&) override { return nullptr; }
  ResourceStore& resources() override { return store_; }
  void error(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;

 private:
  ResourceStore& store_;
};

TEST_F(AnimatorTest, BadClipsNameTheClipAndTrack) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The texts are compared whole, so a change of wording in the binding needs one here too. Tracks
  // are numbered from 0. In the last two, 1e300 is valid JSON and fits a double but not a float;
  // as a time it is reported as a badly formed key, as a value as not finite.
  const Case cases[] = {
      {R"({"a": {"lop": true}})", "clip \"a\": unknown key \"lop\""},
      {R"({"a": {"duration": -1}})", "clip \"a\": the duration is negative"},
      {R"({"a": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}})",
       "clip \"a\": track 0: property is one of position, scale, rotation, alpha, sprite"},
      {R"({"a": {"tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}})",
       "clip \"a\": track 0: keys must be in time order"},
      {R"({"a": {"tracks": [{"property": "position", "keys": [[0, [1]]]}]}})",
       "clip \"a\": track 0: expected [x, y]"},
      {R"({"a": {"tracks": [{"property": "rotation", "keys": [[0, 1, "Bouncy"]]}]}})",
       "clip \"a\": track 0: unknown ease \"Bouncy\""},
      {R"({"a": {"tracks": [{"property": "alpha", "keys": []}]}})",
       "clip \"a\": track 0: expected a list of keys"},
      // Numbers a float cannot hold.
      {R"({"a": {"tracks": [{"property": "scale", "keys": [[0, 1e300]]}]}})",
       "clip \"a\": track 0: expected a finite number"},
      {R"({"a": {"tracks": [{"property": "alpha", "keys": [[1e300, 1]]}]}})",
       "clip \"a\": track 0: a key is [time, value] or [time, value, \"Ease\"]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh context for each case, so its messages come from that case alone.
    Errors ctx(h.resources());
    AnimationClips clips;
    EXPECT_FALSE(bind_value(ctx, nlohmann::json::parse(c.json), clips));
    // One mistake must give one message, not a trail of further ones; it also guards the index
    // below.
    ASSERT_EQ(ctx.messages.size(), 1u);
    EXPECT_EQ(ctx.messages[0], c.error);
  }
  Errors ctx(h.resources());
  AnimationClips clips;
  // Kept apart from the table because only the start of the message and the missing path are fixed
  // here, not the words between.
  EXPECT_FALSE(bind_value(
      ctx,
      nlohmann::json::parse(
          R"({"a": {"tracks": [{"property": "sprite", "keys": [[0, "motion/res/none"]]}]}})"),
      clips));
  ASSERT_EQ(ctx.messages.size(), 1u);
  // rfind with position 0 can match only at the very start, which makes this a test of the prefix.
  EXPECT_EQ(ctx.messages[0].rfind("clip \"a\": track 0: ", 0), 0u) << ctx.messages[0];
  EXPECT_NE(ctx.messages[0].find("motion/res/none"), std::string::npos) << ctx.messages[0];
}

}  // namespace
}  // namespace eng
