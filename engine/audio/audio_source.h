// AudioSource: plays one clip through the current mixer, with its own volume and loop.
//
//   play()    starts the clip from its beginning (again, when it plays already)
//   pause()   stops it where it is; resume() goes on from there
//   resume()  plays from the current position (where pause() left it or set_time() put it)
//   stop()    stops it and rewinds to the beginning
// A clip that does not loop stops by itself at its end and rewinds. Disabling the
// component stops it; when it is enabled with play_on_awake, it starts.
//
// Template fields: "clip" (resource path), "volume", "loop", "playOnAwake"; button
// handlers "play", "pause", "resume", "stop".
// Threads: main thread only.
#pragma once

#include <memory>

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace eng {

class AudioClip;

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // The clip played, or null.
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Changes the clip; the source stops and rewinds.
  void set_clip(std::shared_ptr<const AudioClip> clip);
  // Volume 0..1 (values outside are clamped).
  float volume() const { return volume_; }
  void set_volume(float volume);
  // Whether the clip starts over at its end.
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  // Whether the clip starts each time the component is enabled.
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool play) { play_on_awake_ = play; }

  // Plays the clip from its beginning.
  void play();
  // Pauses at the current position.
  void pause();
  // Plays on from the current position.
  void resume();
  // Stops and rewinds.
  void stop();
  // True while the clip is heard (not paused, stopped or ended).
  bool is_playing() const;
  // Position in the clip in seconds.
  float time() const;
  // Moves to a position in seconds (clamped to the clip), playing or not.
  void set_time(float seconds);
  // Length of the clip in seconds (0 without a clip).
  float clip_length() const;

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  friend void register_audio_types();

  // The voice of this source, made in the current mixer on first use.
  VoiceId voice();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool play_on_awake_ = false;
  Mixer* mixer_ = nullptr;
  VoiceId voice_ = 0;
};

}  // namespace eng
