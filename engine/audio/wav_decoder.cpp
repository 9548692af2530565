/*
 * Decodes a WAV file in one pass over its chunks. The fmt chunk is checked and kept as a Format,
 * the first data chunk after it is converted to floats and ends the pass, and chunks with other
 * ids are skipped. Formats the sample conversion cannot handle are refused beforehand, so that
 * step has no error path.
 */
#include "engine/audio/wav_decoder.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
namespace {

constexpr int kFormatPcm = 1;
constexpr int kFormatFloat = 3;
constexpr int kFormatExtensible = 0xFFFE;

struct Format {
  int code = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// Little-endian reader that never reads past its span.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // The position never exceeds the size, so the subtraction cannot wrap. The reading calls below
  // do not check bounds themselves: callers must ask has() or know the size first.
  bool has(size_t n) const { return bytes_.size() - at_ >= n; }
  size_t left() const { return bytes_.size() - at_; }
  std::uint32_t u32() {
    return static_cast<std::uint32_t>(u16()) | static_cast<std::uint32_t>(u16()) << 16;
  }
  std::uint16_t u16() {
    std::uint16_t v = static_cast<std::uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  std::string_view fourcc() {
    std::string_view id(reinterpret_cast<const char*>(bytes_.data() + at_), 4);
    at_ += 4;
    return id;
  }
  std::span<const std::uint8_t> take(size_t n) {
    auto part = bytes_.subspan(at_, n);
    at_ += n;
    return part;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  size_t at_ = 0;
};

Result<Format> read_format(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < 16) return Error{"fmt chunk too short"};
  Reader r(chunk);
  Format f;
  f.code = r.u16();
  f.channels = r.u16();
  // A value too large for int turns negative here and is refused by the range check below.
  f.rate = static_cast<int>(r.u32());
  r.u32();  // byte rate
  r.u16();  // block align
  f.bits = r.u16();
  if (f.code == kFormatExtensible) {
    // 16 bytes of basic fields, 8 skipped and 2 for the code make 26.
    if (chunk.size() < 26) return Error{"extensible fmt chunk too short"};
    r.take(8);         // extension size, valid bits, channel mask
    // Replacing the code lets the checks below treat extensible files like plain ones.
    f.code = r.u16();  // first two bytes of the sub-format GUID
  }
  if (f.channels < 1 || f.channels > 2)
    return Error{std::to_string(f.channels) + " channels (mono or stereo only)"};
  if (f.rate < 1000 || f.rate > 384000) return Error{"sample rate " + std::to_string(f.rate)};
  bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24);
  bool flt = f.code == kFormatFloat && f.bits == 32;
  if (!pcm && !flt) {
    return Error{"sample format " + std::to_string(f.code) + " with " + std::to_string(f.bits) +
                 " bits (PCM 8/16/24 or float 32 only)"};
  }
  return f;
}

float decode_sample(const std::uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that their sign bit becomes its sign bit;
      // the shift back down then extends it. FF FF FF becomes -256, then -1.
      std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                 static_cast<std::uint32_t>(p[1]) << 16 |
                                                 static_cast<std::uint32_t>(p[2]) << 24);
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: {
      float v;
      // Copied bytewise because p need not be aligned for a float. The value is not clamped.
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

PcmAudio decode_samples(std::span<const std::uint8_t> data, const Format& f) {
  size_t bytes_per_sample = static_cast<size_t>(f.bits / 8);
  size_t frame_bytes = bytes_per_sample * static_cast<size_t>(f.channels);
  // Counts whole frames only: 10 bytes of 16-bit stereo hold 2 frames, so 4 samples, and the last
  // 2 bytes are dropped.
  size_t count = data.size() / frame_bytes * static_cast<size_t>(f.channels);
  PcmAudio pcm{f.rate, f.channels, std::vector<float>(count)};
  for (size_t i = 0; i < count; ++i)
    pcm.samples[i] = decode_sample(data.data() + i * bytes_per_sample, f);
  return pcm;
}

}  // namespace

Result<PcmAudio> decode_wav(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  if (!r.has(12) || r.fourcc() != "RIFF") return Error{"not a RIFF file"};
  r.u32();  // RIFF size: often wrong in the wild, the chunks are checked instead
  if (r.fourcc() != "WAVE") return Error{"not a WAVE file"};
  std::optional<Format> format;
  while (r.has(8)) {
    std::string_view id = r.fourcc();
    size_t size = r.u32();
    // Must come before take(), which does not check the size.
    if (size > r.left()) return Error{"file cut short inside a chunk"};
    auto chunk = r.take(size);
    // A missing pad byte after the last chunk is accepted.
    if (size % 2 && r.has(1)) r.take(1);  // chunks are padded to even sizes
    if (id == "fmt ") {
      auto f = read_format(chunk);
      if (!f) return Error{f.error()};
      format = *f;
    } else if (id == "data") {
      if (!format) return Error{"data before the fmt chunk"};
      return decode_samples(chunk, *format);
    }
  }
  return Error{format ? "no data chunk" : "no fmt chunk"};
}

}  // namespace eng
