// CorvaneSDK_CommonInit: the game's one entry to start the SDK, from its loading screen.
// Init sets the game name (storage prefix, resource folder) and the coin animation style,
// hands the clip table to the audio manager and, once per process, starts the rest:
// the switches of the native component, the bridge's receiver "androidReceiverObj", the
// timer service on the SDK's overlay object, and the facade with its platform component
// and the device identifier. A later Init only restores the coin record and takes the
// name, style and clip table again.
//
//   CorvaneSDK_CommonInit::Init("G1_Tavoro", std::make_shared<CorvaneSDK_OnFileBase>(), sounds,
//   true);
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/run.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/runtime/coin_ani_node_type.h"
#include "src/sdk/store/on_file_base.h"

class CorvaneSDK_CommonInit {
 public:
  using Callback = std::function<void()>;
  using OnFileBase = std::shared_ptr<CorvaneSDK_OnFileBase>;

  // Starts the SDK; the clip table goes to the audio manager without preloading or
  // playing. isAddBuriedPointInfoModule asks for the SDK's debug panel (only builds with
  // TAVORO_DEBUG_PANEL have it).
  static void Init(std::string_view gameName, OnFileBase onFileBase,
                   CorvaneSDK_AudioMgr::AudioTable soundInfo, bool isAddBuriedPointInfoModule);
  static void Init(std::string_view gameName, OnFileBase onFileBase,
                   CorvaneSDK_AudioMgr::AudioTable soundInfo, CorvaneSDK_CoinAniNodeType coinType,
                   bool isAddBuriedPointInfoModule);
  // The same, passing the audio manager's preload and play flags on.
  static void Init(std::string_view gameName, OnFileBase onFileBase,
                   CorvaneSDK_AudioMgr::AudioTable soundInfo, bool isLoadWhenInit, bool isPlayOInit,
                   bool isAddBuriedPointInfoModule);
  static void Init(std::string_view gameName, OnFileBase onFileBase,
                   CorvaneSDK_AudioMgr::AudioTable soundInfo, bool isLoadWhenInit, bool isPlayOInit,
                   CorvaneSDK_CoinAniNodeType coinType, bool isAddBuriedPointInfoModule);

  // The SDK coin record's starting balance (its text), for a player without one.
  static void SetInitGold(int gold);
  static void SetInitGold(float gold);
  // Called once near the end of the first start-up, then forgotten; set it before Init.
  static void SetSDKInitCallBack(Callback callBack);

  // Restores the coin record and, the first time, starts the SDK's persistent pieces.
  static void BaseInit(OnFileBase onFileBase, bool isAddBuriedPointInfoModule);

 private:
  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    bool isInitOver = false;
    Callback sdkInitCallBack{};
  };

  static inline bool& isInitOver = eng::RunFields<Fields>::get().isInitOver;
  static inline Callback& sdkInitCallBack = eng::RunFields<Fields>::get().sdkInitCallBack;
};
