// CorvaneSDK_WatchingVedio: one rewarded-video request, with the game's two callables and an
// event that tells listeners which of them ran. The bridge's inbound channel calls the
// callables directly; PlaySuccess() and PlayFailure() also raise the event.
#pragma once

#include <functional>

#include "src/sdk/platform/ad_type.h"
#include "src/sdk/platform/i_watching_veido.h"
#include "src/sdk/runtime/event_info.h"

class CorvaneSDK_WatchingVedio : public CorvaneSDK_IWatchingVeido {
 public:
  using Callback = std::function<void()>;

  CorvaneSDK_WatchingVedio(Callback playSuccess, Callback playFailure)
      : _mPlaySuccess(std::move(playSuccess)), _mPlayFailure(std::move(playFailure)) {}

  // Calls the success callable (when given), then raises WatchiVedio_Success.
  void PlaySuccess() override;
  // Calls the failure callable (when given), then raises WatchiVedio_Failure.
  void PlayFailure() override;

  Callback _mPlaySuccess;
  Callback _mPlayFailure;
  CorvaneSDK_EventInfo<CorvaneSDK_AdType> _eventPlayerInfoChanged;
};
