/*
 * Decodes WAV bytes built in memory and follows the samples on into clips. The decoder gives
 * interleaved floats with a rate and channel count, or an error text; a clip turns these into
 * stereo at the mixer's rate, and AudioClip::load adds the path lookup, the cache and the logging.
 * The tests take these stages in that order, the last of them with real files in a temporary
 * folder.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "engine/assets/resource_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace {

using audio_test::pcm16;
using audio_test::wav_file;
using Bytes = std::vector<std::uint8_t>;

// The samples are interleaved and compared exactly, which works because each expected value is a
// fraction over a power of two.
struct DecodeCase {
  const char* name;
  Bytes file;
  int channels;
  std::vector<float> samples;
};

// Every frame of a clip as the mixer adds it at full volume onto a given output.
std::vector<float> added_frames(const eng::AudioClip& clip, std::vector<float> onto) {
  // Growing fills with zeros: an empty onto becomes silence, and {1, -1} is frame 0 followed by
  // silent frames.
  onto.resize(static_cast<size_t>(clip.frames()) * 2);
  clip.mix_into(onto.data(), 0, clip.frames(), 1.0f);
  return onto;
}

Bytes float_bytes(std::vector<float> v) {
  Bytes out(v.size() * 4);
  // Copies the floats in the machine's byte order, which is the order WAV wants on a little-endian
  // machine.
  std::memcpy(out.data(), v.data(), out.size());
  return out;
}

TEST(Wav, DecodesEachSampleFormat) {
  // 8-bit samples are unsigned around 128, so 255 gives 127 / 128 and 0 gives -1. The wider
  // integers are signed and little-endian: FF FF 3F is 4194303, one step below half of 8388608. In
  // the last case three samples make one stereo frame and a half, and the half goes.
  std::vector<DecodeCase> cases = {
      {"8-bit mono", wav_file(1, 1, 8000, 8, {0, 128, 255}), 1, {-1, 0, 127 / 128.0f}},
      {"16-bit stereo",
       wav_file(1, 2, 44100, 16, pcm16({-32768, 16384, 0, 32767})),
       2,
       {-1, 0.5f, 0, 32767 / 32768.0f}},
      {"24-bit mono",
       wav_file(1, 1, 48000, 24, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x3F}),
       1,
       {-1, 0.5f - 1 / 8388608.0f}},
      {"32-bit float", wav_file(3, 1, 22050, 32, float_bytes({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
      {"a partial last frame is dropped",
       wav_file(1, 2, 8000, 16, pcm16({1000, 2000, 3000})),
       2,
       {1000 / 32768.0f, 2000 / 32768.0f}},
  };
  for (const auto& c : cases) {
    auto pcm = eng::decode_wav(c.file);
    ASSERT_TRUE(pcm) << c.name << ": " << pcm.error();
    EXPECT_EQ(pcm->channels, c.channels) << c.name;
    EXPECT_EQ(pcm->samples, c.samples) << c.name;
  }
}

TEST(Wav, SkipsOtherChunksIncludingOddSizedOnes) {
  Bytes file = wav_file(1, 1, 8000, 16, pcm16({8192}));
  // Insert a 3-byte "LIST" chunk (padded to 4) before the data chunk.
  Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // 36 is 12 bytes of RIFF header plus 8 + 16 of fmt chunk, where the data chunk starts. The size
  // in the RIFF header stays at the old value, which ends at byte 46, while the data chunk now
  // starts at 48; the decoder has to go on past it. It also has to step over the pad byte, which
  // the chunk's size of 3 leaves out.
  file.insert(file.begin() + 36, list.begin(), list.end());
  auto pcm = eng::decode_wav(file);
  ASSERT_TRUE(pcm) << pcm.error();
  EXPECT_EQ(pcm->samples, (std::vector<float>{0.25f}));
  EXPECT_EQ(pcm->rate, 8000);
}

TEST(Wav, RejectsBrokenOrUnsupportedFiles) {
  Bytes good = wav_file(1, 1, 8000, 16, pcm16({1, 2, 3, 4}));
  // The data chunk still announces 8 bytes but only 5 follow. That is an error, unlike a partial
  // frame inside a complete chunk.
  Bytes truncated(good.begin(), good.end() - 3);
  Bytes data_first = good;
  // Only the tag at offset 12 changes; the size stays valid, so the chunk is skipped and the data
  // arrives with no format known.
  std::memcpy(data_first.data() + 12, "junk", 4);  // the fmt chunk becomes an unknown one
  Bytes wave_missing = good;
  std::memcpy(wave_missing.data() + 8, "AVI ", 4);
  // The cuts fall at chosen places: 11 is one byte short of the RIFF header, 30 lies inside the
  // fmt body, and 36 is right after it.
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"header only", Bytes(good.begin(), good.begin() + 11)},
      {"not RIFF", Bytes(40, 'x')},
      {"not WAVE", wave_missing},
      {"data chunk cut short", truncated},
      {"fmt chunk cut short", Bytes(good.begin(), good.begin() + 30)},
      {"data before fmt", data_first},
      {"no data", Bytes(good.begin(), good.begin() + 36)},
      {"three channels", wav_file(1, 3, 8000, 16, pcm16({1, 2, 3}))},
      {"12-bit", wav_file(1, 1, 8000, 12, pcm16({1}))},
      {"ADPCM", wav_file(2, 1, 8000, 4, {1, 2})},
      {"zero rate", wav_file(1, 1, 0, 16, pcm16({1}))},
  };
  for (const auto& c : cases) {
    auto pcm = eng::decode_wav(c.file);
    EXPECT_FALSE(pcm) << c.name;
    EXPECT_FALSE(pcm.error().empty()) << c.name;
  }
}

TEST(PcmAudio, MonoIsDoubledAndResampledLinearlyAsTheMixerReadsIt) {
  eng::AudioClip up("up", eng::PcmAudio{500, 1, {0.0f, 1.0f}}, 1000);
  // Two frames at 500 become four at 1000, read at 0, 0.5, 1 and 1.5. The last lies past the final
  // sample and holds its value; each mono value then goes to both channels.
  EXPECT_EQ(up.frames(), 4);
  EXPECT_EQ(added_frames(up, {}), (std::vector<float>{0, 0, 0.5f, 0.5f, 1, 1, 1, 1}));
  EXPECT_EQ(added_frames(up, {1, -1}), (std::vector<float>{1, -1, 0.5f, 0.5f, 1, 1, 1, 1}))
      << "added onto what is there";
  eng::AudioClip down("down", {2000, 2, {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.4f, -0.4f}},
                      1000);
  // Halving the rate reads frames 0 and 2, so 0.2 and 0.4 are not heard.
  EXPECT_EQ(added_frames(down, {}), (std::vector<float>{0.1f, -0.1f, 0.3f, -0.3f}));
  EXPECT_EQ(eng::AudioClip("empty", eng::PcmAudio{22050, 1, {}}, 48000).frames(), 0);
}

// A resource folder with clip files, for the loading tests.
class ClipStore : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("tavoro_clips_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "sfx");
    // Must come before any load, since clips are converted to the current mixer's rate.
    mixer_.make_current();
    eng::log::set_sink(
        [this](eng::log::Level, std::string_view line) { log_ += std::string(line) + "\n"; });
  }
  void TearDown() override {
    // The sink writes to this fixture's log_, so it has to be taken out before the fixture is
    // gone.
    eng::log::set_sink(nullptr);
    eng::AudioClip::clear_cache();
    std::filesystem::remove_all(root_);
  }
  void write(const std::string& name, const Bytes& bytes) {
    std::ofstream(root_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path root_;
  eng::Run run_;  // the mixer belongs to the run
  // A rate unlike that of the files, so a clip that was not converted would show.
  eng::Mixer mixer_{16000};
  std::string log_;
};

TEST_F(ClipStore, LoadsAtTheMixerRateOncePerPath) {
  write("sfx/beep.wav", wav_file(1, 1, 8000, 16, pcm16(std::vector<int>(4000, 1000))));
  eng::ResourceStore store(root_.string());
  auto clip = eng::AudioClip::load(store, "sfx/beep");
  ASSERT_TRUE(clip) << log_;
  EXPECT_EQ(clip->rate(), 16000);
  // 4000 frames at 8000 are 0.5 s, which is 8000 frames at 16000.
  EXPECT_EQ(clip->frames(), 8000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->name(), "sfx/beep");
  EXPECT_EQ(eng::AudioClip::load(store, "sfx/beep"), clip) << "cached per path";
}

TEST_F(ClipStore, MissingOrBrokenClipLogsItsPathAndGivesNothing) {
  Bytes good = wav_file(1, 1, 8000, 16, pcm16({1, 2, 3, 4}));
  // Leaves 3 of the 8 data bytes, so the file is found but does not decode.
  write("sfx/cut.wav", Bytes(good.begin(), good.end() - 5));
  eng::ResourceStore store(root_.string());
  EXPECT_EQ(eng::AudioClip::load(store, "sfx/cut"), nullptr);
  EXPECT_NE(log_.find("sfx/cut"), std::string::npos) << log_;
  EXPECT_EQ(eng::AudioClip::load(store, "sfx/none"), nullptr);
  // log_ still holds the first failure's lines, so each check looks for its own path.
  EXPECT_NE(log_.find("sfx/none"), std::string::npos) << log_;
}

}  // namespace
