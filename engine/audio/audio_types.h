// Registration of the audio components for templates.
#pragma once

namespace eng {

// Registers AudioSource ("AudioSource": clip, volume, loop, play_on_awake).
void register_audio_types();

}  // namespace eng
