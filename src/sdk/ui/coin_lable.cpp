/*
 * Redraws the label from the stored coin count whenever the change event is raised, from start
 * until the component is destroyed.
 */
#include "src/sdk/ui/coin_lable.h"

#include <cmath>
#include <string>

#include "src/sdk/runtime/event_center.h"
#include "src/sdk/store/coin_data.h"

void CorvaneSDK_CoinLable::start() {
  auto& events = CorvaneSDK_EventCenter::GetInstance();
  events.AddEventListener(CorvaneSDK_CoinData::ON_COIN_CHANGE, onCoinChange);
  // Comes after the registration so that this label also receives the event and gets its first
  // text.
  events.EventTrigger(CorvaneSDK_CoinData::ON_COIN_CHANGE);
}

void CorvaneSDK_CoinLable::on_destroy() {
  // The listener captures this, so it must not stay registered after the component is gone.
  CorvaneSDK_EventCenter::GetInstance().RemoveEventListener(CorvaneSDK_CoinData::ON_COIN_CHANGE,
                                                            onCoinChange);
}

void CorvaneSDK_CoinLable::show() {
  // Coins are whole; a stored fraction shows its whole part.
  if (txt)
    txt->text = std::to_string(static_cast<long long>(std::floor(CorvaneSDK_CoinData::coin())));
}
