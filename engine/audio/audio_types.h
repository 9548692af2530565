// Registration of the audio components for templates.
#pragma once

namespace eng {

// Registers AudioSource ("AudioSource"): fields clip (a clip path), volume, loop,
// playOnAwake; handlers play, pause, resume and stop (so a button can start a sound).
void register_audio_types();

}  // namespace eng
