// The native bridge over JNI: calls of a registered class become calls of the static
// methods of the Java class of that name, and a Java class of ours (NativeMessages) posts
// messages from Java into the bridge's queue.
//
// Java signatures follow the arguments (int, float, boolean, String) and the answer type
// given per method; a method not listed answers void. Every call runs on a thread attached
// to the VM (attached on first use, detached when the thread ends), inside a local frame of
// its own, and a Java exception is cleared and returned as the call's error.
#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/native_bridge.h"
#include "engine/services/result.h"

namespace eng::jni {

// The answer type of each method, given by a value of that type: {"getBooleanValue", false}.
using AnswerTypes = std::map<std::string, NativeValue, std::less<>>;

// The JNI name of a dotted class name: "com.util.JsUtil" -> "com/util/JsUtil".
std::string jni_class_name(std::string_view dotted);
// The JNI signature of a static method taking args and answering like answer.
std::string signature(const std::vector<NativeArg>& args, const NativeValue& answer);

// Routes the bridge's calls of class_name to the Java class of that name, looked up with
// env's thread (whose class loader must know it). Fails when the class is missing.
Result<void> bind_class(NativeBridge& bridge, JavaVM* vm, JNIEnv* env, std::string class_name,
                        AnswerTypes answers);

// While alive, NativeMessages.send(object, method, text) of the Java class receiver_class
// ("com.tavoro.game.NativeMessages") posts into bridge, from whatever Java thread.
class Receiver {
 public:
  static Result<std::unique_ptr<Receiver>> connect(NativeBridge& bridge, JavaVM* vm, JNIEnv* env,
                                                   std::string_view receiver_class);
  ~Receiver();
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;

 private:
  Receiver(JavaVM* vm, jclass cls, jmethodID connect) : vm_(vm), class_(cls), connect_(connect) {}
  JavaVM* vm_;
  jclass class_;  // global reference
  jmethodID connect_;
};

// Texts between UTF-8 and Java strings (a null string is empty text). JNI's own "UTF"
// functions use a modified UTF-8 that differs for characters outside the BMP.
jstring java_string(JNIEnv* env, std::string_view text);
std::string string_of(JNIEnv* env, jstring text);

// The env of the calling thread, attaching it to vm when it is not yet.
JNIEnv* attached_env(JavaVM* vm);

}  // namespace eng::jni
