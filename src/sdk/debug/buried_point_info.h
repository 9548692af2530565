// CorvaneSDK_BuriedPointInfo: the SDK's debug panel, the template "adtypetest" of the SDK's
// folder. It lists every key of the storage registry with its type and stored value, one
// row each (CorvaneSDK_BuriedPointInfoItem, whose edits go through the storage manager),
// and the latest analytics events, newest first (CorvaneSDK_DotRecord).
//
// The list follows ON_STORAGE_CHANGE. Every typed read raises that event, so a change only
// marks the list and the next frame shows it once; rows are kept and filled again in
// registry order. Builds without TAVORO_DEBUG_PANEL leave this panel out.
//
//   CorvaneSDK_BuriedPointInfo::Show();
//
// Template fields: item (the row template), content (the rows' parent), eventsLab (Text).
// Handler: close. Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/runtime/event_action.h"

class CorvaneSDK_BuriedPointInfo : public eng::Component {
 public:
  static constexpr std::string_view kPath = "prefab/layer/adtypetest";

  Prefab item;
  eng::Ref<eng::Node> content;
  eng::Ref<eng::Text> eventsLab;

  // Opens the panel on the main canvas; nullptr when its template does not build (logged).
  static CorvaneSDK_BuriedPointInfo* Show();
  // Destroys the panel.
  void close();

 protected:
  void start() override;
  void update(float dt) override;
  void on_destroy() override;

 private:
  void showKeys();
  void showEvents();

  EventAction<> onStorageChange = [this] { keysChanged_ = true; };
  bool keysChanged_ = true;
  std::uint64_t eventsShown_ = std::numeric_limits<std::uint64_t>::max();
};
