// CorvaneSDK_AudioType: which playing clips an all-at-once operation of the audio manager
// applies to.
#pragma once

#include <cstdint>

enum class CorvaneSDK_AudioType : std::int32_t {
  All = 0,    // every clip
  Sound = 1,  // sound effects (the sound switch)
  Mus = 2,    // music (the music switch)
};
