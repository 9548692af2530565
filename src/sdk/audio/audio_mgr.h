// CorvaneSDK_AudioMgr: plays the game's music and sound effects by name, from a table of
// known clips. Each started clip gets its own AudioSource on one holder object "Sound"
// (kept across scenes); a source that has ended is destroyed on the next frame, a paused
// one stays.
//
// - The music, sound and vibration switches and the master volume are the stored settings
//   "Key_BgMusic", "Key_Sound", "Key_Vibrate" and "Key_AudioVol" (no prefix), read again
//   whenever "musTogChange", "soundTogChange", "vibrateTogChange" or "audioVolChange" is
//   published. A switch that is off silently drops plays of its kind; switching music on
//   starts the background music.
// - Music that already plays is not started a second time; a clip with an interval is not
//   started again until that many seconds after its last start.
// - The background rotation plays the table's rotation tracks one after the other, each
//   for its clip's length, and starts over after the last.
// - A name missing from the table logs " 声音资源:" + name + "未初始化"; a clip that cannot
//   be loaded logs a warning once and is not looked for again until the table is cleared.
//   Neither plays anything.
//
//   auto& audio = CorvaneSDK_AudioMgr::GetInstance();
//   audio.Init({{"BGM", CorvaneSDK_musInfo(true, true)}, {"btn", CorvaneSDK_musInfo(false,
//   false)}},
//              false, false, false);
//   audio.PlayAudio("btn");
//
// Main thread only. Sections: table | playing | by name and kind | rotation | volume and
// vibration
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/sdk/audio/audio_type.h"
#include "src/sdk/audio/mus_info.h"
#include "src/sdk/runtime/event_action.h"
#include "src/sdk/runtime/singleton_auto_mono.h"

class CorvaneSDK_AudioMgr : public CorvaneSDK_SingletonAutoMono<CorvaneSDK_AudioMgr> {
 public:
  // Clip name -> settings, in the order given (the rotation follows it).
  using AudioTable = std::vector<std::pair<std::string, CorvaneSDK_musInfo>>;
  // Receives the source of a clip that has just started.
  using SourceCallback = std::function<void(eng::AudioSource*)>;

  // A started source and the table name of its clip, by which it is found again.
  struct PlayingAudio {
    eng::Ref<eng::AudioSource> source;
    std::string name;
  };

  bool isLoadAll = false;  // every clip of the table is preloaded
  AudioTable audioInfo;
  std::vector<std::string> BgTakeTurnsAudioName;  // rotation tracks, in table order
  eng::Ref<eng::Node> audioObj;                   // the holder "Sound", made on first play
  std::vector<PlayingAudio> audioList;            // sources that play or are paused
  std::vector<eng::Ref<eng::AudioSource>> audioPauseList;
  // Clips in their cool-down -> the moment (world time in seconds) it ends.
  std::map<std::string, double, std::less<>> intervalNoArrivedAudioName;
  float audioValue = 1;  // master volume
  bool musicStateIsOn = true;
  bool soundStatueIsOn = true;
  bool vibrateStatueIsOn = true;
  bool isInit = false;
  std::int32_t BgTakeTurnsInd = 0;  // the current rotation track
  EventAction<> musicChangeFun;
  EventAction<> soundChangeFun;
  EventAction<> vibrateChangeFun;
  EventAction<> volChangeFun;
  std::int32_t TurnsAudioTimerId = -1;  // the switch to the next rotation track

  // --- table ---
  // Takes the table. The first call (and the first after ClearAudioData) also collects the
  // rotation tracks, starts listening to the four settings events and reads the stored
  // settings; music starts then only when isPlayOInit, and the switch to music later
  // plays the rotation instead of the background music when isBgTakeTurns and there are
  // tracks. With isLoadWhenInit every clip is preloaded.
  void Init(AudioTable audioInfoTemp, bool isLoadWhenInit, bool isPlayOInit, bool isBgTakeTurns);
  // Stops everything and forgets the table, the lists, the rotation and the listeners.
  void ClearAudioData();
  // Preloads every clip of the table that has none (from "audio/" + name below the game's
  // folder, or below dirName).
  void loadClip();

