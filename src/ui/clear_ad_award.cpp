/*
 * Plays a sound at the start and, on closing, runs closeCall before destroying the node.
 */
#include "src/ui/clear_ad_award.h"

#include "engine/core/node.h"
#include "src/sdk/adapter/mo_tool.h"

void G1_Tavoro_ClearAdAward::start() { MO_Tool::playEffect("reward"); }

void G1_Tavoro_ClearAdAward::close() {
  // Once destruction is under way, a repeated close does not run closeCall again.
  if (node()->destroying()) return;
  if (closeCall) closeCall();
  node()->destroy();
}
