// G1_Tavoro_Global: the game's process-wide state and the helpers every scene uses.
//
// The static fields belong to the run (eng::Run) and start from their initial values with
// every run; what survives a restart is in the store. The level number and the prop stock are
// kept in the engine's settings store directly, wrapped in a localItem ({"v": 5,
// "data": ...}); a wrapped value that does not read is logged and treated as missing.
//
//   int level = G1_Tavoro_Global::addLevel();           // the level the player is on
//   G1_Tavoro_Global::getPropNumByKey("bomb", -1);      // one bomb used
//   G1_Tavoro_Global::showUiPrefab("storePage");        // every dialog opens by name
//
// Main thread only.
//
// Sections: keys and records | run state | stored values | side features | UI | analytics
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/run.h"
#include "src/state/game_mode.h"
#include "src/state/gift_vault_record.h"

namespace global_detail {
// Coin price of one unit of each prop.
using PropPrices = std::map<std::string, std::int32_t, std::less<>>;

// The run state of G1_Tavoro_Global with its initial values; the class's public fields name
// its members.
struct RunState {
  bool isPause = true;
  bool debug = false;
  eng::Rect screenRect{};
  std::int32_t stageN = 8;
  std::int32_t stageM = 12;
  float UIScale = 1;
  float linkScale = 0.8f;
  std::int32_t bannerH = 120;
  std::int32_t curLevelStar = 0;
  std::int32_t backHomeTimes = 0;
  bool showAlbumSystem = false;
  std::int32_t spinVideoTimes = 0;
  std::int32_t reviveTimes = 0;
  std::int32_t todayChallUnlockLevel = 60;
  GameMode curGameMode = GameMode::normal;
  bool module_lifes = true;
  bool module_invite = true;
  bool module_dayChall = true;
  std::vector<std::string> propKey{"hint", "upset", "bomb", "frozen"};
  PropPrices propPrice;
  bool isBVersion = false;
};
}  // namespace global_detail

class G1_Tavoro_Global {
 public:
  // --- keys and records ---
  struct localKey {
    static constexpr std::string_view LEVEL = "tavoro_cur_level";
    static constexpr std::string_view LEVEL_MODE_PROP_NUM = "tavoro_level_mode_prop_num";
    static constexpr std::string_view COIN = "Key_Gold";
    static constexpr std::string_view SETTING_MUSIC = "Key_BgMusic";
    static constexpr std::string_view SETTING_EFFECT = "Key_Sound";
    static constexpr std::string_view SETTING_VIBRATION = "Key_Vibrate";
    // The side features' records, all without prefix.
    static constexpr std::string_view LUCKY_BOX = "tavoro_luckyboxdata_record";
    static constexpr std::string_view GIFT_VAULT = "tavoro_giftVault_record";
    static constexpr std::string_view TURNTABLE_FREE_DAY = "tavoro_truentable_free_day";
    static constexpr std::string_view SIGN = "tavoro_sign_record";
  };

  // The wrapper of a value kept in the settings store directly.
  template <class T>
  struct localItem {
    std::int32_t v = 5;
    T data{};

    friend void to_json(nlohmann::ordered_json& j, const localItem& item) {
      j = {{"v", item.v}, {"data", item.data}};
    }
  };

  // Every prop starts with this stock.
  static constexpr std::int32_t kPropStartNum = 5;
  // Levels above this send no analytics.
  static constexpr std::int32_t kLastDottedLevel = 300;
  // The lucky box opens again after this many seconds of running time.
  static constexpr std::int32_t kLuckyBoxSeconds = 600;
  // Steps of a sign-in series.
  static constexpr std::size_t kSignDays = 7;

 private:
  static inline global_detail::RunState& state_ = eng::RunFields<global_detail::RunState>::get();

