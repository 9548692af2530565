/*
 * Reports a video's outcome to the game's callable, then to listeners; nothing is latched, so a
 * repeated call reports again.
 */
#include "src/sdk/platform/watching_vedio.h"

void CorvaneSDK_WatchingVedio::PlaySuccess() {
  if (_mPlaySuccess) _mPlaySuccess();
  _eventPlayerInfoChanged.invoke(CorvaneSDK_AdType::WatchiVedio_Success);
}

void CorvaneSDK_WatchingVedio::PlayFailure() {
  if (_mPlayFailure) _mPlayFailure();
  _eventPlayerInfoChanged.invoke(CorvaneSDK_AdType::WatchiVedio_Failure);
}
