// CorvaneSDK_musInfo: the settings of one clip in the audio manager's table.
//
//   CorvaneSDK_musInfo(true, true)               // music, looping ("BGM")
//   CorvaneSDK_musInfo(false, false)             // a sound effect
//   CorvaneSDK_musInfo(1.0f, false, false, 2.0f) // a sound not started again for 2 s
//   CorvaneSDK_musInfo(0.8f, "music", true)      // a rotation track from the bundle "music"
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"

class CorvaneSDK_musInfo {
 public:
  using Clip = std::shared_ptr<const eng::AudioClip>;

  float vol = 1;  // the clip's own volume, times the master volume
  bool isLoop = false;
  bool isMus = false;          // music (music switch) rather than a sound (sound switch)
  Clip clip;                   // preloaded clip; none: loaded on each play
  float curPlayTime = 0;       // seconds; where the clip was paused
  float intervalTime = 0;      // seconds after a start during which it is not started again
  bool isBgTakeTurns = false;  // a track of the background rotation
  std::string ABName;          // the asset bundle holding the clip; empty: a resource
  bool isAsyn = false;         // loaded on a later frame
  std::string dirName;         // resource folder in place of the game's own; empty: the game's

  // A clip outside the rotation. The interval is required so that a call with three
  // arguments cannot fall into this form by converting a bundle name to bool.
  CorvaneSDK_musInfo(float vol, bool isLoop, bool isMus, float intervalTime, Clip clip = nullptr,
                     std::string ABName = "", bool isAsyn = false, std::string dirName = "")
      : vol(vol),
        isLoop(isLoop),
        isMus(isMus),
        clip(std::move(clip)),
        intervalTime(intervalTime),
        ABName(std::move(ABName)),
        isAsyn(isAsyn),
        dirName(std::move(dirName)) {}

  // A clip at volume 1 with nothing else set.
  CorvaneSDK_musInfo(bool isMus, bool isLoop, std::string dirName = "")
      : isLoop(isLoop), isMus(isMus), dirName(std::move(dirName)) {}

  // A track of the background rotation: music that does not loop.
  CorvaneSDK_musInfo(float vol, std::string ABName, bool isAsyn)
      : vol(vol), isMus(true), isBgTakeTurns(true), ABName(std::move(ABName)), isAsyn(isAsyn) {}
};
