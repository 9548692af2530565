// Audio manager over the null audio backend: the switches and their events, cool-downs,
// music started once, stop / pause / resume by name and kind, clean-up of ended sources,
// the background rotation, the master volume, loading, and vibration.
#include "src/sdk/audio/audio_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "src/sdk/assets/ab_load_mgr.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_event_value.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/mono_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "tests/support/game_test.h"

namespace {

using Table = CorvaneSDK_AudioMgr::AudioTable;
using AudioType = CorvaneSDK_AudioType;

// A frame length that adds up exactly, so clip ends and timers meet on known frames.
constexpr float kFrame = 0.125f;

// The game's music and a few of its effects, from the real assets.
Table game_table() {
  // The table is a list of name and entry pairs, so it keeps its order and is searched by name. No
  // clips are set here; the manager finds them by name in the game's audio folder.
  Table table{{"BGM", CorvaneSDK_musInfo(true, true)}};
  for (const char* effect : {"btn", "click", "win", "zhuanpan"})
    table.emplace_back(effect, CorvaneSDK_musInfo(false, false));
  return table;
}

// Each test fills the manager with a table, acts through PlayAudio and its relatives or through a
// stored switch and its event, then steps frames of fixed length. Results are read from the
// manager's own lists, audioList for live sources and audioInfo for entries.
class AudioMgrTest : public tavoro_test::GameTest {
 protected:
  AudioMgrTest() {
    // GameName selects the folder clips are loaded from, and bgMus names the table entry that
    // counts as the background music.
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    CorvaneSDK_GlobalValue::bgMus = "BGM";
    eng::Node* sdk = h.world().create_root("SDKCanvas");
    sdk->set_keep_across_scenes(true);
    // The timer component sits on a node that outlives scene changes.
    sdk->add_component<CorvaneSDKTimer>();
  }

  CorvaneSDK_AudioMgr& audio() { return CorvaneSDK_AudioMgr::GetInstance(); }
  // Writing a switch to storage does not reach the manager by itself. The tests store the value
  // first and then publish the event, on which the manager reads it again.
  void publish(std::string_view event) {
    CorvaneSDK_EventCenter::GetInstance().EventTrigger(event);
  }
  void frames(int n) { h.step_frames(n, kFrame); }

