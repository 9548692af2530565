// The SDK's native calls over a real Java VM: Java stand-ins of the two native classes
// record what they are asked and answer by key, and send video results from threads of
// their own through the game's NativeMessages class.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/ui/sdk_ui_types.h"
#include "tests/support/game_test.h"

#if TAVORO_JNI_TEST
#include <jni.h>

#include "engine/services/jni/jni_bridge.h"

namespace {

using Util = CorvaneSDK_AndroidUtil;

// The VM lives until the process ends and frees its own tables only then (the leak checker
// of the sanitizer build would report them).
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

// What the VM printed: with -Xcheck:jni, a misuse of JNI (an exception not checked, a
// local reference beyond capacity) prints a "WARNING" here.
std::mutex vm_output_mutex;
std::string vm_output;

// Takes the place of the VM's vfprintf, so it must still print and return what vfprintf returns.
// The first formatting works on a copy because it uses the argument list up. The kept text of one
// call is cut at 1023 characters; the printed text is whole.
jint JNICALL keep_vm_output(FILE* stream, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char line[1024];
  std::vsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  {
    std::lock_guard lock(vm_output_mutex);
    vm_output += line;
  }
  return std::vfprintf(stream, format, args);
}

// Hands over the text and empties the buffer under one lock, so a line printed meanwhile is either
// in this text or in the next.
std::string take_vm_output() {
  std::lock_guard lock(vm_output_mutex);
  return std::exchange(vm_output, {});
}

// One VM per process: JNI cannot create a second one, even after the first is destroyed.
JavaVM* java_vm() {
  // Runs once; a failed start is kept as null as well, so later tests skip and do not try again.
  static JavaVM* vm = [] {
    // The options hold pointers into this string, so it has to live until JNI_CreateJavaVM
    // returns.
    std::string class_path = "-Djava.class.path=" TAVORO_JAVA_CLASSES;
    JavaVMOption options[] = {
        {class_path.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keep_vm_output)}};
    // 3 is the length of options and must follow it. JNI_FALSE makes the VM refuse to start on an
    // option it does not know.
    JavaVMInitArgs args{JNI_VERSION_1_8, 3, options, JNI_FALSE};
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    return JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) == JNI_OK ? created
                                                                                       : nullptr;
  }();
  return vm;
}

class JniBridgeTest : public tavoro_test::GameTest {
 protected:
  void SetUp() override {
    vm = java_vm();
    // The skip leaves env null, and TearDown still runs then and depends on that.
    if (!vm) GTEST_SKIP() << "the Java VM did not start; the JNI bridge is not tested";
    env = eng::jni::attached_env(vm);
    for (std::string_view cls : {Util::kJsUtil, Util::kJniUtil}) {
      ASSERT_TRUE(eng::jni::bind_class(eng::NativeBridge::instance(), vm, env, std::string(cls),
                                       Util::answerTypes(cls)));
    }
    auto connected = eng::jni::Receiver::connect(eng::NativeBridge::instance(), vm, env,
                                                 "com.tavoro.game.NativeMessages");
    ASSERT_TRUE(connected) << connected.error();
    receiver = std::move(connected).value();
    // A local reference. This thread does not return to Java, which would free it, so TearDown
    // deletes it.
    calls = env->FindClass("com/util/Calls");
    ASSERT_NE(calls, nullptr);
    set_video_result(kWatched);
    register_sdk_ui_types();
    eng::Device::instance().set_platform(eng::Platform::Android);
    taken();
    take_vm_output();
  }
  void TearDown() override {
    if (!env) return;
    env->DeleteLocalRef(calls);
    EXPECT_EQ(take_vm_output().find("WARNING"), std::string::npos);
  }

  static constexpr const char* kWatched = "{\"code\":2200,\"flag\":1,\"action_id\":-1}";

  // What the stand-in's rewarded videos report.
  void set_video_result(const char* json) {
    jfieldID field = env->GetStaticFieldID(calls, "videoResult", "Ljava/lang/String;");
    jstring text = env->NewStringUTF(json);
    env->SetStaticObjectField(calls, field, text);
    env->DeleteLocalRef(text);
  }