  // --- playing ---
  // Starts a clip of the table; callBack receives its source. path, when given, is the
  // whole resource path of a clip that is not preloaded.
  void PlayAudio(std::string_view name, SourceCallback callBack = {}, std::string_view path = "");
  // PlayAudio after delayTime seconds.
  void PlayAudioDelayTime(float delayTime, std::string_view name, SourceCallback callBack = {});
  // The clip's length in seconds, handed to resovel (at once, or once loaded).
  void GetAudioTime(std::string_view name, std::function<void(float)> resovel);

  // --- by name and kind ---
  // Stop, pause and resume (from the saved position) the first source of a clip.
  void StopAudio(std::string_view name);
  void PauseSound(std::string_view name);
  void ResumeSound(std::string_view name);
  // The same for every source of a kind; ResumeAllSound only resumes paused sources.
  void StopAllAudio(CorvaneSDK_AudioType audioType = CorvaneSDK_AudioType::All);
  void PauseAllAudio(CorvaneSDK_AudioType audioType = CorvaneSDK_AudioType::All);
  void ResumeAllSound(CorvaneSDK_AudioType audioType = CorvaneSDK_AudioType::All);

  // --- rotation ---
  // Plays rotation track curBgInd (0 past the last) and switches to the next at its end.
  void PlayBgTakeTurns(std::int32_t curBgInd);
  // Pauses the current track; the pending switch waits for the resume.
  void PauseBgTakeTurns();
  // Resumes the current track from where it was paused; without one, starts the rotation
  // from track 0 when isPlayIfHaveNo.
  void ResumeBgTakeTurns(bool isPlayIfHaveNo);
  void StopBgTakeTurns();

  // --- volume and vibration ---
  // Sets the master volume: every source plays at its clip's vol times value.
  void ChangeAudioValue(float value);
  // With vibration on: resovel when given, else the phone's standard vibration.
  void vibrate(const std::function<void()>& resovel = {});
  // With vibration on, on Android: the native vibration for s.
  void vibrateByPlatform(std::int32_t s);

 protected:
  void update(float dt) override;
  void on_destroy() override;

 private:
  using Clip = CorvaneSDK_musInfo::Clip;
  using ClipUse = std::function<void(const Clip&)>;
  using Playing = std::vector<PlayingAudio>::iterator;

  CorvaneSDK_musInfo* info_of(std::string_view name);
  // The first live source of a clip, or audioList.end().
  Playing first_source(std::string_view name);
  bool matches(const PlayingAudio& playing, CorvaneSDK_AudioType audioType);
  // A source of the clip is playing.
  bool is_heard(std::string_view name) const;
  bool is_paused(const eng::AudioSource* source) const;
  bool in_cool_down(std::string_view name);
  eng::Node* holder();
  // Resource path of a clip that is not preloaded.
  static std::string clip_path(std::string_view name, const CorvaneSDK_musInfo& info);
  // Hands the clip to use the way the entry says: preloaded, from its bundle or from the
  // resources, at once or on a later frame. A clip that cannot be had is logged.
  void with_clip(const std::string& name, const CorvaneSDK_musInfo& info, std::string path,
                 ClipUse use);
  void start_source(const std::string& name, const Clip& clip, const SourceCallback& callBack);

  // Stops, destroys and forgets a source; the entry's saved position goes back to 0.
  Playing remove_source(Playing playing);
  void pause_source(PlayingAudio& playing);
  void resume_source(PlayingAudio& playing);
  void unpause(const eng::AudioSource* source);

  const std::string* current_track() const;
  void play_background();
  void switch_track_after(float seconds);
  void cancel_rotation_timer();

  void add_listeners(bool isPlayOInit);
  void remove_listeners();

  bool bgTakeTurnsOn_ = false;  // the switch to music starts the rotation
  // Clips (bundle and name, or resource path) whose load failed: an effect played every few
  // seconds would otherwise look for a missing file on each play.
  std::set<std::string, std::less<>> unloadable_;
};
