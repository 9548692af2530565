/*
 * Plays sounds by name from a table. A request passes the cool-down check, finds its table entry,
 * gets a clip (from the table, a bundle or a resource) and starts a new source on one shared node.
 * One list holds the started sources and a second the paused ones, which keeps update from
 * clearing those away. Background tracks take turns through a one-shot timer that stops one track
 * and plays the next. Init fills the table and adds the listeners for the stored switches, so it
 * has to come before any play.
 */
#include "src/sdk/audio/audio_mgr.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "src/sdk/assets/ab_load_mgr.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_event_value.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"

namespace {

constexpr std::string_view kHolderName = "Sound";

void warn_not_in_table(std::string_view name) { eng::log::warn(" 声音资源:", name, "未初始化"); }

}  // namespace

// --- table ---

void CorvaneSDK_AudioMgr::Init(AudioTable audioInfoTemp, bool isLoadWhenInit, bool isPlayOInit,
                               bool isBgTakeTurns) {
  // A repeated Init only swaps the table: the rotation list, in table order, and the listeners
  // stay as first made until ClearAudioData.
  audioInfo = std::move(audioInfoTemp);
  if (isInit) return;
  BgTakeTurnsAudioName.clear();
  for (const auto& [name, info] : audioInfo)
    if (info.isBgTakeTurns) BgTakeTurnsAudioName.push_back(name);
  bgTakeTurnsOn_ = isBgTakeTurns;
  add_listeners(isPlayOInit);
  // The stored volume applies before anything starts.
  volChangeFun();
  // Each event makes the handler added above read its stored switch. isInit is still false here,
  // so the music handler starts the background only if isPlayOInit is set; from then on a toggle
  // acts at once.
  auto& events = CorvaneSDK_EventCenter::GetInstance();
  events.EventTrigger(CorvaneSDK_GlobalEventValue::soundTogChange);
  events.EventTrigger(CorvaneSDK_GlobalEventValue::musTogChange);
  events.EventTrigger(CorvaneSDK_GlobalEventValue::vibrateTogChange);
  isInit = true;
  if (isLoadWhenInit && !isLoadAll) loadClip();
}

void CorvaneSDK_AudioMgr::ClearAudioData() {
  // Must come before the lists are cleared, since it finds the sources to stop and destroy through
  // audioList.
  StopAllAudio(CorvaneSDK_AudioType::All);
  audioList.clear();
  audioPauseList.clear();
  intervalNoArrivedAudioName.clear();
  BgTakeTurnsAudioName.clear();
  BgTakeTurnsInd = 0;
  audioInfo.clear();
  isInit = false;
  isLoadAll = false;
  bgTakeTurnsOn_ = false;
  unloadable_.clear();
  cancel_rotation_timer();
  remove_listeners();
}

void CorvaneSDK_AudioMgr::loadClip() {
  for (auto& [name, info] : audioInfo) {
    if (info.clip) continue;
    std::string path = clip_path(name, info);
    info.clip = CorvaneSDK_ResMgr::GetInstance().LoadByPath<eng::AudioClip>(path);
    if (info.clip) continue;
    eng::log::warn("audio clip \"", name, "\" not found at ", path);
    // Remembered so that with_clip gives up on this path at once instead of loading again at each
    // play.
    unloadable_.insert(path);
  }
  isLoadAll = true;
}

// --- playing ---

void CorvaneSDK_AudioMgr::PlayAudio(std::string_view name, SourceCallback callBack,
                                    std::string_view path) {
  // The interval begins when a source starts, not when it is asked for, so a second request made
  // while the first clip is still loading is not held back by the first.
  if (in_cool_down(name)) return;
  const CorvaneSDK_musInfo* info = info_of(name);
  if (!info) return warn_not_in_table(name);
  std::string clipName(name);
  with_clip(clipName, *info, std::string(path),
            [this, clipName, callBack = std::move(callBack)](const Clip& clip) {
              start_source(clipName, clip, callBack);
            });
}

