// A fake of the native half of the SDK for the bridge, platform and facade tests: it stands
// in for "com.util.JsUtil" and "com.util.JniUtil", records every call, answers from a table
// and throws (a native exception) for the methods it is told to fail. Around each test the
// SDK's process-wide state is fresh, the harness boots over assets/ and the device
// pretends to be an Android phone unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/praise_dia.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/startup/common_init.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/sdk/ui/loading.h"
#include "src/sdk/ui/sdk_ui_types.h"
#include "tests/support/game_test.h"

namespace sdk_test {

struct NativeCall {
  std::string method;  // "JsUtil.callAndroid"
  std::vector<eng::NativeArg> args;
  bool operator==(const NativeCall&) const = default;
};

// Shown when a check fails.
inline std::ostream& operator<<(std::ostream& out, const NativeCall& call) {
  out << call.method << "(";
  for (const eng::NativeArg& arg : call.args)
    std::visit([&out](const auto& v) { out << v << ","; }, arg);
  return out << ")";
}

class FakeNative {
 public:
  FakeNative() {
    install("JsUtil", CorvaneSDK_AndroidUtil::kJsUtil);
    install("JniUtil", CorvaneSDK_AndroidUtil::kJniUtil);
  }

  // What a method ("JsUtil.getStringValue") answers; an argument-dependent answer can be
  // given as a function of the first argument's text.
  void answer(const std::string& method, eng::NativeValue value) {
    answers[method] = [value](const std::string&) { return value; };
  }
  void answer_by_key(const std::string& method, std::map<std::string, eng::NativeValue> by_key) {
    answers[method] = [by_key](const std::string& key) {
      auto it = by_key.find(key);
      return it == by_key.end() ? eng::NativeValue{} : it->second;
    };
  }
  // Makes a method throw like a native exception.
  void fail(const std::string& method) { failing.insert(method); }

  // The calls of one method, in order.
  std::vector<NativeCall> calls_of(const std::string& method) const {
    std::vector<NativeCall> found;
    for (const NativeCall& call : calls)
      if (call.method == method) found.push_back(call);
    return found;
  }

  // Every call but those of one method, in order.
  std::vector<NativeCall> calls_without(const std::string& method) const {
    std::vector<NativeCall> found;
    for (const NativeCall& call : calls)
      if (call.method != method) found.push_back(call);
    return found;
  }

  std::vector<NativeCall> calls;

 private:
  void install(const std::string& short_name, std::string_view class_name) {
    eng::NativeBridge::instance().register_class(
        std::string(class_name),
        [this, short_name](std::string_view method, const std::vector<eng::NativeArg>& args)
            -> eng::Result<eng::NativeValue> {
          std::string name = short_name + "." + std::string(method);
          calls.push_back({name, args});
          if (failing.contains(name))
            throw std::runtime_error("java.lang.RuntimeException in " + name);
          auto it = answers.find(name);
          if (it == answers.end()) return eng::NativeValue{};
          const std::string* key = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
          return it->second(key ? *key : "");
        });
  }

  std::map<std::string, std::function<eng::NativeValue(const std::string&)>> answers;
  std::set<std::string> failing;
};

class BridgeTest : public tavoro_test::GameTest {
 protected:
  BridgeTest() {
    register_sdk_ui_types();
    CorvaneSDK_PraiseDia::register_type();
    eng::Device::instance().set_platform(eng::Platform::Android);
    eng::Device::instance().set_language_override("English");
  }
  FakeNative native;
};

}  // namespace sdk_test
