// Mixer: sums the playing voices into interleaved stereo float frames at its rate. It is
// plain code without a device: an audio backend drives it.
//
// What an audio backend must implement:
//   - a device backend (engine/backend/sdl) calls mix() from its audio thread whenever the
//     device wants samples;
//   - a backend without a device (engine/backend/null) calls advance() once a frame with
//     the frame's time, so that positions, ends and loops behave as if sound were played.
//
// A voice is one clip being played (an AudioSource owns one). Its position is in frames
// of the clip; clips are expected at the mixer's rate (AudioClip::load makes them so).
//
// Threads: every call may be made from any thread; mix() and advance() hold the lock for
// one buffer, the other calls only for a few field writes. A mixer must outlive the
// sources that play through it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class AudioClip;

using VoiceId = int;

class Mixer {
 public:
  static constexpr int kDefaultRate = 48000;

  explicit Mixer(int rate = kDefaultRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  static constexpr const char* kServiceName = "mixer";
  // The run's mixer, which new sources play through (stops the program when the run has
  // none).
  static Mixer& current();
  // Makes this mixer the run's (until another is, or this one is destroyed).
  void make_current();

  // Frames per second of the output.
  int rate() const { return rate_; }

  // Adds a silent voice without a clip.
  VoiceId add_voice();
  // Removes a voice (unknown ids are ignored).
  void remove_voice(VoiceId id);
  // Gives a voice its clip (null: none); it stops and rewinds.
  void set_clip(VoiceId id, std::shared_ptr<const AudioClip> clip);
  // Volume of a voice, clamped to 0..1.
  void set_volume(VoiceId id, float volume);
  // Whether a voice starts over at its clip's end instead of stopping.
  void set_loop(VoiceId id, bool loop);
  // Starts or pauses a voice at its position; a voice without a clip does not start.
  void set_playing(VoiceId id, bool playing);
  // True while a voice plays (it stops by itself at the end of a clip that does not loop).
  bool playing(VoiceId id) const;
  // Moves a voice to a frame of its clip (clamped to the clip).
  void set_position(VoiceId id, std::int64_t frame);
  // The frame of its clip a voice plays next (0 again once a clip has ended).
  std::int64_t position(VoiceId id) const;

  // Volume applied to every voice, clamped to 0..1.
  void set_master_volume(float volume);
  float master_volume() const;

  // Writes frames of the sum of the playing voices and advances them. A sum above -2.5 dBFS
  // (louder than any clip alone) is bent softly to stay below full scale.
  void mix(float* out, int frames);
  // Advances the playing voices by frames without producing sound.
  void advance(int frames);

 private:
  struct Voice;
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  void run(float* out, int frames);

  const int rate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float master_volume_ = 1.0f;
  VoiceId next_id_ = 1;
};

}  // namespace eng
