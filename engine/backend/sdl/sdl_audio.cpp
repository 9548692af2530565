/*
 * Opens SDL's default output and passes its requests for sound straight to the mixer. The object
 * is made right after the audio subsystem starts, so its destructor gives the subsystem back even
 * when the device fails to open.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace eng {

Result<std::unique_ptr<SdlAudio>> SdlAudio::open(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("SDL audio: ") + SDL_GetError()};
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec want{};
  want.freq = mixer.rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::fill;
  want.userdata = &mixer;
  SDL_AudioSpec got{};
  // The final 0 allows no changes to the format, so fill can count on stereo floats.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (audio->device_ == 0) return Error{std::string("audio device: ") + SDL_GetError()};
  log::info("audio device ", SDL_GetCurrentAudioDriver(), " at ", got.freq, " Hz");
  // SDL opens devices paused; this starts the callbacks.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* mixer, Uint8* stream, int bytes) {
  // A stereo frame is two floats, 8 bytes: 8192 bytes make 1024 frames.
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::set_paused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace eng