 public:
  // --- run state ---
  static inline bool& isPause = state_.isPause;                    // the level clock stands still
  static inline bool& debug = state_.debug;                        // next gift-box check opens it
  static inline eng::Rect& screenRect = state_.screenRect;         // the "Canvas" rectangle
  static inline std::int32_t& stageN = state_.stageN;              // board columns (at most 10)
  static inline std::int32_t& stageM = state_.stageM;              // board rows (at most 12)
  static inline float& UIScale = state_.UIScale;                   // 0.75 to 1
  static inline float& linkScale = state_.linkScale;               // scale of one tile
  static inline std::int32_t& bannerH = state_.bannerH;            // kept free for the banner
  static inline std::int32_t& curLevelStar = state_.curLevelStar;  // stars of the level played
  static inline std::int32_t& backHomeTimes = state_.backHomeTimes;
  static inline bool& showAlbumSystem = state_.showAlbumSystem;
  static inline std::int32_t& spinVideoTimes = state_.spinVideoTimes;
  static inline std::int32_t& reviveTimes = state_.reviveTimes;  // revives in the current level
  static inline std::int32_t& todayChallUnlockLevel = state_.todayChallUnlockLevel;
  static inline GameMode& curGameMode = state_.curGameMode;
  static inline bool& module_lifes = state_.module_lifes;            // stamina on
  static inline bool& module_invite = state_.module_invite;          // invites on
  static inline bool& module_dayChall = state_.module_dayChall;      // daily-challenge entry on
  static inline std::vector<std::string>& propKey = state_.propKey;  // the prop bar's order
  static inline global_detail::PropPrices& propPrice = state_.propPrice;
  static inline bool& isBVersion = state_.isBVersion;  // B variant of the A/B test

  // Once per process at start-up: reads the level (storing 1 on a fresh install) and
  // adds the prop prices.
  static void init();

  // --- stored values ---
  // The level the player is on, after adding `add`.
  static std::int32_t addLevel(std::int32_t add = 0);
  // The wrapped number under key (def when missing or unreadable) plus add, saturated at the
  // ends of the 32-bit range, written back.
  static std::int32_t addNumByKey(std::int32_t add, std::string_view key, std::int32_t def);
  // The stock of one prop (5 until it first changes); a non-zero add changes it, floored
  // at 0, and stores the whole stock.
  static std::int32_t getPropNumByKey(std::string_view key, std::int32_t add = 0);
  // The content of the wrapped value under key; empty when missing or unreadable. The key
  // is registered as "string" with the storage manager.
  static std::string getLinkLocal(std::string_view key);
  // Stores val wrapped under key, straight in the settings store.
  template <class T>
  static void setLinkLocal(std::string_view key, const T& val);
  // A string straight in the settings store.
  static void SetString(std::string_view key, std::string_view val);
  // The storage manager's bools, with fix as the prefix flag.
  static bool GetBool(std::string_view key, bool val = false, bool fix = true);
  static void SetBool(std::string_view key, bool val, bool fix = true);

  // --- side features (global_features.cpp) ---
  // Seconds left of the lucky box (-1 on a fresh install; 0 or below: the gift waits). A
  // positive reduct lowers it; reset starts it again at kLuckyBoxSeconds.
  static std::int32_t getLuckyBox(std::int32_t reduct, bool reset);
  // The vault's record: made for today when missing, forgotten when its gift was taken on an
  // earlier day; isGet marks the gift taken today, a non-zero add counts videos.
  static GiftVaultRecord GetGiftVault(std::int32_t add, bool isGet);
  // No free spin of the turntable was taken today.
  static bool isFreeTurnTable();
  // The day stored under a once-a-day key. A day later than today (the clock was set back
  // since) counts as taken today, and today is stored in its place: moving the clock back
  // gives nothing twice.
  static std::string takenDay(std::string_view key, bool addPrefix);
  // That rule for any stored day: today when stored is a date after today, else stored.
  static std::string notAfterToday(const std::string& stored, const std::string& today);
  // The dates of the sign-in series, oldest first; a finished series (seven days) is emptied
  // on a later day, and add appends today.
  static std::vector<std::string> getSignData(bool add);
  // Today is not signed yet.
  static bool checkCanSignToday();

  // --- UI ---
  // Opens the template "prefab/" + name of the game's folder on a later frame, named name,
  // under `parent` when given, else under "Canvas" when parentIsCanvas, at scale 1 and
  // position 0; then call(node). A template that does not load logs "预制体加载失败---".
  static void showUiPrefab(std::string_view name, bool parentIsCanvas = true,
                           std::function<void(eng::Node*)> call = {}, eng::Node* parent = nullptr);

  // --- analytics ---
  // A level started, lost or won; nothing above level 300 or in the daily challenge.
  static void gameDotStart(std::int32_t level);
  static void gameDotFail(std::int32_t level);
  static void gameDotFinish(std::int32_t level);

 private:
  static void store_wrapped(std::string_view key, const nlohmann::ordered_json& item);
};

template <class T>
void G1_Tavoro_Global::setLinkLocal(std::string_view key, const T& val) {
  store_wrapped(key, localItem<T>{5, val});
}
