// WAV sounds: any bytes decode or fail with the fault named, and a decoded sound becomes a
// clip for the mixer, as a downloaded one does.
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_decoder.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Run run;
  eng::Mixer mixer;
  auto pcm = eng::decode_wav(std::span(data, size));
  if (pcm) eng::AudioClip clip("fuzz.wav", *pcm, mixer.rate());
  return 0;
}
