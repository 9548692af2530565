#include "src/sdk/startup/common_init.h"

#include <utility>

#include "engine/core/log.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/praise_dia.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/stored_text.h"
#include "src/sdk/ui/canvas_dont_destory.h"

void CorvaneSDK_CommonInit::Init(std::string_view gameName, OnFileBase onFileBase,
                                 CorvaneSDK_AudioMgr::AudioTable soundInfo,
                                 bool isAddBuriedPointInfoModule) {
  Init(gameName, std::move(onFileBase), std::move(soundInfo), false, false,
       CorvaneSDK_CoinAniNodeType::Spread, isAddBuriedPointInfoModule);
}

void CorvaneSDK_CommonInit::Init(std::string_view gameName, OnFileBase onFileBase,
                                 CorvaneSDK_AudioMgr::AudioTable soundInfo,
                                 CorvaneSDK_CoinAniNodeType coinType,
                                 bool isAddBuriedPointInfoModule) {
  Init(gameName, std::move(onFileBase), std::move(soundInfo), false, false, coinType,
       isAddBuriedPointInfoModule);
}

void CorvaneSDK_CommonInit::Init(std::string_view gameName, OnFileBase onFileBase,
                                 CorvaneSDK_AudioMgr::AudioTable soundInfo, bool isLoadWhenInit,
                                 bool isPlayOInit, bool isAddBuriedPointInfoModule) {
  Init(gameName, std::move(onFileBase), std::move(soundInfo), isLoadWhenInit, isPlayOInit,
       CorvaneSDK_CoinAniNodeType::Spread, isAddBuriedPointInfoModule);
}

void CorvaneSDK_CommonInit::Init(std::string_view gameName, OnFileBase onFileBase,
                                 CorvaneSDK_AudioMgr::AudioTable soundInfo, bool isLoadWhenInit,
                                 bool isPlayOInit, CorvaneSDK_CoinAniNodeType coinType,
                                 bool isAddBuriedPointInfoModule) {
  CorvaneSDK_GlobalValue::CoinType = coinType;
  CorvaneSDK_GlobalValue::GameName = gameName;
  CorvaneSDK_AudioMgr::GetInstance().Init(std::move(soundInfo), isLoadWhenInit, isPlayOInit, false);
  BaseInit(std::move(onFileBase), isAddBuriedPointInfoModule);
}

void CorvaneSDK_CommonInit::SetInitGold(int gold) {
  CorvaneSDK_CoinData::CoinInitVal = std::to_string(gold);
}

void CorvaneSDK_CommonInit::SetInitGold(float gold) {
  CorvaneSDK_CoinData::CoinInitVal = stored_text::format_float(gold);
}

void CorvaneSDK_CommonInit::SetSDKInitCallBack(Callback callBack) {
  sdkInitCallBack = std::move(callBack);
}

void CorvaneSDK_CommonInit::BaseInit(OnFileBase onFileBase, bool isAddBuriedPointInfoModule) {
  CorvaneSDK_CoinData::OnInit();
  if (isInitOver) return;
  isInitOver = true;
  CorvaneSDK_PraiseDia::register_type();
  CorvaneSDK_GlobalValue::isAudit = CorvaneSDK_AndroidUtil::getBoolValue("isAudit", true);
  CorvaneSDK_GlobalValue::isOpenVedio =
      CorvaneSDK_AndroidUtil::getBoolValue(CorvaneSDK_AndroidUtil::isOpenVideo, true);
  CorvaneSDK_AndroidUtil::GetInstance();
  // Where the panel is built it opens from the home screen's hidden control.
  if (isAddBuriedPointInfoModule && !TAVORO_DEBUG_PANEL)
    eng::log::info("CorvaneSDK: the debug panel is not part of this build");
  eng::Node* overlay = CorvaneSDK_CanvasDontDestory::GetInstance().node();
  if (!overlay->get_component<CorvaneSDKTimer>()) overlay->add_component<CorvaneSDKTimer>();
  Callback callBack = std::exchange(sdkInitCallBack, nullptr);
  CorvaneSDKManager::GetInstance().SDKInit(std::move(onFileBase), callBack);
}
