#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/run.h"

namespace eng {
namespace {

// Overlapping voices can sum past full scale, where the device would clip them harshly.
// Up to the knee a sample passes unchanged (the game's clips peak at -3 dBFS, so a voice on
// its own is never touched); above it the sample bends smoothly towards the ceiling, which
// it never passes, keeping louder sums louder.
constexpr float kKnee = 0.75f;
constexpr float kCeiling = 0.98f;

float soft_limit(float x) {
  float size = std::abs(x);
  if (size <= kKnee) return x;
  constexpr float room = kCeiling - kKnee;
  return std::copysign(kKnee + room * std::tanh((size - kKnee) / room), x);
}
}  // namespace

struct Mixer::Voice {
  VoiceId id = 0;
  std::shared_ptr<const AudioClip> clip;
  std::int64_t position = 0;
  float volume = 1.0f;
  bool loop = false;
  bool playing = false;

  // Plays up to frames into out (when given) and advances; handles the clip's end.
  // Only called while playing, which implies a clip with frames.
  void play_into(float* out, int frames, float gain) {
    const std::int64_t length = clip->frames();
    std::int64_t done = 0;
    while (playing && done < frames) {
      std::int64_t n = std::min<std::int64_t>(length - position, frames - done);
      if (out && gain > 0) clip->mix_into(out + done * 2, position, n, gain);
      position += n;
      done += n;
      if (position >= length) {
        position = 0;
        playing = loop;
      }
    }
  }
};

Mixer::Mixer(int rate) : rate_(rate) {}

Mixer::~Mixer() { RunService<Mixer>::detach(this); }

Mixer& Mixer::current() { return RunService<Mixer>::get(); }

void Mixer::make_current() { RunService<Mixer>::attach(this); }

Mixer::Voice* Mixer::find(VoiceId id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

VoiceId Mixer::add_voice() {
  std::lock_guard lock(mutex_);
  Voice& v = voices_.emplace_back();
  v.id = next_id_;
  return next_id_++;
}

void Mixer::remove_voice(VoiceId id) {
  std::shared_ptr<const AudioClip>
      released;  // freed after unlocking: the audio thread never waits on it
  {
    std::lock_guard lock(mutex_);
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    released = std::move(it->clip);
    voices_.erase(it);
  }
}

void Mixer::set_clip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) {
    std::swap(v->clip, clip);  // the old clip is freed after unlocking
    v->position = 0;
    v->playing = false;
  }
}

void Mixer::set_volume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::set_loop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->loop = loop;
}

void Mixer::set_playing(VoiceId id, bool playing) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) v->playing = playing && v->clip && v->clip->frames() > 0;
}

bool Mixer::playing(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v && v->playing;
}

void Mixer::set_position(VoiceId id, std::int64_t frame) {
  std::lock_guard lock(mutex_);
  Voice* v = find(id);
  if (!v || !v->clip) return;
  v->position =
      std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(v->clip->frames() - 1, 0));
}

std::int64_t Mixer::position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = find(id);
  return v ? v->position : 0;
}

void Mixer::set_master_volume(float volume) {
  std::lock_guard lock(mutex_);
  master_volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::master_volume() const {
  std::lock_guard lock(mutex_);
  return master_volume_;
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  run(out, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] = soft_limit(out[i]);
}

void Mixer::advance(int frames) { run(nullptr, frames); }

void Mixer::run(float* out, int frames) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.playing) v.play_into(out, frames, v.volume * master_volume_);
}

}  // namespace eng
