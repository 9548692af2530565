#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio_fixture.h"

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
    EXPECT_FLOAT_EQ(out[static_cast<size_t>(i) * 2], out[static_cast<size_t>(i) * 2 + 1]);
    left.push_back(out[static_cast<size_t>(i) * 2]);
  }
  return left;
}

eng::VoiceId playing_voice(eng::Mixer& mixer, std::shared_ptr<const eng::AudioClip> clip) {
  eng::VoiceId id = mixer.add_voice();
  mixer.set_clip(id, std::move(clip));
  mixer.set_playing(id, true);
  return id;
}

TEST(Mixer, SumsTwoClipsAndGoesOnWithTheLongerOneAlone) {
  eng::Mixer mixer(kRate);
  eng::VoiceId shorter = playing_voice(mixer, constant_clip(3, 0.25f));
  playing_voice(mixer, constant_clip(6, 0.5f));

  EXPECT_EQ(mix_left(mixer, 5), (std::vector<float>{0.75f, 0.75f, 0.75f, 0.5f, 0.5f}));
  EXPECT_FALSE(mixer.playing(shorter)) << "a clip that does not loop stops at its end";
  EXPECT_EQ(mixer.position(shorter), 0) << "and rewinds";
  EXPECT_EQ(mix_left(mixer, 3), (std::vector<float>{0.5f, 0, 0}));
}

TEST(Mixer, ClampsTheSum) {
  eng::Mixer mixer(kRate);
  playing_voice(mixer, constant_clip(1, 0.8f));
  playing_voice(mixer, constant_clip(1, 0.8f));
  playing_voice(mixer, constant_clip(2, -0.9f));
  playing_voice(mixer, constant_clip(2, -0.9f));
  EXPECT_EQ(mix_left(mixer, 2), (std::vector<float>{0.8f + 0.8f - 0.9f - 0.9f, -1}));
}

TEST(Mixer, PausedVoiceIsSilentAndResumesWhereItWas) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(100));
  mix_left(mixer, 10);
  mixer.set_playing(id, false);
  EXPECT_EQ(mix_left(mixer, 4), (std::vector<float>(4, 0.0f)));
  EXPECT_EQ(mixer.position(id), 10);

  mixer.set_playing(id, true);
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
  EXPECT_EQ(mix_left(mixer, 1), (std::vector<float>{0.4f}));
  mixer.set_master_volume(0.0f);
  EXPECT_EQ(mix_left(mixer, 1), (std::vector<float>{0.0f}));
  EXPECT_EQ(mixer.position(id), 4) << "a silent voice still advances";
}

TEST(Mixer, LoopingVoiceWrapsInsideOneBuffer) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(3));
  mixer.set_loop(id, true);
  EXPECT_EQ(mix_left(mixer, 7), (std::vector<float>{0, 0.001f, 0.002f, 0, 0.001f, 0.002f, 0}));
  EXPECT_TRUE(mixer.playing(id));
  EXPECT_EQ(mixer.position(id), 1);
}

TEST(Mixer, StoppedRemovedAndCliplessVoicesAreSilent) {
  eng::Mixer mixer(kRate);
  eng::VoiceId stopped = playing_voice(mixer, constant_clip(10, 0.3f));
  mixer.set_playing(stopped, false);
  mixer.set_position(stopped, 0);
  eng::VoiceId removed = playing_voice(mixer, constant_clip(10, 0.3f));
  mixer.remove_voice(removed);
  eng::VoiceId clipless = mixer.add_voice();
  mixer.set_playing(clipless, true);
  eng::VoiceId empty = playing_voice(mixer, constant_clip(0, 0.3f));

  EXPECT_EQ(mix_left(mixer, 3), (std::vector<float>(3, 0.0f)));
  EXPECT_FALSE(mixer.playing(clipless));
  EXPECT_FALSE(mixer.playing(empty));
  EXPECT_FALSE(mixer.playing(removed));
}

TEST(Mixer, NewClipStopsAndRewinds) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(10));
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
  EXPECT_EQ(mixer.position(looping), 2);
  mixer.advance(4);
  EXPECT_FALSE(mixer.playing(once)) << "ends exactly at its last frame";
  EXPECT_TRUE(mixer.playing(looping));
}

TEST(Mixer, PositionIsClampedToTheClip) {
  eng::Mixer mixer(kRate);
  eng::VoiceId id = playing_voice(mixer, ramp_clip(10));
  mixer.set_position(id, 500);
  EXPECT_EQ(mixer.position(id), 9);
  mixer.set_position(id, -3);
  EXPECT_EQ(mixer.position(id), 0);
}

TEST(Mixer, DestroyedCurrentMixerFallsBackToTheDefault) {
  eng::Mixer* fallback = &eng::Mixer::current();
  {
    eng::Mixer mine(kRate);
    mine.make_current();
    EXPECT_EQ(&eng::Mixer::current(), &mine);
  }
  EXPECT_EQ(&eng::Mixer::current(), fallback);
}

}  // namespace
