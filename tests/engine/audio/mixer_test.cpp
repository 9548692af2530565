/*
 * Feeds small clips to the mixer and compares the interleaved stereo output frame by frame, then
 * repeats the loudness checks with the game's own clips. A voice gets a clip, is set playing and
 * moves on with each mix or advance; its volume and the master volume scale it, the voices are
 * summed, and loud sums are bent to stay below full scale. The last tests cover which mixer a run
 * holds as current and what happens when it has none.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "engine/assets/resource_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/run.h"

namespace {

using audio_test::constant_clip;
using audio_test::kRate;
using audio_test::ramp_clip;

// Mixes frames and returns the left channel (the fixtures' clips are the same on both).
std::vector<float> mix_left(eng::Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);  // mix must overwrite
  mixer.mix(out.data(), frames);
  std::vector<float> left;
  for (int i = 0; i < frames; ++i) {
    // Samples alternate left and right, so frame i sits at 2i and 2i + 1.
    EXPECT_FLOAT_EQ(out[static_cast<size_t>(i) * 2], out[static_cast<size_t>(i) * 2 + 1]);
    left.push_back(out[static_cast<size_t>(i) * 2]);
  }
  return left;
}

eng::VoiceId playing_voice(eng::Mixer& mixer, std::shared_ptr<const eng::AudioClip> clip) {
  eng::VoiceId id = mixer.add_voice();
  // The clip goes in before the voice is set playing, because set_clip stops and rewinds the
  // voice.
  mixer.set_clip(id, std::move(clip));
  mixer.set_playing(id, true);
  return id;
}

TEST(Mixer, SumsTwoClipsAndGoesOnWithTheLongerOneAlone) {
  eng::Mixer mixer(kRate);
  eng::VoiceId shorter = playing_voice(mixer, constant_clip(3, 0.25f));
  playing_voice(mixer, constant_clip(6, 0.5f));

  // Three frames of 0.25 + 0.5, then 0.5 alone. 0.75 comes out exact, so a sum of that size is not
  // bent yet.
  EXPECT_EQ(mix_left(mixer, 5), (std::vector<float>{0.75f, 0.75f, 0.75f, 0.5f, 0.5f}));
  EXPECT_FALSE(mixer.playing(shorter)) << "a clip that does not loop stops at its end";
  EXPECT_EQ(mixer.position(shorter), 0) << "and rewinds";
  EXPECT_EQ(mix_left(mixer, 3), (std::vector<float>{0.5f, 0, 0}));
}

TEST(Mixer, LoudSumsBendBelowFullScaleKeepingTheirOrder) {
  // Runs from sums that may pass unbent to one far past full scale; in rising order, since each
  // output is compared with the one before.
  const float sums[] = {0.7f, 0.8f, 0.95f, 1.2f, 2.0f, 40.0f};
  float previous = 0;
  for (float sum : sums) {
    SCOPED_TRACE(sum);
    eng::Mixer mixer(kRate);
    playing_voice(mixer, constant_clip(1, sum / 2));
    // For a sum of 0.8 the voices are 0.4 and -1.2, which add up to -0.8. Bending -1.2 by itself
    // first would give another total than the single voice below.
    playing_voice(mixer, constant_clip(1, -sum / 2 - sum));  // a negative sum of -sum
    float negative = mix_left(mixer, 1)[0];
    eng::Mixer single(kRate);
    playing_voice(single, constant_clip(1, sum));
    float out = mix_left(single, 1)[0];
    EXPECT_FLOAT_EQ(negative, -out) << "symmetric, and the sum is bent, not each voice";
    EXPECT_LT(out, 1.0f);
    EXPECT_GT(out, previous) << "a louder sum stays louder";
    EXPECT_LE(out, sum);
    previous = out;
  }
}

TEST(Mixer, PausedVoiceIsSilentAndResumesWhereItWas) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(100));
  mix_left(mixer, 10);
  mixer.set_playing(id, false);
  // Four frames pass while the voice is paused, and its position stays at 10.
  EXPECT_EQ(mix_left(mixer, 4), (std::vector<float>(4, 0.0f)));
  EXPECT_EQ(mixer.position(id), 10);

  mixer.set_playing(id, true);
  // The ramp holds i / 1000, so these are frames 10 and 11: nothing skipped and nothing repeated.
  EXPECT_EQ(mix_left(mixer, 2), (std::vector<float>{0.010f, 0.011f}));
}

TEST(Mixer, VoiceAndMasterVolumesScaleTheSamples) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, constant_clip(10, 0.8f));
  mixer.set_volume(id, 0.5f);
  EXPECT_EQ(mix_left(mixer, 1), (std::vector<float>{0.4f}));
  mixer.set_master_volume(0.5f);
  EXPECT_EQ(mix_left(mixer, 1), (std::vector<float>{0.2f}));
  mixer.set_volume(id, 7.0f);  // clamped to 1
  // 0.8 x 1 x 0.5; the 7 would have given 2.8 before bending.
  EXPECT_EQ(mix_left(mixer, 1), (std::vector<float>{0.4f}));
  mixer.set_master_volume(0.0f);
  EXPECT_EQ(mix_left(mixer, 1), (std::vector<float>{0.0f}));
  // Four mixes of one frame each, the last of them at volume 0.
  EXPECT_EQ(mixer.position(id), 4) << "a silent voice still advances";
}

TEST(Mixer, LoopingVoiceWrapsInsideOneBuffer) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(3));
  mixer.set_loop(id, true);
  // Seven frames of a three-frame clip: two full rounds and frame 0 once more, which leaves frame
  // 1 as the next.
  EXPECT_EQ(mix_left(mixer, 7), (std::vector<float>{0, 0.001f, 0.002f, 0, 0.001f, 0.002f, 0}));
  EXPECT_TRUE(mixer.playing(id));
  EXPECT_EQ(mixer.position(id), 1);
}

TEST(Mixer, StoppedRemovedAndCliplessVoicesAreSilent) {
  eng::Mixer mixer(kRate);
  eng::VoiceId stopped = playing_voice(mixer, constant_clip(10, 0.3f));
  mixer.set_playing(stopped, false);
  // Stopping a voice is pausing it plus going back to frame 0.
  mixer.set_position(stopped, 0);
  eng::VoiceId removed = playing_voice(mixer, constant_clip(10, 0.3f));
  mixer.remove_voice(removed);
  eng::VoiceId clipless = mixer.add_voice();
  // Accepted without a clip, but there is nothing to play, so the voice no longer counts as
  // playing after the mix. The clip of zero frames below ends the same way.
  mixer.set_playing(clipless, true);
  eng::VoiceId empty = playing_voice(mixer, constant_clip(0, 0.3f));

  EXPECT_EQ(mix_left(mixer, 3), (std::vector<float>(3, 0.0f)));
  EXPECT_FALSE(mixer.playing(clipless));
  EXPECT_FALSE(mixer.playing(empty));
  // A removed id may still be asked about and answers false.
  EXPECT_FALSE(mixer.playing(removed));
}

TEST(Mixer, NewClipStopsAndRewinds) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(10));
  // Moves the voice off 0, so that the rewind below can be seen.
  mix_left(mixer, 5);
  mixer.set_clip(id, constant_clip(10, 0.5f));
  EXPECT_FALSE(mixer.playing(id));
  EXPECT_EQ(mixer.position(id), 0);
}

TEST(Mixer, AdvanceMovesLikeMixWithoutSound) {
  eng::Mixer mixer(kRate);
  eng::VoiceId once = playing_voice(mixer, ramp_clip(10));
  eng::VoiceId looping = playing_voice(mixer, ramp_clip(4));
  mixer.set_loop(looping, true);
  mixer.advance(6);
  EXPECT_EQ(mixer.position(once), 6);
  // 6 frames in a clip of 4 wrap to frame 2.
  EXPECT_EQ(mixer.position(looping), 2);
  mixer.advance(4);
  EXPECT_FALSE(mixer.playing(once)) << "ends exactly at its last frame";
  EXPECT_TRUE(mixer.playing(looping));
}

TEST(Mixer, PositionIsClampedToTheClip) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(10));
  mixer.set_position(id, 500);
  // The last frame of ten is 9; a position of 10 would already lie past the end.
  EXPECT_EQ(mixer.position(id), 9);
  mixer.set_position(id, -3);
  EXPECT_EQ(mixer.position(id), 0);
}

// The game's own clips at full volume, as the audio device would take them.
class MixerWithGameClips : public ::testing::Test {
 protected:
  // AudioClip::load is not given a mixer or a rate, so the mixer to load for must be current
  // before clip() is called.
  MixerWithGameClips() { mixer.make_current(); }
  ~MixerWithGameClips() override { eng::AudioClip::clear_cache(); }

  // The cache answers repeated names such as "boom_1", so the cue loop can call this between
  // blocks.
  std::shared_ptr<const eng::AudioClip> clip(const std::string& name) {
    auto c = eng::AudioClip::load(store, "G1_Tavoro/audio/" + name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  eng::Run run;  // the services below belong to the run
  eng::Mixer mixer;
  eng::ResourceStore store{TAVORO_ASSETS_DIR};
};

TEST_F(MixerWithGameClips, MusicUnderOverlappingLoudEffectsNeverReachesFullScale) {
  mixer.set_loop(playing_voice(mixer, clip("BGM")), true);
  struct Cue {
    const char* name;
    float at;  // seconds
  };
  const Cue cues[] = {{"win", 0.0f},    {"boom_1", 0.25f},  {"gift_open", 0.4f},
                      {"reward", 0.6f}, {"dropboom", 0.8f}, {"sucConnection", 0.9f},
                      {"boom_1", 1.5f}, {"win", 1.6f},      {"dongjie", 1.7f}};
  // A block is 10 ms, so the 400 blocks below cover 4 s, well past the last cue at 1.7 s.
  const int block = mixer.rate() / 100;
  std::vector<float> out(static_cast<size_t>(block) * 2);
  long full_scale = 0, samples = 0;
  float peak = 0;
  for (int b = 0; b < 400; ++b) {
    float now = static_cast<float>(b) / 100;
    // Half a block of tolerance starts each cue in one block only, 0.25 in block 25, without
    // comparing floats for equality.
    for (const Cue& cue : cues)
      if (std::abs(cue.at - now) < 0.005f) playing_voice(mixer, clip(cue.name));
    mixer.mix(out.data(), block);
    for (float v : out) {
      peak = std::max(peak, std::abs(v));
      full_scale += std::abs(v) >= 1.0f;
    }
    samples += static_cast<long>(out.size());
  }
  EXPECT_EQ(full_scale, 0) << "of " << samples;
  // Without a high peak, the count of zero above would hold for a quiet mix too and prove nothing
  // about bending.
  EXPECT_GT(peak, 0.95f) << "the sum went past full scale before it was bent";
}

TEST_F(MixerWithGameClips, ALoneClipPassesUnchanged) {
  for (const char* name : {"sucConnection", "win", "BGM"}) {
    SCOPED_TRACE(name);
    // Not made current: the clip is loaded at the rate of the fixture's mixer, which is
    // default-built like this one, so the frames line up one to one.
    eng::Mixer lone;
    auto c = clip(name);
    playing_voice(lone, c);
    // Compares one second at most, or the whole clip if it is shorter, which also keeps the count
    // within an int.
    const int frames = static_cast<int>(std::min<std::int64_t>(c->frames(), lone.rate()));
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    lone.mix(out.data(), frames);
    float deviation = 0;
    // Sample i is channel i % 2 of frame i / 2, so i = 5 is the right side of frame 2.
    for (size_t i = 0; i < out.size(); ++i)
      deviation =
          std::max(deviation, std::abs(out[i] - c->frame(static_cast<std::int64_t>(i / 2))[i % 2]));
    // Room for float rounding only; one step of a 16-bit sample is about 3e-5.
    EXPECT_LT(deviation, 1e-6f);
  }
}

TEST(Mixer, TheRunHasTheMixerLastMadeCurrentUntilItGoes) {
  eng::Run run;
  eng::Mixer first(kRate);
  EXPECT_EQ(eng::RunService<eng::Mixer>::find(), nullptr) << "made, but not made current";
  first.make_current();
  {
    eng::Mixer second(kRate);
    // Takes the place of first. When second is destroyed the run is left with none, and first does
    // not come back until it is made current again.
    second.make_current();
    EXPECT_EQ(&eng::Mixer::current(), &second);
  }
  EXPECT_EQ(eng::RunService<eng::Mixer>::find(), nullptr) << "no silent stand-in";
  first.make_current();
  EXPECT_EQ(&eng::Mixer::current(), &first);
}

TEST(MixerDeathTest, UsingTheMixerOfARunWithoutOneStops) {
  // The block runs in a child process, so its abort does not end the test program. find() returns
  // null for a run without a mixer, while current() stops with this message.
  EXPECT_DEATH(
      {
        eng::Run run;
        eng::Mixer::current();
      },
      "no mixer in the run");
}

}  // namespace
