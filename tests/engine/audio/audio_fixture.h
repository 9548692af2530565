// Small clips and WAV files made in memory for the audio tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio_test {

constexpr int kRate = 1000;  // small numbers keep frames and seconds easy to read

// A stereo clip whose frame i holds value(i) on both channels.
template <class F>
std::shared_ptr<const eng::AudioClip> clip_of(int frames, F value) {
  std::vector<float> s;
  for (int i = 0; i < frames; ++i) s.insert(s.end(), 2, static_cast<float>(value(i)));
  return std::make_shared<const eng::AudioClip>("test", kRate, std::move(s));
}

// A clip of one constant value.
inline std::shared_ptr<const eng::AudioClip> constant_clip(int frames, float v) {
  return clip_of(frames, [v](int) { return v; });
}

// A clip whose frame i holds i / 1000, so a sample tells the frame it came from.
inline std::shared_ptr<const eng::AudioClip> ramp_clip(int frames) {
  return clip_of(frames, [](int i) { return i / 1000.0; });
}

inline void put16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<int>(v & 0xFFFF));
  put16(out, static_cast<int>(v >> 16));
}
inline void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAV file with a fmt chunk and a data chunk of these bytes.
inline std::vector<std::uint8_t> wav_file(int format, int channels, int rate, int bits,
                                          const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  put_tag(out, "RIFF");
  put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, format);
  put16(out, channels);
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(out, channels * bits / 8);
  put16(out, bits);
  put_tag(out, "data");
  put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// 16-bit samples as little-endian bytes.
inline std::vector<std::uint8_t> pcm16(const std::vector<int>& samples) {
  std::vector<std::uint8_t> out;
  for (int s : samples) put16(out, s);
  return out;
}

}  // namespace audio_test