void CorvaneSDK_AudioMgr::PlayAudioDelayTime(float delayTime, std::string_view name,
                                             SourceCallback callBack) {
  // The name is copied because the view may be gone when the timer fires. Cool-down, table entry
  // and switches are checked then, not now.
  CorvaneSDKTimer::Once(
      delayTime,
      [this, name = std::string(name), callBack = std::move(callBack)] {
        PlayAudio(name, callBack);
      },
      node());
}

void CorvaneSDK_AudioMgr::GetAudioTime(std::string_view name, std::function<void(float)> resovel) {
  const CorvaneSDK_musInfo* info = info_of(name);
  if (!info) return warn_not_in_table(name);
  // Fetches the clip as a play would but starts no source. With a clip already in the table
  // resovel runs before this returns; an entry marked isAsyn may answer on a later frame, and a
  // clip that cannot be loaded gives no answer.
  with_clip(std::string(name), *info, "", [resovel = std::move(resovel)](const Clip& clip) {
    if (resovel) resovel(clip->length());
  });
}

void CorvaneSDK_AudioMgr::with_clip(const std::string& name, const CorvaneSDK_musInfo& info,
                                    std::string path, ClipUse use) {
  // A clip in the table wins over a path given by the caller. Clips loaded further down are passed
  // to use but not stored in the table.
  if (info.clip) return use(info.clip);
  // A bundle's clips are found by name; a resource by its path.
  if (!info.ABName.empty()) {
    // For a bundle this text is only the key in unloadable_: clip "click" of bundle "ui" becomes
    // "ui:click". It replaces any path the caller gave.
    path = info.ABName + ":" + name;
  } else if (path.empty()) {
    path = clip_path(name, info);
  }
  // The failure was logged when the key was added, so later requests end here silently and use is
  // not called.
  if (unloadable_.contains(path)) return;
  // Loads may finish after this manager is gone.
  auto guarded = [self = eng::Ref<CorvaneSDK_AudioMgr>(this), name, path,
                  use = std::move(use)](const Clip& clip) {
    if (!self) return;
    // The immediate resource load comes here with none for a missing clip too. The later-frame
    // load does not call back for a missing one, so that path is not remembered and the next play
    // tries it again.
    if (!clip) {
      self->unloadable_.insert(path);
      return eng::log::warn("audio clip \"", name, "\" could not be loaded");
    }
    use(clip);
  };
  if (!info.ABName.empty()) {
    auto& bundles = CorvaneSDK_ABLoadMgr::GetInstance();
    if (info.isAsyn) return bundles.LoadAsyn<eng::AudioClip>(name, info.ABName, guarded, false);
    return bundles.Load<eng::AudioClip>(name, info.ABName, guarded, false);
  }
  auto& resources = CorvaneSDK_ResMgr::GetInstance();
  if (info.isAsyn) return resources.LoadAsyncByPath<eng::AudioClip>(std::move(path), guarded);
  guarded(resources.LoadByPath<eng::AudioClip>(path));
}

void CorvaneSDK_AudioMgr::start_source(const std::string& name, const Clip& clip,
                                       const SourceCallback& callBack) {
  // The table may have changed while the clip was loading.
  const CorvaneSDK_musInfo* info = info_of(name);
  if (!info) return;
  // Music already playing is neither restarted nor doubled, and callBack is not run. Other sounds
  // may overlap themselves.
  if (info->isMus && is_heard(name)) return;
  // A request made while its switch is off is dropped, not kept for later. For a rotation track
  // this also means that no new timer is set, as callBack does that.
  if (!(info->isMus ? musicStateIsOn : soundStatueIsOn)) return;

  auto* source = holder()->add_component<eng::AudioSource>();
  source->set_clip(clip);
  source->set_loop(info->isLoop);
  // An entry volume of 0.5 under an overall volume of 0.8 plays at 0.4.
  source->set_volume(info->vol * audioValue);
  source->play();
  audioList.push_back({source, name});
  if (info->isMus) eng::log::info("play---muisc:", name);
  if (info->intervalTime > 0)
    intervalNoArrivedAudioName[name] = eng::world().time() + info->intervalTime;
  // Called last, when the source is playing and listed, so the callback can already stop or pause
  // it by name.
  if (callBack) callBack(source);
}

