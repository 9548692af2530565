#include "src/sdk/runtime/global_value.h"

#include <algorithm>

void CorvaneSDK_GlobalValue::GameTestMode(bool value) {
  gameTestMode = value;
  // A copy, so a listener may add or remove listeners while being told.
  std::vector<EventAction<bool>> listeners = GameTestModeEvent;
  for (const EventAction<bool>& listener : listeners) listener(value);
}

void CorvaneSDK_GlobalValue::GameTestModeAddEvent(const EventAction<bool>& addEvent) {
  if (std::find(GameTestModeEvent.begin(), GameTestModeEvent.end(), addEvent) ==
      GameTestModeEvent.end())
    GameTestModeEvent.push_back(addEvent);
}

void CorvaneSDK_GlobalValue::GameTestModeRemoveEvent(const EventAction<bool>& cutEvent) {
  std::erase(GameTestModeEvent, cutEvent);
}
