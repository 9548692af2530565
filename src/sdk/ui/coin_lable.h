// CorvaneSDK_CoinLable: a label that shows the SDK's coin count and follows its changes
// (the event CorvaneSDK_CoinData::ON_COIN_CHANGE). Template field: txt (the Text).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "src/sdk/runtime/event_action.h"

class CorvaneSDK_CoinLable : public eng::Component {
 public:
  eng::Ref<eng::Text> txt;

 protected:
  // Listens, then raises the event once so that every label shows the count.
  void start() override;
  void on_destroy() override;

 private:
  void show();

  EventAction<> onCoinChange = [this] { show(); };
};