  // The calls the stand-ins recorded since the last time.
  std::string taken() {
    jmethodID take = env->GetStaticMethodID(calls, "take", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(calls, take));
    // An exception left pending would spoil the next JNI call, and -Xcheck:jni warns when a call
    // that may throw is not followed by a check.
    EXPECT_FALSE(env->ExceptionCheck());
    std::string out = eng::jni::string_of(env, text);
    env->DeleteLocalRef(text);
    return out;
  }
  jint calls_int(const char* method) {
    jint answer = env->CallStaticIntMethod(calls, env->GetStaticMethodID(calls, method, "()I"));
    EXPECT_FALSE(env->ExceptionCheck());
    return answer;
  }
  void calls_void(const char* method) {
    env->CallStaticVoidMethod(calls, env->GetStaticMethodID(calls, method, "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
  }
  // Sends a message from a new Java thread and waits for that thread.
  void send_from_java_thread(const char* object, const char* method, const char* text) {
    jmethodID send = env->GetStaticMethodID(
        calls, "sendFromThread", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The frame has room for the three strings made below, and PopLocalFrame frees them together.
    env->PushLocalFrame(3);
    env->CallStaticVoidMethod(calls, send, env->NewStringUTF(object), env->NewStringUTF(method),
                              env->NewStringUTF(text));
    EXPECT_FALSE(env->ExceptionCheck());
    env->PopLocalFrame(nullptr);
    // After the join the message has been sent for certain; a test then only has to step a frame
    // to have it delivered.
    calls_void("joinSenders");
  }

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jclass calls = nullptr;
  // Messages from Java get through while this object exists; a reset cuts them off.
  std::unique_ptr<eng::jni::Receiver> receiver;
};

TEST_F(JniBridgeTest, EveryCallReachesTheJavaClassWithItsArgumentsAndAnswers) {
  Util::callAndroid(Util::ACTION_BANNER_SHOW);
  Util::RemoveAD();
  Util::showNativeView(12.5f);
  Util::closeNativeView();
  Util::showPauseAd(true, 3.25f, std::string(R"({"adtype":1})"));
  Util::showPauseAd(false, 0.5f);
  Util::showResultAd(false, 1.0f, std::string("结果"));
  Util::showResultAd(true, 2.0f);
  Util::showSpotOther();
  EXPECT_TRUE(Util::getBoolValue("isAudit", false));
  EXPECT_FALSE(Util::getBoolValue("channel", true));
  EXPECT_EQ(Util::getIntValue("level", 3), 105);
  EXPECT_EQ(Util::isOpenInt("rate"), 2);  // the second answer
  // The emoji lies outside the 16-bit range, where the modified UTF-8 of JNI differs from plain
  // UTF-8, so a wrong conversion would garble the key.
  EXPECT_EQ(Util::GetStringValue("频道😀"), "value of 频道😀");
  EXPECT_EQ(Util::getGameConfigByKey("rate_interval"), "5");
  EXPECT_EQ(Util::callJsUtil<std::string>("getHeader").value_or(""), R"({"umid":"u-1"})");
  Util::Vibrate(40);
  Util::DotGameFail("normal", 7);
  Util::CustomEventDot("start_关卡");

  // Without the optional text the Java call has one argument less. The numbers, such as 3.25, have
  // an exact float value, so their Java text is exact too.
  EXPECT_EQ(taken(),
            "JsUtil.callAndroid(2102)\n"
            "JsUtil.openAd(1)\n"
            "JsUtil.showNativeView(12.5)\n"
            "JsUtil.closeNativeView()\n"
            "JsUtil.showPauseAd(true,3.25,{\"adtype\":1})\n"
            "JsUtil.showPauseAd(false,0.5)\n"
            "JsUtil.showResultAd(false,1.0,结果)\n"
            "JsUtil.showResultAd(true,2.0)\n"
            "JsUtil.showOtherSpotsAd(Other)\n"
            "JsUtil.getBooleanValue(isAudit)\n"
            "JsUtil.getBooleanValue(channel)\n"
            "JsUtil.getIngterValue(level)\n"
            "JniUtil.getIntValue(level)\n"
            "JsUtil.getValue2(rate)\n"
            "JsUtil.getValue2(rate)\n"
            "JsUtil.getStringValue(频道😀)\n"
            "JniUtil.getLoginData()\n"
            "JsUtil.getHeader()\n"
            "JsUtil.Vibrate(40)\n"
            "JsUtil.callLevel(normal,7,2)\n"
            "JsUtil.gameEvent(start_关卡)\n");
  EXPECT_EQ(loggedCount(eng::log::Level::Info, "getIntValue level JsUtil: 5"), 1);
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "调用异常"), 0);
}

// A Java exception is cleared (a later call works) and the call answers its default.
TEST_F(JniBridgeTest, JavaExceptionsBecomeTheDefaultsWithALogLine) {
  EXPECT_TRUE(Util::getBoolValue("throw", true));
  EXPECT_EQ(Util::isOpenInt("throw"), -1);
  EXPECT_EQ(Util::GetStringValue("throw"), "");
  EXPECT_EQ(Util::getIntValue("throw", 3), 3);
  EXPECT_FALSE(Util::callJsUtil<void>("noSuchMethod", {1}));
  // Six lines from four calls: getBoolValue and GetStringValue throw once, isOpenInt twice because
  // it asks twice, and getIntValue twice because it asks JsUtil and JniUtil.
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "IllegalStateException: stand-in failure"), 6);
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "com.util.JsUtil.noSuchMethod"), 1);
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "NoSuchMethodError"), 1);

  h.clear_log();
  Util::Vibrate(-1);
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "Vibrate"), 0);

  // A video whose request fails turns videos off and never reports.
  int outcomes = 0;
  // The receiver object has to exist, or a report that was sent by mistake would be dropped and
  // the count of 0 would prove nothing.
  Util::GetInstance();
  Util::callRewardedVideo(-1, CorvaneSDK_WatchingVedio([&] { ++outcomes; }, [&] { ++outcomes; }),
                          false);
  EXPECT_FALSE(CorvaneSDK_GlobalValue::isOpenVedio);
  h.step_frames(2);
  EXPECT_EQ(outcomes, 0);

  EXPECT_EQ(Util::GetStringValue("after"), "value of after");
}

