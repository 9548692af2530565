/*
 * Plays a looping clip through an SDL audio device and compares what the disk driver wrote with
 * the clip's own samples, without tolerance. The mixer is set up first, the device is opened over
 * it and runs until enough has been written, and the file is read only once the device has closed.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace {

namespace fs = std::filesystem;

// The device's output, through SDL's disk driver (it writes what it plays to a file).
TEST(SdlAudio, DevicePlaysTheMixerOutputAsIs) {
  fs::path file = fs::temp_directory_path() / ("tavoro-audio-" + std::to_string(getpid()) + ".raw");
  // SDL reads these variables while the device opens, so they must be set before that.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  eng::Mixer mixer;
  eng::VoiceId voice = mixer.add_voice();
  mixer.set_clip(voice, std::make_shared<const eng::AudioClip>("tone", mixer.rate(),
                                                               std::vector<float>{0.25f, -0.5f}));
  mixer.set_loop(voice, true);
  mixer.set_playing(voice, true);
  {
    auto audio = eng::SdlAudio::open(mixer);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio) << audio.error();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code ec;
    // A frame is two floats, 8 bytes, so this waits for four buffers; the deadline keeps a stalled
    // device from hanging the test.
    while (fs::file_size(file, ec) < 4 * eng::SdlAudio::kBufferFrames * 8 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }  // closed: the callback has stopped
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(file);
  ASSERT_GE(bytes.size(), 4u * eng::SdlAudio::kBufferFrames * 8);
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // Until the device is unpaused SDL may write silence of its own; the mixer's frames follow.
  size_t first = 0;
  while (first + 1 < samples.size() && samples[first] == 0 && samples[first + 1] == 0) first += 2;
  // Two buffers of stereo samples must be left after the silence, or the loop below could pass
  // having compared next to nothing.
  ASSERT_GE(samples.size() - first, 2u * eng::SdlAudio::kBufferFrames * 2)
      << "too little of the mixer's output";
  for (size_t i = first; i + 1 < samples.size(); i += 2) {
    ASSERT_EQ(samples[i], 0.25f) << "frame " << i / 2;
    ASSERT_EQ(samples[i + 1], -0.5f) << "frame " << i / 2;
  }
}

}  // namespace
