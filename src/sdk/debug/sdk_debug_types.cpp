/*
 * Registers the panel and its row under the names templates use, with the fields and handlers a
 * template can bind.
 */
#include "src/sdk/debug/sdk_debug_types.h"

#include "engine/core/registry.h"
#include "src/sdk/debug/buried_point_info.h"
#include "src/sdk/debug/buried_point_info_item.h"

// Has to run before CorvaneSDK_BuriedPointInfo::Show() instantiates the panel's template, which is
// built from these types.
void register_sdk_debug_types() {
  using Panel = CorvaneSDK_BuriedPointInfo;
  eng::register_type<Panel>("CorvaneSDK_BuriedPointInfo")
      .field("item", &Panel::item)
      .field("content", &Panel::content)
      .field("eventsLab", &Panel::eventsLab)
      .handler("close", &Panel::close);
  using Item = CorvaneSDK_BuriedPointInfoItem;
  eng::register_type<Item>("CorvaneSDK_BuriedPointInfoItem")
      .field("keyLab", &Item::keyLab)
      .field("typeLab", &Item::typeLab)
      .field("valueInput", &Item::valueInput)
      .handler("delKey", &Item::delKey);
}
