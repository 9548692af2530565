// MO_Tool: the game's static toolbox over the SDK. Game code calls it wherever the game adds
// a rule of its own to an SDK service (the toast on a missing video, the channels that get
// placed interstitials) or wants a shortcut: sounds, vibration, storage, dates and number
// formatting, a few layout helpers and the decryption of encrypted configuration texts.
//
//   MO_Tool::lookVideo([] { grantDouble(); }, [] { keepPanel(); });
//   MO_Tool::playEffect("btn");
//   label->text = MO_Tool::formatSecondToDay(secondsLeft);   // "2h 01m" / "2时01分"
//
// Main thread only. Sections: SDK services | advertising | sound and vibration | storage
// shortcuts | time and numbers | layout and UI | texts
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/run.h"
#include "engine/services/result.h"
#include "engine/ui/text.h"
#include "src/sdk/assets/pool_mgr.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/runtime/timer_node.h"
#include "src/sdk/store/storage_mgr.h"

class MO_Tool {
 public:
  using Callback = std::function<void()>;

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    bool chineseTexts = false;
  };
  // The adapter's own texts (toasts, times) in Chinese, else English; the game's language
  // manager sets it when it chooses the language.
  static inline bool& chineseTexts = eng::RunFields<Fields>::get().chineseTexts;

  // --- SDK services ---
  static CorvaneSDK_AudioMgr& audioMgr() { return CorvaneSDK_AudioMgr::GetInstance(); }
  static CorvaneSDK_PoolMgr& pool() { return CorvaneSDK_PoolMgr::GetInstance(); }
  static CorvaneSDK_StorageMgr& storage() { return CorvaneSDK_StorageMgr::GetInstance(); }
  // The pass phrase of configuration texts (build setting "crypto.aesKey").
  static std::string aesKey();

  // --- advertising ---
  // A rewarded video. Without a distribution channel success runs at once; a video that
  // fails shows the toast "暂无视频" ("No video" outside Chinese) before fail.
  static void lookVideo(Callback success, Callback fail = {});
  // The pause and end-of-level interstitials; nd places a native advertisement, on the
  // channels "g233" and "mintegral" only.
  static void showSpotByPause(std::int32_t level, eng::Node* nd = nullptr);
  static void showSpotByEnd(std::int32_t level, eng::Node* nd = nullptr);
  // A named analytics event straight to the native component (Android only); noted for the
  // debug panel too.
  static void eventGameDot(std::string_view key);

  // --- sound and vibration ---
  static void playEffect(std::string_view str);
  static void stopEffect(std::string_view str);
  // One haptic pulse at the stored level "Key_Vibrate_Force": 1 medium, 2 light, 3 heavy,
  // anything else none. The vibration switch is not read: the level is the setting.
  static void vibrateAuto();

  // --- storage shortcuts (the engine store itself: no prefix, no registry) ---
  static void SetString(std::string_view key, std::string_view val);
  // defaultVal when the key is missing or empty.
  static std::string GetString(std::string_view key, std::string_view defaultVal = "");
  // Counts a play, and a win when win, in the prefixed "win_rate" ([plays, wins]); counts
  // stop at the top of the 32-bit range. A text that is not a list of two 32-bit whole
  // numbers is logged and left as it is.
  static void recordScore(bool win);

  // --- time and numbers ---
  // The local date as "yyyy-MM-dd".
  static std::string getTodayDate();
  // Unix time in whole seconds.
  static std::int64_t getCurSecond();
  // Minutes within the hour and two-digit seconds: 125 and 3725 give "2:05"; "0:00" at or
  // below 0.
  static std::string formatTime(std::int64_t time);
  // A remaining time: "0:00" at or below 0, "00:45", "02:05", "2h 01m" up to a day,
  // "1 day 1 h" or "2 days 0 h" beyond; in Chinese "2时01分" and "1天1小时".
  static std::string formatSecondToDay(std::int64_t s);
  // A random float in [0, 1].
  static float ran();
  // CorvaneSDKTimer::Once; the timer's id.
  static std::int32_t delayOnce(float time, TimerHandler method, eng::Node* obj = nullptr);

  // --- layout and UI ---
  // The point po of goal's local space in the local space of self's parent.
  static eng::Vec2 relativeOtherPo(const eng::Node& goal, const eng::Node& self, eng::Vec2 po);
  // The direct children of parent whose name contains child, in child order.
  static std::vector<eng::Node*> getChildsByName(const eng::Node& parent, std::string_view child);
  // Counts from form to to over time seconds; each step's value, rounded down, goes to
  // stepCall when given, else into text; call runs at the end. Stops quietly with text.
  static void scrollNum(eng::Text* text, float form, float to, Callback call = {},
                        std::function<void(std::int32_t)> stepCall = {}, float time = 0.3f);

  // --- texts ---
  // The text of a configuration text encrypted by EncryptString (standard Base64 of the
  // cipher); "" after an error line when it cannot be read.
  static std::string DecryptString(std::string_view str);
  // str encrypted for DecryptString (what the encryption tool writes).
  static eng::Result<std::string> EncryptString(std::string_view str);
};
