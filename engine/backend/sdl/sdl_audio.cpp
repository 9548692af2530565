/*
 * Connects a mixer to SDL's default output. open looks for somewhere to play, starts the audio
 * subsystem, opens the device and unpauses it; from then on SDL's thread calls fill, which gets
 * the mixer as a bare pointer through userdata.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// True when a desktop has somewhere to play sound: a sound server's socket or a sound card.
// Without either, trying the drivers would only fill standard error with their complaints.
bool has_sound_output() {
#ifdef __ANDROID__
  return true;
#else
  namespace fs = std::filesystem;
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
  // With an error code, a missing /dev/snd gives an empty iteration instead of an exception.
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (fs::exists(fs::path(runtime) / socket, ec)) return true;
  for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().starts_with("controlC")) return true;
  return false;
#endif
}

}  // namespace

Result<std::unique_ptr<SdlAudio>> SdlAudio::open(Mixer& mixer) {
  if (!has_sound_output()) return Error{"no sound device"};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return Error{std::string("SDL audio: ") + SDL_GetError()};
  // Made only once the subsystem is up, because its destructor quits that subsystem: when opening
  // the device fails below, returning undoes the start.
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec want{};
  want.freq = mixer.rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &SdlAudio::fill;
  want.userdata = &mixer;
  SDL_AudioSpec got{};
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (audio->device_ == 0) return Error{std::string("audio device: ") + SDL_GetError()};
  log::info("audio device ", SDL_GetCurrentAudioDriver(), " at ", got.freq, " Hz");
  // SDL opens a device paused, so no callback comes before this.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::fill(void* mixer, Uint8* stream, int bytes) {
  // A stereo frame is two 4-byte floats, so a buffer of 8192 bytes is 1024 frames.
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
                                  bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudio::set_paused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

}  // namespace eng
