/*
 * Logs the error for of_kind() when its cast to the requested argument kind fails.
 */
#include "src/sdk/runtime/event_center.h"

#include "engine/core/log.h"

void CorvaneSDK_EventCenter::log_kind_mismatch(std::string_view name) {
  eng::log::error("event \"", name, "\" is bound to another argument kind; call ignored");
}
