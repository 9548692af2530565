/*
 * Keeps the controller's whole node, and so its listener lists, across scene changes.
 */
#include "src/sdk/runtime/mono_controller.h"

#include "engine/core/node.h"

void CorvaneSDK_MonoController::awake() { node()->set_keep_across_scenes(true); }