TEST_F(JniBridgeTest, AVideoResultSentFromAJavaThreadArrivesOnceOnTheMainThread) {
  Util::GetInstance();
  std::thread::id main = std::this_thread::get_id();
  int successes = 0, failures = 0;
  // Starts as the id of no thread, so the comparison below also fails if the callable never ran.
  std::thread::id ranOn;
  Util::callRewardedVideo(Util::ACTION_AD_WATCH,
                          CorvaneSDK_WatchingVedio(
                              [&] {
                                ++successes;
                                ranOn = std::this_thread::get_id();
                              },
                              [&] { ++failures; }),
                          false);
  // The result has been sent by now, so the 0 below comes from waiting for the frame and not from
  // a slow thread.
  calls_void("joinSenders");
  EXPECT_EQ(taken(), "JsUtil.callPay(2200)\n");
  EXPECT_EQ(successes, 0);  // not before the next frame

  h.step();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(ranOn, main);
  // More frames give a second delivery the chance to show.
  h.step_frames(3);
  EXPECT_EQ(successes + failures, 1);
}

TEST_F(JniBridgeTest, MalformedMisaddressedAndUnconnectedResultsAreDropped) {
  Util::GetInstance();
  int outcomes = 0;
  set_video_result("{\"code\":2200,");
  Util::callRewardedVideo(Util::ACTION_AD_WATCH,
                          CorvaneSDK_WatchingVedio([&] { ++outcomes; }, [&] { ++outcomes; }),
                          false);
  calls_void("joinSenders");
  send_from_java_thread("androidReceiverObj", "Other", "{}");
  send_from_java_thread("nobody", "ReceiverResult", "{}");
  receiver.reset();
  // A good result, so the count of 0 below shows that it was lost while no receiver was connected.
  send_from_java_thread("androidReceiverObj", "ReceiverResult", kWatched);
  h.step();
  EXPECT_EQ(outcomes, 0);
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "ReceiverResult: unreadable result"), 1);
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "androidReceiverObj.Other has no receiver"), 1);
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "nobody.ReceiverResult has no receiver"), 1);

  // The request is still pending and takes a good result once connected again.
  receiver = std::move(eng::jni::Receiver::connect(eng::NativeBridge::instance(), vm, env,
                                                   "com.tavoro.game.NativeMessages"))
                 .value();
  send_from_java_thread("androidReceiverObj", "ReceiverResult", kWatched);
  h.step();
  EXPECT_EQ(outcomes, 1);
}

// Local references of arguments, answers and exceptions would keep these Java objects
// reachable from the main thread for as long as it lives.
TEST_F(JniBridgeTest, TenThousandCallsKeepNoJavaObjectAlive) {
  calls_void("forget");
  for (int i = 0; i < 10'000; ++i) {
    // Every hundredth key throws, which covers the references of the failure path.
    std::string key = i % 100 == 0 ? "throw" : "key" + std::to_string(i);
    Util::GetStringValue(key);
    if (i % 10 == 0) Util::showPauseAd(true, 1.0f, key);
  }
  // Each call passes a key and brings back an answer or, at 100 of them, an exception: 2 x 10,000
  // = 20,000 objects. The check comes first because 0 reachable objects mean nothing if none was
  // tracked.
  EXPECT_GE(calls_int("tracked"), 20'000);
  EXPECT_EQ(calls_int("reachableAfterGc"), 0);
}

}  // namespace

#else

// Keeps the suite visible as skipped in a build without a JDK, where the tests above are not
// compiled.
TEST(JniBridgeTest, NeedsAJdk) {
  GTEST_SKIP() << "no JDK was found when configuring: the JNI bridge is not tested "
                  "(install default-jdk-headless, see scripts/deps.sh)";
}

#endif
