/*
 * Drives the mixer from the world's EarlyUpdate, turning seconds into whole sound frames.
 */
#include "engine/backend/null/null_audio.h"

#include <cmath>

#include "engine/audio/mixer.h"

namespace eng {

NullAudio::NullAudio(World& world, Mixer& mixer)
    : world_(world),
      mixer_(mixer),
      listener_(world.listen(FramePhase::EarlyUpdate, [this](float dt) { advance(dt); })) {}

NullAudio::~NullAudio() { world_.unlisten(listener_); }

void NullAudio::advance(float dt) {
  // At 48000 Hz, 0.0167 s is about 801.6 frames: 801 advance and 0.6 carries over, so rounding
  // never accumulates.
  double frames = carried_frames_ + static_cast<double>(dt) * mixer_.rate();
  double whole = std::floor(frames);
  carried_frames_ = frames - whole;
  mixer_.advance(static_cast<int>(whole));
}

}  // namespace eng
