// NullAudio: the audio backend without a device. Each frame it advances the mixer's
// voices by the frame's time, so sources end, loop and report their time as if heard,
// deterministically. Used by tests and headless runs.
// Threads: main thread only (it runs inside World::step).
#pragma once

#include "engine/core/world.h"

namespace eng {

class Mixer;

class NullAudio {
 public:
  // Advances this mixer at the start of every frame of the world.
  NullAudio(World& world, Mixer& mixer);
  ~NullAudio();
  NullAudio(const NullAudio&) = delete;
  NullAudio& operator=(const NullAudio&) = delete;

 private:
  void advance(float dt);

  World& world_;
  Mixer& mixer_;
  ListenerId listener_;
  double carried_frames_ = 0;  // the fraction of a frame not yet advanced
};

}  // namespace eng
