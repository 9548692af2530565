/*
 * Drives one mixer voice on behalf of a component. Clip, volume and loop are kept here as well as
 * in the mixer, so they can be set before a voice exists; voice() hands them over when it makes
 * one, and later changes are passed on directly.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace eng {

AudioSource::~AudioSource() {
  // The mixer must still exist here if a voice was made.
  if (mixer_) mixer_->remove_voice(voice_);
}

VoiceId AudioSource::voice() {
  // The source stays with the mixer found first, even if another becomes current.
  if (!mixer_) {
    mixer_ = &Mixer::current();
    voice_ = mixer_->add_voice();
    mixer_->set_clip(voice_, clip_);
    mixer_->set_volume(voice_, volume_);
    mixer_->set_loop(voice_, loop_);
  }
  return voice_;
}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  if (mixer_) mixer_->set_clip(voice_, clip_);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (mixer_) mixer_->set_volume(voice_, volume_);
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  if (mixer_) mixer_->set_loop(voice_, loop_);
}

void AudioSource::play() {
  // Must come first, as voice() is what sets mixer_.
  VoiceId id = voice();
  mixer_->set_position(id, 0);
  mixer_->set_playing(id, true);
}

void AudioSource::pause() {
  if (mixer_) mixer_->set_playing(voice_, false);
}

void AudioSource::resume() { mixer_->set_playing(voice(), true); }

void AudioSource::stop() {
  if (!mixer_) return;
  mixer_->set_playing(voice_, false);
  mixer_->set_position(voice_, 0);
}

bool AudioSource::is_playing() const { return mixer_ && mixer_->playing(voice_); }

float AudioSource::time() const {
  if (!mixer_ || !clip_) return 0;
  // Positions count frames: 24000 at rate 48000 is 0.5 seconds.
  return static_cast<float>(mixer_->position(voice_)) / static_cast<float>(clip_->rate());
}

void AudioSource::set_time(float seconds) {
  if (!clip_) return;
  mixer_->set_position(voice(), std::llround(static_cast<double>(seconds) * clip_->rate()));
}

float AudioSource::clip_length() const { return clip_ ? clip_->length() : 0; }

void AudioSource::on_enable() {
  if (play_on_awake_) play();
}

void AudioSource::on_disable() { stop(); }

}  // namespace eng
