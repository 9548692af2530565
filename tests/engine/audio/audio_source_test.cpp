/*
 * Plays audio sources on world nodes without a sound device and checks position, playing state and
 * the samples that come out. A world step drives the null audio backend, which advances the mixer
 * by the frames that fit the step; at 1000 frames a second, 0.25 s is 250 frames. The source's
 * state is then read back, or one frame is mixed directly to hear it. The later tests go through
 * template files and a resource store in a temporary folder.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "engine/assets/resource_store.h"
#include "engine/assets/template_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/mixer.h"
#include "engine/backend/null/null_audio.h"
#include "engine/core/registry.h"
#include "engine/core/run.h"
#include "engine/core/world.h"

namespace {

using audio_test::constant_clip;
using audio_test::kRate;

// A world whose sources play through a mixer advanced by the null audio backend.
class AudioSourceTest : public ::testing::Test {
 protected:
  // No source here is handed a mixer; being current in the run is how this one is found.
  AudioSourceTest() { mixer_.make_current(); }

  // Each call makes a root node of its own. The world holds the node, so the pointer is good only
  // while that node lives.
  eng::AudioSource* source_with(std::shared_ptr<const eng::AudioClip> clip) {
    auto* source = world_.create_root("sound")->add_component<eng::AudioSource>();
    source->set_clip(std::move(clip));
    return source;
  }
  // The left channel of the next mixed frame.
  float next_sample() {
    // One frame is two floats, left and right. Mixing it also moves the playing voices on by one
    // frame.
    float frame[2];
    mixer_.mix(frame, 1);
    return frame[0];
  }

  eng::Run run_;  // the services below belong to the run
  eng::Mixer mixer_{kRate};
  eng::World world_;
  // Last, because it is built from the world and the mixer and must be gone before either of them;
  // run_ comes first and so goes last.
  eng::NullAudio audio_{world_, mixer_};
};

TEST_F(AudioSourceTest, TimeFollowsFramesThroughPauseResumeAndEnd) {
  auto* s = source_with(constant_clip(1000, 0.5f));
  EXPECT_FLOAT_EQ(s->clip_length(), 1.0f);
  s->play();
  world_.step(0.25f);
  world_.step(0.25f);
  EXPECT_TRUE(s->is_playing());
  EXPECT_FLOAT_EQ(s->time(), 0.5f);

  s->pause();
  // This step would carry the position to 0.8 if the pause did not hold it.
  world_.step(0.3f);
  EXPECT_FALSE(s->is_playing());
  EXPECT_FLOAT_EQ(s->time(), 0.5f) << "a paused source keeps its position";

  s->resume();
  world_.step(0.25f);
  EXPECT_FLOAT_EQ(s->time(), 0.75f) << "and goes on from it";
  // 750 + 250 frames reach the end of the 1000-frame clip exactly. That already counts as ended,
  // and the position goes back to 0.
  world_.step(0.25f);
  EXPECT_FALSE(s->is_playing()) << "the clip ended";
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsSetTimeMoves) {
  auto* s = source_with(constant_clip(1000, 0.5f));
  s->play();
  world_.step(0.4f);
  s->play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f) << "play starts over";
  s->set_time(0.6f);
  EXPECT_FLOAT_EQ(s->time(), 0.6f);
  EXPECT_TRUE(s->is_playing());

  s->stop();
  EXPECT_FALSE(s->is_playing());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  // Moving a stopped source does not need it to play: 300 frames set here plus 100 stepped give
  // 0.4 s.
  s->set_time(0.3f);
  s->resume();
  world_.step(0.1f);
  EXPECT_FLOAT_EQ(s->time(), 0.4f) << "resume plays from where set_time put it";
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
  auto* s = source_with(constant_clip(500, 0.5f));
  s->set_loop(true);
  s->play();
  // 750 frames in a clip of 500: one full round and 250 frames into the next.
  world_.step(0.75f);
  EXPECT_TRUE(s->is_playing());
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
}

TEST_F(AudioSourceTest, NullAudioCarriesFractionsOfFrames) {
  auto* s = source_with(constant_clip(2000, 0.5f));
  s->play();
  // Dropping the fraction each step would give 60 x 16 = 960 frames, or 0.96 s. The tolerance
  // leaves room for about one frame of rounding.
  for (int i = 0; i < 60; ++i) world_.step(1.0f / 60);  // 16.67 frames each
  EXPECT_NEAR(s->time(), 1.0f, 0.0011f);
}

TEST_F(AudioSourceTest, VolumeReachesTheMixer) {
  auto* s = source_with(constant_clip(1000, 0.8f));
  s->set_volume(0.5f);
  s->play();
  EXPECT_FLOAT_EQ(next_sample(), 0.4f);
  // A negative volume is clamped to 0, not used to flip the sample's sign.
  s->set_volume(-2.0f);
  EXPECT_FLOAT_EQ(s->volume(), 0.0f);
  EXPECT_FLOAT_EQ(next_sample(), 0.0f);
}

TEST_F(AudioSourceTest, SourceWithoutClipDoesNothing) {
  auto* s = world_.create_root("sound")->add_component<eng::AudioSource>();
  s->play();
  // Without a clip there is no length to move in, so the time stays 0.
  s->set_time(3.0f);
  world_.step(0.1f);
  EXPECT_FALSE(s->is_playing());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_FLOAT_EQ(s->clip_length(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingStopsEnablingPlaysOnAwake) {
  auto* s = source_with(constant_clip(1000, 0.5f));
  s->set_play_on_awake(true);
  s->play();
  s->node()->set_active(false);
  EXPECT_FALSE(s->is_playing());
  // With play_on_awake set, turning the node back on starts the source again, not just its first
  // awake.
  s->node()->set_active(true);
  EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
  auto* s = source_with(constant_clip(1000, 0.5f));
  s->play();
  EXPECT_FLOAT_EQ(next_sample(), 0.5f);
  s->node()->destroy();
  // Silence is asked for after a world step, not at the moment destroy returns.
  world_.step(0.01f);
  EXPECT_FLOAT_EQ(next_sample(), 0.0f);
}

// Templates: the registered fields, and a clip that is missing.
class AudioTemplateTest : public AudioSourceTest {
 protected:
  void SetUp() override {
    // Templates name their components by type, so "AudioSource" must be registered before one is
    // loaded.
    eng::register_audio_types();
    std::filesystem::create_directories(root_ / "sfx");
    auto wav =
        audio_test::wav_file(1, 1, kRate, 16, audio_test::pcm16(std::vector<int>(500, 8192)));
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test reads it. It holds 500 samples of 8192: 0.5 s at kRate, each decoding to 8192 / 32768 =
    // 0.25.
    std::ofstream(root_ / "sfx/hum.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  void TearDown() override {
    // Clips are cached by path, and the next test uses "sfx/hum" again from a folder of its own.
    eng::AudioClip::clear_cache();
    std::filesystem::remove_all(root_);
  }
  void write_template(const std::string& name, const std::string& json) {
    std::ofstream(root_ / name) << json;
  }

  // Named after the running test, so tests run side by side do not share or delete each other's
  // files.
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() /
      ("tavoro_audio_tpl_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(AudioTemplateTest, FieldsComeFromTheTemplate) {
  write_template("music.prefab", R"({"name": "music", "components": [{"type": "AudioSource",
      "clip": "sfx/hum", "volume": 0.25, "loop": true, "playOnAwake": true}]})");
  eng::ResourceStore store(root_.string());
  auto node = eng::load_template(store, "music");
  ASSERT_TRUE(node);
  // The loaded node belongs to no world until it is added here, and adding it is what wakes the
  // source.
  auto* s = world_.add_root(std::move(node))->get_component<eng::AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->is_playing()) << "playOnAwake starts it as it wakes up";
  EXPECT_FLOAT_EQ(s->clip_length(), 0.5f);
  // Sample 0.25 times template volume 0.25.
  EXPECT_FLOAT_EQ(next_sample(), 0.25f * 0.25f);
  world_.step(0.6f);
  EXPECT_TRUE(s->is_playing()) << "it loops";

  ASSERT_TRUE(eng::registry::call_handler(*s->node(), "stop", ""));
  EXPECT_FALSE(s->is_playing()) << "buttons reach the source through its handlers";
  ASSERT_TRUE(eng::registry::call_handler(*s->node(), "play", ""));
  EXPECT_TRUE(s->is_playing());
}

TEST_F(AudioTemplateTest, MissingClipFailsTheTemplateWithItsPath) {
  write_template("broken.prefab",
                 R"({"name": "b", "components": [{"type": "AudioSource", "clip": "sfx/nope"}]})");
  eng::ResourceStore store(root_.string());
  std::string error;
  // A missing clip fails the whole template rather than leaving a mute source, and the error names
  // the clip's path.
  EXPECT_FALSE(eng::load_template(store, "broken", &error));
  EXPECT_NE(error.find("sfx/nope"), std::string::npos) << error;
}

}  // namespace
