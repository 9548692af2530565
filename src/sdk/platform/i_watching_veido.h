// CorvaneSDK_IWatchingVeido: the outcome of one rewarded-video request.
#pragma once

class CorvaneSDK_IWatchingVeido {
 public:
  virtual ~CorvaneSDK_IWatchingVeido() = default;
  // The video was watched to the end.
  virtual void PlaySuccess() = 0;
  // The video was not shown or not watched.
  virtual void PlayFailure() = 0;
};
