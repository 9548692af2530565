// Native results: any message the native side posts (object, method, text) is taken on the
// next frame as the result of the video asked for, or dropped with a log line; the same
// text answered as the login data gives a game setting or nothing. Lines: object, method,
// then the text (the rest).
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "src/sdk/platform/android_util.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::FuzzRun run;
  auto [object, rest] = tavoro_fuzz::split_line(tavoro_fuzz::text(data, size));
  auto [method, text] = tavoro_fuzz::split_line(rest);
  eng::Device::instance().set_platform(eng::Platform::Android);
  eng::NativeBridge& bridge = eng::NativeBridge::instance();
  bridge.register_class(std::string(CorvaneSDK_AndroidUtil::kJsUtil),
                        [](std::string_view, const std::vector<eng::NativeArg>&) {
                          return eng::Result<eng::NativeValue>(eng::NativeValue{});
                        });
  bridge.register_class(std::string(CorvaneSDK_AndroidUtil::kJniUtil),
                        [text](std::string_view, const std::vector<eng::NativeArg>&) {
                          return eng::Result<eng::NativeValue>(std::string(text));
                        });
  CorvaneSDK_AndroidUtil::GetInstance();
  CorvaneSDK_AndroidUtil::callRewardedVideo(CorvaneSDK_AndroidUtil::ACTION_AD_WATCH,
                                            CorvaneSDK_WatchingVedio([] {}, [] {}), false);
  bridge.post_message({std::string(object), std::string(method), std::string(text)});
  run.step();
  CorvaneSDK_AndroidUtil::getGameConfigByKey("rate_interval");
  return 0;
}
