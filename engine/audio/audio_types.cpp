/*
 * Ties the names used in templates to AudioSource's members and methods; because the strings are
 * separate from the C++ names, a member can be renamed here without touching the templates.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace eng {

void register_audio_types() {
  register_type<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip_)
      .field("volume", &AudioSource::volume_)
      .field("loop", &AudioSource::loop_)
      .field("playOnAwake", &AudioSource::play_on_awake_)
      .handler("play", &AudioSource::play)
      .handler("pause", &AudioSource::pause)
      .handler("resume", &AudioSource::resume)
      .handler("stop", &AudioSource::stop);
}

}  // namespace eng
