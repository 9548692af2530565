// SdlAudio: SDL's audio device, fed by a mixer. The device runs at the mixer's rate in
// stereo floats (SDL converts when the hardware wants another format); its thread calls
// Mixer::mix for every buffer. Closing it (the destructor) stops that thread.
// Threads: open and destroy on the main thread; the callback runs on SDL's audio thread.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "engine/services/result.h"

namespace eng {

class Mixer;

class SdlAudio {
 public:
  static constexpr int kBufferFrames = 1024;  // about 21 ms at 48 kHz

  // Opens the default device and starts pulling from the mixer, which must outlive it.
  static Result<std::unique_ptr<SdlAudio>> open(Mixer& mixer);
  ~SdlAudio();
  // Pauses or resumes the device: music and sounds stop where they are and go on from there.
  void set_paused(bool paused);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

 private:
  SdlAudio() = default;
  static void fill(void* mixer, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
};

}  // namespace eng
