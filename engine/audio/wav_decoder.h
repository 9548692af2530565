// WAV files: RIFF/WAVE with PCM samples of 8, 16 or 24 bits or 32-bit floats, mono or
// stereo, at any rate. Anything else, or a file cut short, is an error naming the fault.
#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/pcm_audio.h"
#include "engine/services/result.h"

namespace eng {

// Decodes a whole WAV file held in memory.
Result<PcmAudio> decode_wav(std::span<const std::uint8_t> bytes);

}  // namespace eng
