/*
 * Checks both directions of the native bridge, with lambdas playing the native side. A call looks
 * up the handler registered for a class name and returns its answer as the requested type; an
 * absent class, a refusal, an exception or an answer of another type becomes an error. Messages go
 * the other way: threads post them, and the main thread takes them in batches.
 */
#include "engine/services/native_bridge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/run.h"

namespace eng {
namespace {

class NativeBridgeTest : public ::testing::Test {
 protected:
  // Members are built in order, so the run has begun before instance() is asked for the bridge.
  eng::Run run;
  NativeBridge& bridge = NativeBridge::instance();
};

TEST_F(NativeBridgeTest, WithoutNativeClassesEveryCallFailsWithoutThrowing) {
  Status done = bridge.call<void>("com.util.JsUtil", "callAndroid", {std::int32_t{1201}});
  EXPECT_FALSE(done);
  EXPECT_NE(done.error().find("com.util.JsUtil"), std::string::npos) << done.error();
  EXPECT_FALSE(bridge.call<bool>("com.util.JsUtil", "getBooleanValue", {"isAudit"}));
  // The fallback 3 coming back is what shows that the call failed.
  EXPECT_EQ(bridge.call<std::int32_t>("com.util.JniUtil", "getIntValue", {"k"}).value_or(3), 3);
  EXPECT_EQ(bridge.call<std::string>("com.util.JniUtil", "getLoginData").value_or(""), "");
  EXPECT_FALSE(bridge.call<float>("com.util.JsUtil", "getValue2", {"k"}));
}

TEST_F(NativeBridgeTest, FakeClassGetsTheCallAndAnswersEachType) {
  std::string seen_method;
  std::vector<NativeArg> seen_args;
  bridge.register_class(
      "com.util.JsUtil",
      [&](std::string_view method, const std::vector<NativeArg>& args) -> Result<NativeValue> {
        // Copies the method and arguments, so that they can be checked after the call has
        // returned.
        seen_method = method;
        seen_args = args;
        if (method == "int") return NativeValue{std::int32_t{-7}};
        if (method == "bool") return NativeValue{true};
        if (method == "float") return NativeValue{2.5f};
        if (method == "string") return NativeValue{std::string("渠道")};
        return NativeValue{};
      });

  EXPECT_TRUE(
      bridge.call<void>("com.util.JsUtil", "showPauseAd", {true, 0.25f, std::int32_t{3}, "json"}));
  EXPECT_EQ(seen_method, "showPauseAd");
  // The literal "json" has to arrive as a string. A char pointer also converts to bool, so a wrong
  // choice of type would show here.
  EXPECT_EQ(seen_args, (std::vector<NativeArg>{true, 0.25f, std::int32_t{3}, std::string("json")}));
  EXPECT_EQ(bridge.call<std::int32_t>("com.util.JsUtil", "int").value_or(0), -7);
  EXPECT_EQ(bridge.call<bool>("com.util.JsUtil", "bool").value_or(false), true);
  EXPECT_EQ(bridge.call<float>("com.util.JsUtil", "float").value_or(0), 2.5f);
  EXPECT_EQ(bridge.call<std::string>("com.util.JsUtil", "string").value_or(""), "渠道");
  EXPECT_FALSE(bridge.call<void>("com.util.JniUtil", "int")) << "another class stays absent";
}

TEST_F(NativeBridgeTest, NativeFailuresBecomeErrors) {
  bridge.register_class(
      "Fake", [](std::string_view method, const std::vector<NativeArg>&) -> Result<NativeValue> {
        if (method == "throws") throw std::runtime_error("java.lang.NoSuchMethodError");
        // An int carries no message, so the error can only name the class and method, as the cases
        // below expect.
        if (method == "throws_other") throw 42;
        if (method == "refuses") return Error{"refused"};
        // A copy of a named value: GCC 12 with sanitizers warns wrongly on a moved temporary.
        static const NativeValue kOne = std::int32_t{1};
        return kOne;
      });
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"throws", "java.lang.NoSuchMethodError"},
      {"throws_other", "native exception in Fake.throws_other"},
      {"refuses", "refused"},
      {"answers_int", "Fake.answers_int answered int, expected string"},
  };
  // Every case asks for a string. "answers_int" matches none of the handler's conditions and gets
  // the int 1, which makes it the case of the wrong type.
  for (auto [method, error] : cases) {
    Result<std::string> answer = bridge.call<std::string>("Fake", method);
    ASSERT_FALSE(answer) << method;
    EXPECT_NE(answer.error().find(error), std::string::npos) << answer.error();
  }
  bridge.unregister_class("Fake");
  // Asks for the type the handler did answer, so only the missing class can make this fail.
  EXPECT_FALSE(bridge.call<std::int32_t>("Fake", "answers_int"));
}

TEST_F(NativeBridgeTest, MessagesFromManyThreadsArriveOnceInPostingOrder) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> natives;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value, because the loop changes it while the threads are already running.
    natives.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        bridge.post_message(
            {"androidReceiverObj", "ReceiverResult", std::to_string(t) + ":" + std::to_string(i)});
      }
    });
  }
  std::vector<NativeMessage> taken;
  // Ends at 4 * 500 = 2000 messages. Posting and taking overlap, so the queue is used from several
  // threads at once.
  while (taken.size() < kThreads * kEach) {  // the main thread takes them while they come
    for (NativeMessage& m : bridge.take_messages()) taken.push_back(std::move(m));
  }
  for (std::thread& native : natives) native.join();
  // With all threads joined nothing more can be posted, so a message delivered twice would leave a
  // rest here or break the count below.
  EXPECT_TRUE(bridge.take_messages().empty());

  // The next index expected from each thread. Messages of different threads may mix freely; only
  // the order within one thread is fixed.
  std::vector<int> next(kThreads, 0);
  for (const NativeMessage& m : taken) {
    ASSERT_EQ(m.object, "androidReceiverObj");
    // stoi stops at the colon, so "2:17" gives thread 2, and the part after the colon gives index
    // 17.
    int thread = std::stoi(m.text);
    int index = std::stoi(m.text.substr(m.text.find(':') + 1));
    EXPECT_EQ(index, next[thread]++) << m.text;
  }
}

}  // namespace
}  // namespace eng
