/*
 * Sends the engine's log lines to SDL's logger, and registers two SDK Java classes with the
 * process-wide native bridge. The sink needs no Java VM, so it can be set before anything else,
 * and failures while binding are then logged through it. Binding needs a JNI environment and a
 * current run, because the run owns the receiver connected at the end.
 */
#include "app/android_native.h"

#include <SDL2/SDL_log.h>
#include <SDL2/SDL_system.h>
#include <jni.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/services/jni/jni_bridge.h"
#include "src/sdk/platform/android_util.h"

namespace {

// The receiver's connection lives as long as the run.
struct AndroidNative {
  std::unique_ptr<eng::jni::Receiver> receiver;
};

SDL_LogPriority priority_of(eng::log::Level level) {
  switch (level) {
    case eng::log::Level::Debug:
      return SDL_LOG_PRIORITY_DEBUG;
    case eng::log::Level::Info:
      return SDL_LOG_PRIORITY_INFO;
    case eng::log::Level::Warning:
      return SDL_LOG_PRIORITY_WARN;
    case eng::log::Level::Error:
      return SDL_LOG_PRIORITY_ERROR;
  }
  return SDL_LOG_PRIORITY_ERROR;
}

}  // namespace

void log_to_system() {
  // SDL writes to the system log on Android, and leaves out debug lines unless asked.
  eng::log::set_sink([](eng::log::Level level, std::string_view line) {
    // The view need not end in a zero byte, so its length is passed as the precision, which takes
    // an int. The fixed format keeps percent signs in a line from being read as conversions.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority_of(level), "%.*s",
                   static_cast<int>(line.size()), line.data());
  });
}

void bind_android_native() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  if (!env || env->GetJavaVM(&vm) != JNI_OK) {
    eng::log::error("no Java VM: the native SDK is not reachable");
    return;
  }
  eng::NativeBridge& bridge = eng::NativeBridge::instance();
  for (std::string_view cls : {CorvaneSDK_AndroidUtil::kJsUtil, CorvaneSDK_AndroidUtil::kJniUtil}) {
    // A class that cannot be bound is logged and the loop goes on, so the other class and the
    // receiver still get their turn.
    if (auto bound = eng::jni::bind_class(bridge, vm, env, std::string(cls),
                                          CorvaneSDK_AndroidUtil::answerTypes(cls));
        !bound) {
      eng::log::error(bound.error());
    }
  }
  auto receiver = eng::jni::Receiver::connect(bridge, vm, env, "com.tavoro.game.NativeMessages");
  if (!receiver) {
    eng::log::error(receiver.error());
    return;
  }
  eng::Run::current().get<AndroidNative>().receiver = std::move(receiver).value();
}
