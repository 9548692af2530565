/*
 * Runs the rating prompt: start() counts the showing and picks the language, go() asks for the
 * rating page and close() destroys the dialog's node. The count and the mark are kept in the
 * settings under keys of CorvaneSDKForAndroid, so they outlast the dialog.
 */
#include "src/sdk/platform/praise_dia.h"

#include <tuple>

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/services/device.h"
#include "engine/services/settings.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/sdk_for_android.h"
#include "src/sdk/store/saturating.h"

void CorvaneSDK_PraiseDia::register_type() {
  eng::register_type<CorvaneSDK_PraiseDia>("CorvaneSDK_PraiseDia")
      .field("title", &CorvaneSDK_PraiseDia::title)
      .field("desc", &CorvaneSDK_PraiseDia::desc)
      .handler("go", &CorvaneSDK_PraiseDia::go)
      .handler("close", &CorvaneSDK_PraiseDia::close);
}

void CorvaneSDK_PraiseDia::start() {
  eng::Settings& store = eng::Settings::instance();
  std::ignore =
      store.set_int(CorvaneSDKForAndroid::kShowRateCount,
                    saturating::add(store.get_int(CorvaneSDKForAndroid::kShowRateCount), 1));
  // A Chinese device keeps the texts already in the template.
  if (eng::Device::instance().language().find("Chinese") != std::string::npos) return;
  if (title) title->text = "Reviews";
  if (desc) desc->text = "If you like our game, \nplease give us a thumbs up";
}

// Sets the mark whatever the native call did, as callAndroid() reports nothing back, and leaves
// the dialog open.
void CorvaneSDK_PraiseDia::go() {
  CorvaneSDK_AndroidUtil::callAndroid(CorvaneSDK_AndroidUtil::ACTION_RATE);
  std::ignore = eng::Settings::instance().set_int(CorvaneSDKForAndroid::kAlreadyPraise, 1);
}

void CorvaneSDK_PraiseDia::close() { node()->destroy(); }