void CorvaneSDK_AudioMgr::update(float) {
  // From the end, so that removing keeps the walk simple.
  for (size_t i = audioList.size(); i-- > 0;) {
    eng::AudioSource* source = audioList[i].source.get();
    // Paused sources count as in use; without that check a pause would end with the source
    // destroyed at the next update.
    if (source && (source->is_playing() || is_paused(source))) continue;
    if (source) {
      source->destroy();
    } else {
      // The source was destroyed elsewhere, so there is no pointer left to look up in the paused
      // list; its entry there has turned null and is swept out with any others.
      std::erase_if(audioPauseList,
                    [](const eng::Ref<eng::AudioSource>& paused) { return !paused; });
    }
    audioList.erase(audioList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// --- by name and kind ---

void CorvaneSDK_AudioMgr::StopAudio(std::string_view name) {
  // Of several live sources with this name only the one started first is stopped, because
  // audioList is in starting order. Pausing and resuming by name pick the same way.
  if (Playing playing = first_source(name); playing != audioList.end()) remove_source(playing);
}

void CorvaneSDK_AudioMgr::PauseSound(std::string_view name) {
  if (Playing playing = first_source(name); playing != audioList.end()) pause_source(*playing);
}

void CorvaneSDK_AudioMgr::ResumeSound(std::string_view name) {
  if (Playing playing = first_source(name); playing != audioList.end()) resume_source(*playing);
}

void CorvaneSDK_AudioMgr::StopAllAudio(CorvaneSDK_AudioType audioType) {
  // Erasing invalidates the iterator, so the walk goes on from the one remove_source returns.
  for (Playing playing = audioList.begin(); playing != audioList.end();)
    playing = matches(*playing, audioType) ? remove_source(playing) : std::next(playing);
}

void CorvaneSDK_AudioMgr::PauseAllAudio(CorvaneSDK_AudioType audioType) {
  for (PlayingAudio& playing : audioList)
    if (matches(playing, audioType)) pause_source(playing);
}

void CorvaneSDK_AudioMgr::ResumeAllSound(CorvaneSDK_AudioType audioType) {
  for (PlayingAudio& playing : audioList) {
    eng::AudioSource* source = playing.source.get();
    // Sources that were not paused are left out, because resume_source would throw them back to
    // the position last stored for their name.
    if (source && is_paused(source) && !source->is_playing() && matches(playing, audioType))
      resume_source(playing);
  }
}

CorvaneSDK_AudioMgr::Playing CorvaneSDK_AudioMgr::remove_source(Playing playing) {
  if (eng::AudioSource* source = playing->source.get()) {
    source->stop();
    source->destroy();
    unpause(source);
  }
  // The next resume under this name must not jump to the position of a source that is gone.
  if (CorvaneSDK_musInfo* info = info_of(playing->name)) info->curPlayTime = 0;
  return audioList.erase(playing);
}

void CorvaneSDK_AudioMgr::pause_source(PlayingAudio& playing) {
  eng::AudioSource* source = playing.source.get();
  if (!source) return;
  // The position is stored in the table entry, so sources of one name share it and the last one
  // paused sets it.
  if (CorvaneSDK_musInfo* info = info_of(playing.name)) info->curPlayTime = source->time();
  if (!is_paused(source)) audioPauseList.push_back(source);
  source->pause();
}

// A resumed source leaves the paused list, so that it is cleaned up once it ends.
void CorvaneSDK_AudioMgr::resume_source(PlayingAudio& playing) {
  eng::AudioSource* source = playing.source.get();
  if (!source) return;
  if (const CorvaneSDK_musInfo* info = info_of(playing.name)) source->set_time(info->curPlayTime);
  source->resume();
  unpause(source);
}

void CorvaneSDK_AudioMgr::unpause(const eng::AudioSource* source) {
  std::erase_if(audioPauseList,
                [source](const eng::Ref<eng::AudioSource>& paused) { return paused == source; });
}

// --- rotation ---

void CorvaneSDK_AudioMgr::PlayBgTakeTurns(std::int32_t curBgInd) {
  if (BgTakeTurnsAudioName.empty()) return;
  // This is what closes the circle: with three tracks the timer asks for index 3 after the last
  // one and gets 0. A single track follows itself.
  if (curBgInd < 0 || static_cast<size_t>(curBgInd) >= BgTakeTurnsAudioName.size()) curBgInd = 0;
  BgTakeTurnsInd = curBgInd;
  // The timer is set when the source starts, so time spent loading the clip does not shorten the
  // track's turn.
  PlayAudio(BgTakeTurnsAudioName[static_cast<size_t>(curBgInd)],
            [this](eng::AudioSource* source) { switch_track_after(source->clip_length()); });
}

// Pausing also holds back the switch to the next track, which would otherwise start
// music while the player has it paused; resuming sets it again.
void CorvaneSDK_AudioMgr::PauseBgTakeTurns() {
  const std::string* track = current_track();
  if (!track) return;
  PauseSound(*track);
  cancel_rotation_timer();
}

void CorvaneSDK_AudioMgr::ResumeBgTakeTurns(bool isPlayIfHaveNo) {
  const std::string* track = current_track();
  Playing playing = track ? first_source(*track) : audioList.end();
  // Without a live source for the current track there is nothing to resume, and the rotation
  // begins again at its first track if the caller wants that.
  if (playing == audioList.end()) {
    if (isPlayIfHaveNo) PlayBgTakeTurns(0);
    return;
  }
  resume_source(*playing);
  // Read after resume_source, which puts the stored position back: a 180-second track paused at 60
  // switches in 120 seconds.
  switch_track_after(playing->source->clip_length() - playing->source->time());
}

void CorvaneSDK_AudioMgr::StopBgTakeTurns() {
  const std::string* track = current_track();
  if (!track) return;
  // BgTakeTurnsInd is left as it is, since the timer callback works out the next track from it
  // after this call.
  StopAudio(*track);
  cancel_rotation_timer();
}

const std::string* CorvaneSDK_AudioMgr::current_track() const {
  // An empty rotation has no valid index, and a negative one turns into a huge size_t, so both
  // give nullptr.
  if (static_cast<size_t>(BgTakeTurnsInd) >= BgTakeTurnsAudioName.size()) return nullptr;
  return &BgTakeTurnsAudioName[static_cast<size_t>(BgTakeTurnsInd)];
}

void CorvaneSDK_AudioMgr::play_background() {
  // The rotation needs both the flag from Init and at least one marked entry; otherwise the single
  // default track plays.
  if (bgTakeTurnsOn_ && !BgTakeTurnsAudioName.empty()) {
    PlayBgTakeTurns(0);
  } else {
    PlayAudio(CorvaneSDK_GlobalValue::bgMus);
  }
}

// The rotation timer dies with this manager's object (kept across scenes). A timer made in
// the current frame cannot be removed yet, so a replaced one also checks that it is still
// the rotation's timer when it fires.
void CorvaneSDK_AudioMgr::switch_track_after(float seconds) {
  cancel_rotation_timer();
  // The lambda needs the id before Once has returned it, so both share one cell that is filled
  // afterwards. If timer 7 was replaced by timer 8, its callback finds 7 against 8 and does
  // nothing.
  auto id = std::make_shared<std::int32_t>();
  *id = TurnsAudioTimerId = CorvaneSDKTimer::Once(
      seconds,
      [this, id] {
        if (*id != TurnsAudioTimerId) return;
        // The old track goes first, while current_track still points at it. In a rotation of one,
        // start_source could otherwise refuse the track as already heard.
        StopBgTakeTurns();
        PlayBgTakeTurns(BgTakeTurnsInd + 1);
      },
      node());
}

void CorvaneSDK_AudioMgr::cancel_rotation_timer() {
  if (TurnsAudioTimerId > 0) CorvaneSDKTimer::removeTimer(TurnsAudioTimerId);
  // No real timer has this value, so a callback that still fires after a cancel fails its id
  // check.
  TurnsAudioTimerId = -1;
}

// --- volume and vibration ---

void CorvaneSDK_AudioMgr::ChangeAudioValue(float value) {
  audioValue = value;
  for (const PlayingAudio& playing : audioList) {
    const CorvaneSDK_musInfo* info = info_of(playing.name);
    // Always worked out from the entry's own volume, so changes do not pile up: at 0.5, an overall
    // 0.2 gives 0.1 and a later 1 gives 0.5 again.
    if (playing.source && info) playing.source->set_volume(info->vol * value);
  }
}

void CorvaneSDK_AudioMgr::vibrate(const std::function<void()>& resovel) {
  if (!vibrateStatueIsOn) return;
  // A given callback replaces the device's vibration; it is not run in addition to it.
  if (resovel) return resovel();
  eng::Device::instance().vibrate(eng::Vibration::Standard);
}

void CorvaneSDK_AudioMgr::vibrateByPlatform(std::int32_t s) {
  if (!vibrateStatueIsOn || eng::Device::instance().platform() != eng::Platform::Android) return;
  CorvaneSDK_AndroidUtil::Vibrate(s);
}

// --- listeners ---

void CorvaneSDK_AudioMgr::add_listeners(bool isPlayOInit) {
  musicChangeFun = [this, isPlayOInit] {
    musicStateIsOn = storage().GetBool(CorvaneSDK_GlobalValue::MusicSwitch, true, false);
    // During Init the switch is only read unless playing was asked for; isPlayOInit no longer
    // matters once isInit is set.
    if (!isInit && !isPlayOInit) return;
    if (musicStateIsOn) return play_background();
    // Either the default track or a rotation track may be the background, so both are stopped;
    // stopping one that is not playing does nothing.
    StopAudio(CorvaneSDK_GlobalValue::bgMus);
    StopBgTakeTurns();
  };
  soundChangeFun = [this] {
    // Only start_source looks at this flag, so sounds already playing run on after the switch goes
    // off.
    soundStatueIsOn = storage().GetBool(CorvaneSDK_GlobalValue::SoundSwitch, true, false);
  };
  volChangeFun = [this] {
    audioValue = storage().GetFloat(CorvaneSDK_GlobalValue::AudioVolControl, 1, false);
    ChangeAudioValue(audioValue);
  };
  vibrateChangeFun = [this] {
    vibrateStatueIsOn = storage().GetBool(CorvaneSDK_GlobalValue::VibrateSwitch, true, false);
  };
  auto& events = CorvaneSDK_EventCenter::GetInstance();
  events.AddEventListener(CorvaneSDK_GlobalEventValue::musTogChange, musicChangeFun);
  events.AddEventListener(CorvaneSDK_GlobalEventValue::soundTogChange, soundChangeFun);
  events.AddEventListener(CorvaneSDK_GlobalEventValue::audioVolChange, volChangeFun);
  events.AddEventListener(CorvaneSDK_GlobalEventValue::vibrateTogChange, vibrateChangeFun);
}

void CorvaneSDK_AudioMgr::remove_listeners() {
  auto& events = CorvaneSDK_EventCenter::GetInstance();
  // The functions are kept as members so that the same ones can be named here as were added.
  events.RemoveEventListener(CorvaneSDK_GlobalEventValue::musTogChange, musicChangeFun);
  events.RemoveEventListener(CorvaneSDK_GlobalEventValue::soundTogChange, soundChangeFun);
  events.RemoveEventListener(CorvaneSDK_GlobalEventValue::audioVolChange, volChangeFun);
  events.RemoveEventListener(CorvaneSDK_GlobalEventValue::vibrateTogChange, vibrateChangeFun);
}

// The bus holds the listeners, which point at this manager; the sources go with it.
void CorvaneSDK_AudioMgr::on_destroy() {
  remove_listeners();
  // The node is kept across scenes, so a scene change would not remove it.
  if (audioObj) audioObj->destroy();
}

// --- lookups ---

CorvaneSDK_musInfo* CorvaneSDK_AudioMgr::info_of(std::string_view name) {
  // The pointer leads into the table, so it must not be held over an Init or ClearAudioData; code
  // that runs after a load looks the name up again.
  auto it = std::find_if(audioInfo.begin(), audioInfo.end(),
                         [name](const auto& entry) { return entry.first == name; });
  return it == audioInfo.end() ? nullptr : &it->second;
}

CorvaneSDK_AudioMgr::Playing CorvaneSDK_AudioMgr::first_source(std::string_view name) {
  return std::find_if(audioList.begin(), audioList.end(), [name](const PlayingAudio& playing) {
    // A source destroyed elsewhere stays listed as null until the next update, so callers rely on
    // this check to get a live one.
    return playing.source && playing.name == name;
  });
}

// A source matches All always, Mus when its entry is music, Sound when it is not.
bool CorvaneSDK_AudioMgr::matches(const PlayingAudio& playing, CorvaneSDK_AudioType audioType) {
  if (audioType == CorvaneSDK_AudioType::All) return true;
  const CorvaneSDK_musInfo* info = info_of(playing.name);
  // A source whose name has left the table is neither music nor sound here; only All reaches it.
  return info && info->isMus == (audioType == CorvaneSDK_AudioType::Mus);
}

bool CorvaneSDK_AudioMgr::is_heard(std::string_view name) const {
  return std::any_of(audioList.begin(), audioList.end(), [name](const PlayingAudio& playing) {
    return playing.name == name && playing.source && playing.source->is_playing();
  });
}

bool CorvaneSDK_AudioMgr::is_paused(const eng::AudioSource* source) const {
  return std::any_of(
      audioPauseList.begin(), audioPauseList.end(),
      [source](const eng::Ref<eng::AudioSource>& paused) { return paused == source; });
}

bool CorvaneSDK_AudioMgr::in_cool_down(std::string_view name) {
  auto it = intervalNoArrivedAudioName.find(name);
  if (it == intervalNoArrivedAudioName.end()) return false;
  // A start at time 10 with an interval of 2 stores 12: a request at 11.5 is refused, one at 12
  // passes and drops the entry.
  if (eng::world().time() < it->second) return true;
  intervalNoArrivedAudioName.erase(it);
  return false;
}

eng::Node* CorvaneSDK_AudioMgr::holder() {
  // Made at the first play, and made again if the node has been destroyed since.
  if (!audioObj) {
    audioObj = eng::world().create_root(std::string(kHolderName));
    audioObj->set_keep_across_scenes(true);
  }
  return audioObj.get();
}

std::string CorvaneSDK_AudioMgr::clip_path(std::string_view name, const CorvaneSDK_musInfo& info) {
  std::string inFolder = "audio/" + std::string(name);
  // Name "click" with dirName "ui" gives "ui/audio/click"; without a dirName the game's folder
  // takes the place of "ui".
  return info.dirName.empty() ? CorvaneSDK_ResMgr::path_of(inFolder, false)
                              : info.dirName + "/" + inFolder;
}