  // Names of the sources that are heard now, in starting order.
  std::vector<std::string> playing() {
    std::vector<std::string> names;
    // A source may be gone while its entry is still listed, so it is tested before use.
    for (const auto& p : audio().audioList)
      if (p.source && p.source->is_playing()) names.push_back(p.name);
    return names;
  }
  // Names of every source the manager holds (playing or paused).
  std::vector<std::string> held() {
    std::vector<std::string> names;
    for (const auto& p : audio().audioList) names.push_back(p.name);
    return names;
  }
  // Gives a reference into the manager's table, valid until the table is cleared or filled again.
  // An unknown name throws, which fails the test instead of handing out a made-up entry.
  CorvaneSDK_musInfo& entry(std::string_view name) {
    for (auto& [n, info] : audio().audioInfo)
      if (n == name) return info;
    throw std::out_of_range(std::string(name));
  }
  // Finds the first source of that name in starting order. When a sound plays several times at
  // once, the later ones are not reachable this way.
  eng::AudioSource* source_of(std::string_view name) {
    for (const auto& p : audio().audioList)
      if (p.name == name) return p.source.get();
    return nullptr;
  }
  int warnings(const std::string& text) const {
    int count = 0;
    // Counts lines that contain the text, so a line naming it twice still counts once.
    for (const std::string& line : h.logged(eng::log::Level::Warning))
      count += line.find(text) != std::string::npos;
    return count;
  }
  // Warnings and errors that name the text.
  int mentions(const std::string& text) const {
    int count = warnings(text);
    for (const std::string& line : h.logged(eng::log::Level::Error))
      count += line.find(text) != std::string::npos;
    return count;
  }
  // A silent clip of this length at the mixer's rate.
  std::shared_ptr<const eng::AudioClip> silence(const std::string& name, float seconds) {
    // A clip holds two samples for each frame, one per channel, hence the doubled vector: 2 s at a
    // rate of 1000 would be 2000 frames and 4000 samples.
    auto frames = static_cast<size_t>(seconds * static_cast<float>(h.mixer().rate()));
    return std::make_shared<const eng::AudioClip>(name, h.mixer().rate(),
                                                  std::vector<float>(2 * frames, 0.0f));
  }
};

// --- switches ---

TEST_F(AudioMgrTest, MusicOffPlaysNothingAndSwitchingItOnStartsTheBackgroundMusic) {
  // The last argument false stores the key exactly as written, without the game's name in front.
  storage().SetBool("Key_BgMusic", false, false);
  // After the table, Init's flags are in order: preload the clips, start the music now, rotate the
  // background tracks.
  audio().Init(game_table(), false, false, false);
  audio().PlayAudio("BGM");
  EXPECT_TRUE(held().empty());
  audio().PlayAudio("btn");  // sounds are still on
  EXPECT_EQ(playing(), std::vector<std::string>{"btn"});

  storage().SetBool("Key_BgMusic", true, false);
  publish(CorvaneSDK_GlobalEventValue::musTogChange);
  // The music is listed second because it started second; btn is not disturbed by the switch.
  EXPECT_EQ(playing(), (std::vector<std::string>{"btn", "BGM"}));

  storage().SetBool("Key_BgMusic", false, false);
  publish(CorvaneSDK_GlobalEventValue::musTogChange);
  // Switching music off removes its source altogether rather than pausing it, so even the held
  // list no longer has it.
  EXPECT_EQ(held(), std::vector<std::string>{"btn"});
}

TEST_F(AudioMgrTest, InitStartsMusicOnlyWhenAskedAndOnlyWithMusicOn) {
  struct Case {
    bool musicOn, isPlayOInit;
    std::vector<std::string> playing;
  };
  for (const Case& c : {Case{true, false, {}}, Case{true, true, {"BGM"}}, Case{false, true, {}}}) {
    // Once the node is gone, the next audio() call makes a fresh manager. The step lets the
    // destruction happen, so a case does not inherit what the one before it set.
    audio().node()->destroy();  // a new manager for each case
    h.step();
    storage().SetBool("Key_BgMusic", c.musicOn, false);
    audio().Init(game_table(), false, c.isPlayOInit, false);
    EXPECT_EQ(playing(), c.playing) << c.musicOn << c.isPlayOInit;
  }
}

TEST_F(AudioMgrTest, SoundOffDropsEffectsButNotMusic) {
  storage().SetBool("Key_Sound", false, false);
  audio().Init(game_table(), false, false, false);
  audio().PlayAudio("btn");
  audio().PlayAudio("BGM");
  EXPECT_EQ(held(), std::vector<std::string>{"BGM"});

  storage().SetBool("Key_Sound", true, false);
  // The event changes the manager's idea of the switch but starts nothing: btn is heard after it
  // is asked for again.
  publish(CorvaneSDK_GlobalEventValue::soundTogChange);
  audio().PlayAudio("btn");
  EXPECT_EQ(held(), (std::vector<std::string>{"BGM", "btn"}));
}

TEST_F(AudioMgrTest, ClearAudioDataStopsEverythingAndStopsListening) {
  audio().Init(game_table(), false, true, false);
  audio().PlayAudio("win");
  // Clearing also drops the table and isInit, so the manager has to be given a new Init before it
  // can play anything.
  audio().ClearAudioData();
  EXPECT_TRUE(held().empty());
  EXPECT_TRUE(audio().audioInfo.empty());
  EXPECT_FALSE(audio().isInit);

  storage().SetBool("Key_Sound", false, false);
  publish(CorvaneSDK_GlobalEventValue::soundTogChange);
  // The stored switch is already off, yet the manager still believes it is on, which proves that
  // its listener was removed.
  EXPECT_TRUE(audio().soundStatueIsOn);  // no longer listening

  audio().Init(game_table(), false, false, false);  // a new first Init reads the switches
  EXPECT_FALSE(audio().soundStatueIsOn);
}

// --- playing ---

TEST_F(AudioMgrTest, AClipWithACoolDownStartedTwiceWithinItPlaysOnce) {
  // The first number is the entry's volume and the last one its cool-down in seconds.
  Table table{{"btn", CorvaneSDK_musInfo(1.0f, false, false, 2.0f)}};
  audio().Init(table, false, false, false);
  int starts = 0;
  auto count = [&](eng::AudioSource*) { ++starts; };

  audio().PlayAudio("btn", count);
  frames(8);  // 1 s
  // Only 1 s of the 2 s has passed, so this call is dropped and its start callback does not run
  // either.
  audio().PlayAudio("btn", count);
  EXPECT_EQ(starts, 1);
  frames(8);  // 2 s: the cool-down is over
  // 16 frames of 0.125 s make exactly 2 s, so the cool-down counts as over on the very moment it
  // ends.
  audio().PlayAudio("btn", count);
  EXPECT_EQ(starts, 2);
}

TEST_F(AudioMgrTest, MusicThatPlaysIsNotStartedAgainButSoundsAre) {
  audio().Init(game_table(), false, false, false);
  // The second round asks for both again: the music is recognised as playing and skipped, while
  // btn gets a second source that overlaps the first.
  for (int i = 0; i < 2; ++i) {
    audio().PlayAudio("BGM");
    audio().PlayAudio("btn");
  }
  EXPECT_EQ(playing(), (std::vector<std::string>{"BGM", "btn", "btn"}));
}

TEST_F(AudioMgrTest, EndedSourcesGoOnTheNextFramePausedOnesStay) {
  audio().Init(game_table(), false, false, false);
  audio().PlayAudio("btn");  // 0.11 s
  audio().PlayAudio("win");  // 3.02 s
  frames(4);                 // 0.5 s
  // btn lasts 0.11 s, less than one frame of 0.125 s, so four frames cover its end and the
  // clean-up after it.
  EXPECT_EQ(held(), std::vector<std::string>{"win"});
  // The list and the node tree must agree: the ended source's component is removed as well, or
  // components would pile up with every effect played.
  EXPECT_EQ(audio().audioObj->get_components_in_children<eng::AudioSource>().size(), 1u);

  audio().PauseSound("win");
  // Pausing saves the position in the entry: 4 frames of 0.125 s give 0.5 s.
  EXPECT_FLOAT_EQ(entry("win").curPlayTime, 0.5f);
  frames(40);  // 5 s: longer than the clip
  // A paused source is not playing either, so the clean-up has to tell paused from ended;
  // otherwise it would drop this one.
  EXPECT_EQ(held(), std::vector<std::string>{"win"});
  EXPECT_TRUE(playing().empty());

  // Resumed from where it was, it is cleaned up once it ends.
  audio().ResumeSound("win");
  EXPECT_TRUE(source_of("win")->is_playing());
  EXPECT_FLOAT_EQ(source_of("win")->time(), 0.5f);
  // About 2.52 s of the clip were left at the resume, and 24 frames are 3 s.
  frames(24);  // 3 s more: past its end
  EXPECT_TRUE(held().empty());
}

TEST_F(AudioMgrTest, StopAudioForgetsTheSavedPosition) {
  audio().Init(game_table(), false, false, false);
  audio().PlayAudio("win");
  frames(4);
  audio().PauseSound("win");
  // Stopping works on a paused sound too. It leaves both the held and the paused list, and the
  // saved 0.5 s goes back to 0, so a later play starts from the beginning.
  audio().StopAudio("win");
  EXPECT_TRUE(held().empty());
  EXPECT_TRUE(audio().audioPauseList.empty());
  EXPECT_EQ(entry("win").curPlayTime, 0.0f);
  audio().StopAudio("win");  // nothing left to stop
}

TEST_F(AudioMgrTest, StopAllAudioByKindLeavesTheOtherKindPlaying) {
  struct Case {
    AudioType type;
    std::vector<std::string> left;
  };
  for (const Case& c : {Case{AudioType::Sound, {"BGM"}},
                        Case{AudioType::Mus, {"btn", "click", "win"}}, Case{AudioType::All, {}}}) {
    // Empties the manager between the cases. On the first pass nothing has been set up yet, so
    // clearing before any Init has to work as well.
    audio().ClearAudioData();
    audio().Init(game_table(), false, false, false);
    // The music is started between the effects, so stopping by kind has to pick entries out of the
    // middle of the list as well as the ends.
    for (const char* name : {"btn", "BGM", "click", "win"}) audio().PlayAudio(name);
    audio().StopAllAudio(c.type);
    EXPECT_EQ(playing(), c.left) << static_cast<int>(c.type);
    // Same expectation as for playing: stopped sources are let go, not kept silent.
    EXPECT_EQ(held(), c.left) << static_cast<int>(c.type);
  }
}

TEST_F(AudioMgrTest, PauseAllAndResumeAllByKind) {
  audio().Init(game_table(), false, false, false);
  for (const char* name : {"BGM", "win", "zhuanpan"}) audio().PlayAudio(name);
  // Two frames put both effects at 0.25 s, the position they must resume from.
  frames(2);
  audio().PauseAllAudio(AudioType::Sound);
  EXPECT_EQ(playing(), std::vector<std::string>{"BGM"});
  // Half a second passes while the effects are paused. Had they kept running, win would stand at
  // 0.75 s after the resume.
  frames(4);
  // Resuming one kind must neither wake the paused effects of the other nor start the music a
  // second time.
  audio().ResumeAllSound(AudioType::Mus);  // the music was never paused
  EXPECT_EQ(playing(), std::vector<std::string>{"BGM"});
  audio().ResumeAllSound(AudioType::Sound);
  EXPECT_EQ(playing(), (std::vector<std::string>{"BGM", "win", "zhuanpan"}));
  EXPECT_FLOAT_EQ(source_of("win")->time(), 0.25f);
  EXPECT_TRUE(audio().audioPauseList.empty());
}

TEST_F(AudioMgrTest, PlayAudioDelayTimeStartsAfterTheDelay) {
  audio().Init(game_table(), false, false, false);
  audio().PlayAudioDelayTime(0.5f, "btn");
  // Three frames are 0.375 s, still short of the 0.5 s delay; the fourth reaches it exactly.
  frames(3);
  EXPECT_TRUE(held().empty());
  frames(1);
  EXPECT_EQ(playing(), std::vector<std::string>{"btn"});
}

// --- volume ---

TEST_F(AudioMgrTest, MasterVolumeScalesEverySourceByItsEntry) {
  Table table = game_table();
  // This entry has a volume of its own, 0.8, and brings its clip along, so nothing is loaded for
  // it.
  table.emplace_back("soft", CorvaneSDK_musInfo(0.8f, false, false, 0.0f, silence("soft", 5)));
  audio().Init(table, false, false, false);
  audio().PlayAudio("BGM");
  audio().PlayAudio("soft");
  audio().ChangeAudioValue(0.5f);
  EXPECT_FLOAT_EQ(source_of("BGM")->volume(), 0.5f);
  // A source's volume is the master volume times its entry's volume: 0.5 * 0.8 = 0.4, while BGM
  // with 1.0 gets 0.5.
  EXPECT_FLOAT_EQ(source_of("soft")->volume(), 0.4f);

  storage().SetFloat("Key_AudioVol", 0.25f, false);
  publish(CorvaneSDK_GlobalEventValue::audioVolChange);
  // The new master replaces the old one and is applied to the entry's volume, not to the current
  // one: 0.25 * 0.8 = 0.2. Scaling the current 0.4 would give 0.1.
  EXPECT_FLOAT_EQ(source_of("soft")->volume(), 0.2f);
  audio().PlayAudio("btn");
  // Sources started after the change take the master volume too, not just those playing at the
  // time.
  EXPECT_FLOAT_EQ(source_of("btn")->volume(), 0.25f);
}

TEST_F(AudioMgrTest, TheStoredVolumeAppliesFromInit) {
  // Written before Init and without an event, so the value can reach the music only by Init
  // reading the store.
  storage().SetFloat("Key_AudioVol", 0.5f, false);
  audio().Init(game_table(), false, true, false);
  EXPECT_FLOAT_EQ(source_of("BGM")->volume(), 0.5f);
}

// --- rotation ---

class RotationTest : public AudioMgrTest {
 protected:
  // Three tracks of 1, 2 and 3 seconds, and the usual background music.
  Table tracks() {
    Table table = game_table();
    for (int i = 0; i < 3; ++i) {
      std::string name = "t" + std::to_string(i);
      CorvaneSDK_musInfo track(1.0f, "", false);
      // The clip is set in the entry, so the track needs no audio file. Track i lasts i + 1
      // seconds, which gives each switch a frame of its own.
      track.clip = silence(name, static_cast<float>(i + 1));
      table.emplace_back(name, track);
    }
    return table;
  }
  // The frames at which the music heard changes, with what is heard then.
  std::vector<std::pair<int, std::string>> changes(int count) {
    std::vector<std::pair<int, std::string>> seen;
    for (int frame = 1; frame <= count; ++frame) {
      frames(1);
      std::vector<std::string> now = playing();
      // Silence is recorded as an empty name, so a pause shows up as a change like any other.
      std::string heard = now.empty() ? "" : now.front();
      // Two tracks heard at once would mean that a switch started the next one without stopping
      // the last.
      EXPECT_LE(now.size(), 1u) << "frame " << frame;
      // A frame is recorded only when what is heard differs from the entry before, so the first
      // frame always gives one. Frame numbers start at 1 again on each call.
      if (seen.empty() || seen.back().second != heard) seen.emplace_back(frame, heard);
    }
    return seen;
  }
};

TEST_F(RotationTest, EachTrackPlaysForItsLengthAndTheFourthSwitchIsTrackZero) {
  audio().Init(tracks(), false, true, true);
  // The rotation holds the three tracks and leaves out BGM, though it is in the same table.
  EXPECT_EQ(audio().BgTakeTurnsAudioName, (std::vector<std::string>{"t0", "t1", "t2"}));
  EXPECT_EQ(playing(), std::vector<std::string>{"t0"});
  using Change = std::pair<int, std::string>;
  // At 8 frames a second the tracks take 8, 16 and 24 frames, so the switches fall on 8, 8 + 16 =
  // 24 and 24 + 24 = 48. There t0 comes round again, and t1 follows at 48 + 8 = 56.
  EXPECT_EQ(changes(64),
            (std::vector<Change>{{1, "t0"}, {8, "t1"}, {24, "t2"}, {48, "t0"}, {56, "t1"}}));
}

TEST_F(RotationTest, PauseHoldsTheSwitchAndResumeFinishesTheTrack) {
  audio().Init(tracks(), false, true, true);
  // Starting track 1 by hand does not stop t0, which is why the next line does. It does replace
  // the pending switch that t0 had set up.
  audio().PlayBgTakeTurns(1);  // 2 s, while t0 goes on
  audio().StopAudio("t0");
  frames(4);  // 0.5 s
  audio().PauseBgTakeTurns();
  using Change = std::pair<int, std::string>;
  // Neither the paused track's switch nor the one replaced by PlayBgTakeTurns fires.
  EXPECT_EQ(changes(40), (std::vector<Change>{{1, ""}}));

  audio().ResumeBgTakeTurns(false);
  EXPECT_FLOAT_EQ(source_of("t1")->time(), 0.5f);
  // t1 had played 0.5 s of its 2 s. The remaining 1.5 s are 12 frames, so t2 begins on frame 12,
  // and its 24 frames outlast the count.
  EXPECT_EQ(changes(20), (std::vector<Change>{{1, "t1"}, {12, "t2"}}));

  audio().StopBgTakeTurns();
  // With false, resume carries on a paused track. After a stop there is none, so nothing starts;
  // true begins the rotation again at track 0.
  audio().ResumeBgTakeTurns(false);
  EXPECT_TRUE(playing().empty());
  audio().ResumeBgTakeTurns(true);
  EXPECT_EQ(playing(), std::vector<std::string>{"t0"});
}

TEST_F(RotationTest, SwitchingMusicOnStartsTheRotationOnlyWhenInitAskedForIt) {
  for (bool isBgTakeTurns : {true, false}) {
    audio().ClearAudioData();
    storage().SetBool("Key_BgMusic", false, false);
    // Music is off at this point, so Init starts nothing, but it has to remember the rotation flag
    // for the moment the switch is turned on.
    audio().Init(tracks(), false, false, isBgTakeTurns);
    storage().SetBool("Key_BgMusic", true, false);
    publish(CorvaneSDK_GlobalEventValue::musTogChange);
    EXPECT_EQ(playing(), std::vector<std::string>{isBgTakeTurns ? "t0" : "BGM"});

    storage().SetBool("Key_BgMusic", false, false);
    publish(CorvaneSDK_GlobalEventValue::musTogChange);
    // Switching off ends the rotation as it ends the plain music, with no source left behind.
    EXPECT_TRUE(held().empty());
  }
}

// --- loading and bad input ---

// A missing clip is looked for once: effects play every few seconds.
TEST_F(AudioMgrTest, NamesOutsideTheTableAndMissingClipsAreLoggedAndPlayNothing) {
  Table table = game_table();
  // The entry is in the table but has no clip, and no audio file goes by this name.
  table.emplace_back("ghost", CorvaneSDK_musInfo(false, false));
  audio().Init(table, false, false, false);
  audio().PlayAudio("nope");
  EXPECT_EQ(warnings(" 声音资源:nope未初始化"), 1);
  audio().PlayAudio("ghost");
  EXPECT_EQ(warnings("ghost"), 1);
  // Errors are counted besides warnings here, because a failed load may report in more than one
  // place; what matters is that the number stops growing.
  int reported = mentions("ghost");
  audio().PlayAudio("ghost");
  audio().PlayAudio("ghost");
  EXPECT_EQ(mentions("ghost"), reported);
  bool answered = false;
  audio().GetAudioTime("nope", [&](float) { answered = true; });
  EXPECT_FALSE(answered);
  // An unknown name is reported on each call, once for PlayAudio and once for GetAudioTime, while
  // a missing clip is reported the first time only.
  EXPECT_EQ(warnings(" 声音资源:nope未初始化"), 2);
  EXPECT_TRUE(held().empty());
}

TEST_F(AudioMgrTest, GetAudioTimeAnswersTheClipLength) {
  audio().Init(game_table(), false, false, false);
  float length = 0;
  // The answer comes before the call returns: length is checked without stepping a frame.
  audio().GetAudioTime("win", [&](float seconds) { length = seconds; });
  EXPECT_NEAR(length, 3.02f, 0.001f);
}

TEST_F(AudioMgrTest, LoadClipPreloadsFromTheGameFolderOrTheEntrysFolder) {
  // With the game folder pointing elsewhere, btn can be found only through the folder named in its
  // entry, and click, which names none, cannot be found.
  CorvaneSDK_GlobalValue::GameName = "SomeOtherGame";
  Table table{{"btn", CorvaneSDK_musInfo(false, false, "G1_Tavoro")},
              {"click", CorvaneSDK_musInfo(false, false)}};
  audio().Init(table, true, false, false);
  EXPECT_TRUE(audio().isLoadAll);
  EXPECT_NE(entry("btn").clip, nullptr);
  EXPECT_EQ(entry("click").clip, nullptr);  // not in SomeOtherGame/audio
  EXPECT_EQ(warnings("click"), 1);

  // Played without preloading, a clip is looked for in the entry's folder too.
  audio().ClearAudioData();
  audio().Init({{"btn", CorvaneSDK_musInfo(false, false, "G1_Tavoro")}}, false, false, false);
  audio().PlayAudio("btn");
  EXPECT_EQ(playing(), std::vector<std::string>{"btn"});
}

TEST_F(AudioMgrTest, AnAsynchronousClipStartsOnALaterFrameAndNotAfterTheManagerIsGone) {
  CorvaneSDK_musInfo later(false, false);
  // Marks the entry to be loaded in the background when it is first played.
  later.isAsyn = true;
  audio().Init({{"btn", later}}, false, false, false);
  audio().PlayAudio("btn");
  EXPECT_TRUE(held().empty());
  h.step();
  EXPECT_EQ(playing(), std::vector<std::string>{"btn"});

  // Playing and then destroying the manager must leave nothing behind, whether or not the clip
  // still had to be loaded.
  audio().PlayAudio("btn");
  audio().node()->destroy();
  h.world().flush_destroyed();
  h.step();  // the load finishes without its manager
  // A callback arriving after the destruction must not bring the sound node back.
  EXPECT_EQ(h.world().find("Sound", true), nullptr);
}

// --- vibration ---

TEST_F(AudioMgrTest, VibrationFollowsItsSwitchAndPlatform) {
  std::vector<eng::Vibration> pulses;
  eng::Device::instance().set_vibration_handler([&](eng::Vibration v) { pulses.push_back(v); });
  std::vector<std::int32_t> native;
  // Stands in for the Java class on the device. It records calls of Vibrate and answers any method
  // with an empty value; a missing or wrongly typed argument would throw.
  eng::NativeBridge::instance().register_class(
      "com.util.JsUtil", [&](std::string_view method, const std::vector<eng::NativeArg>& args) {
        if (method == "Vibrate") native.push_back(std::get<std::int32_t>(args.at(0)));
        return eng::Result<eng::NativeValue>(eng::NativeValue{});
      });
  audio().Init(game_table(), false, false, false);

  int custom = 0;
  // A callback passed to vibrate takes the place of the device's own pulse: two calls give one
  // custom count and one entry in pulses.
  audio().vibrate([&] { ++custom; });
  audio().vibrate();
  audio().vibrateByPlatform(30);  // desktop: no native call
  // The platform is changed after Init, and the next call already follows it, so it is checked at
  // each call.
  eng::Device::instance().set_platform(eng::Platform::Android);
  audio().vibrateByPlatform(40);
  EXPECT_EQ(custom, 1);
  EXPECT_EQ(pulses, std::vector<eng::Vibration>{eng::Vibration::Standard});
  EXPECT_EQ(native, std::vector<std::int32_t>{40});

  // With the switch off all three ways are silent, the custom callback included, so the counts
  // stay where they were.
  storage().SetBool("Key_Vibrate", false, false);
  publish(CorvaneSDK_GlobalEventValue::vibrateTogChange);
  audio().vibrate([&] { ++custom; });
  audio().vibrate();
  audio().vibrateByPlatform(50);
  EXPECT_EQ(custom, 1);
  EXPECT_EQ(pulses.size(), 1u);
  EXPECT_EQ(native.size(), 1u);
}

}  // namespace
