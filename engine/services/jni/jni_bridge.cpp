/*
 * Carries calls and messages between the bridge's variants and JNI. Going out, bind_class
 * registers a handler that attaches the calling thread, opens a local frame and lets call_static
 * derive the signature, make the call and turn a Java exception into an Error. Coming in,
 * Receiver::connect registers post as a native method and hands Java the bridge's address as a
 * long, which returns with each message; the bridge must therefore outlive the Receiver. A pending
 * exception is cleared before other JNI work goes on, since few JNI functions may be called while
 * one is pending.
 */
#include "engine/services/jni/jni_bridge.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng::jni {
namespace {

// Java strings are UTF-16; JNI's own "UTF" is a modified UTF-8 that differs for characters
// outside the BMP (emoji) and for NUL, so texts are converted here.
std::u16string utf16_of(std::string_view utf8) {
  // Decodes one sequence per round. The bytes F0 9F 98 80 give c = 0x1F600; less 0x10000 that is
  // 0xF600, whose high ten bits (0x3D) and low ten (0x200) make the pair D83D DE00.
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<std::uint8_t>(utf8[i]);
    std::size_t extra = lead < 0x80             ? 0
                        : (lead & 0xE0) == 0xC0 ? 1
                        : (lead & 0xF0) == 0xE0 ? 2
                        : (lead & 0xF8) == 0xF0 ? 3
                                                : 4;  // not a lead byte
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    std::uint32_t c = extra == 0 ? lead : lead & (0x7F >> (extra + 1));
    // The last following byte must lie inside the text, so a sequence cut off at the end is never
    // read past it.
    bool whole = extra < 4 && i + extra < utf8.size();
    for (std::size_t k = 1; whole && k <= extra; ++k) {
      auto next = static_cast<std::uint8_t>(utf8[i + k]);
      whole = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // A broken sequence costs one byte, and decoding resumes at the next: E2 82 41 becomes two
    // replacement characters and then "A".
    if (!whole) {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    i += extra + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string utf8_of(const jchar* chars, jsize length) {
  std::string out;
  for (jsize i = 0; i < length; ++i) {
    std::uint32_t c = chars[i];
    // Joins a surrogate pair, and the ++i below consumes its second half: D83D DE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600. The length test keeps a high surrogate at the end from
    // reading beyond the array.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && chars[i + 1] >= 0xDC00 &&
        chars[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[++i] - 0xDC00);
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

// The length is passed along, so a NUL inside the text does not end it. The result is a local
// reference, or null with an exception pending when memory runs out.
jstring java_string(JNIEnv* env, std::string_view text) {
  std::u16string chars = utf16_of(text);
  return env->NewString(reinterpret_cast<const jchar*>(chars.data()),
                        static_cast<jsize>(chars.size()));
}

std::string string_of(JNIEnv* env, jstring text) {
  if (!text) return "";
  // These characters are not NUL-terminated, hence the separate length, and they must be released
  // once converted.
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return "";
  std::string out = utf8_of(chars, env->GetStringLength(text));
  env->ReleaseStringChars(text, chars);
  return out;
}

namespace {

// Clears a pending Java exception and describes it ("java.lang.RuntimeException: why").
std::string take_exception(JNIEnv* env) {
  // An exception must be pending here, because toString is called on it. The reference is fetched
  // before the clear, which forgets the exception, and the clear comes before the lookups, which
  // may not run with one pending. If toString itself throws, that second exception is cleared too
  // and a fixed text stands in.
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  jclass object = env->FindClass("java/lang/Object");
  jmethodID to_string = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(env->CallObjectMethod(thrown, to_string));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "a Java exception";
  }
  return string_of(env, text);
}

// Holds the class for as long as a handler of the bridge refers to it.
std::shared_ptr<_jclass> global_class(JavaVM* vm, JNIEnv* env, jclass local) {
  // A local reference is valid only on its own thread and for a limited time, so the handler needs
  // a global one. The last owner may let go on another thread, so the deleter asks for the env of
  // the thread it runs on.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  return {global, [vm](jclass cls) {
            if (JNIEnv* env = attached_env(vm)) env->DeleteGlobalRef(cls);
          }};
}

// The value in answer matters only for its type: it selects the return letter of the signature and
// the CallStatic function below.
Result<NativeValue> call_static(JNIEnv* env, jclass cls, std::string_view method,
                                const std::vector<NativeArg>& args, const NativeValue& answer) {
  jmethodID id =
      env->GetStaticMethodID(cls, std::string(method).c_str(), signature(args, answer).c_str());
  if (!id) return Error{take_exception(env)};
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::visit(
        [&](const auto& arg) {
          using T = std::decay_t<decltype(arg)>;
          // A jvalue is a union, so the member written must match the letter signature() gave for
          // the same argument.
          if constexpr (std::is_same_v<T, std::int32_t>) values[i].i = arg;
          if constexpr (std::is_same_v<T, float>) values[i].f = arg;
          if constexpr (std::is_same_v<T, bool>) values[i].z = arg ? JNI_TRUE : JNI_FALSE;
          if constexpr (std::is_same_v<T, std::string>) values[i].l = java_string(env, arg);
        },
        args[i]);
  }
  if (env->ExceptionCheck()) return Error{take_exception(env)};  // no memory for a text
  const jvalue* a = values.data();
  NativeValue result = std::visit(
      [&](const auto& kind) -> NativeValue {
        using T = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<T, std::int32_t>) return env->CallStaticIntMethodA(cls, id, a);
        if constexpr (std::is_same_v<T, bool>)
          return env->CallStaticBooleanMethodA(cls, id, a) != 0;
        if constexpr (std::is_same_v<T, float>) return env->CallStaticFloatMethodA(cls, id, a);
        if constexpr (std::is_same_v<T, std::string>) {
          jobject text = env->CallStaticObjectMethodA(cls, id, a);
          // After a throw the returned reference means nothing and string_of may not run; the
          // empty text is discarded by the check after the visit.
          return env->ExceptionCheck() ? std::string() : string_of(env, static_cast<jstring>(text));
        }
        if constexpr (std::is_same_v<T, std::monostate>) env->CallStaticVoidMethodA(cls, id, a);
        return std::monostate{};
      },
      answer);
  // JNI reports a throw through the pending exception and not through the return value, so result
  // counts only after this check.
  if (env->ExceptionCheck()) return Error{take_exception(env)};
  return result;
}

// Where AttachCurrentThread puts the env: JNIEnv** in Android's jni.h, void** in the JDK's.
template <class Answer, class Target, class... Rest>
Target attach_target(Answer (JavaVM::*)(Target, Rest...));
using AttachTarget = decltype(attach_target(&JavaVM::AttachCurrentThread));

// Runs on the Java thread that sent the message. The texts are copied into std::string here,
// because the jstrings are valid only during this call.
void JNICALL post(JNIEnv* env, jclass /*cls*/, jlong bridge, jstring object, jstring method,
                  jstring text) {
  reinterpret_cast<NativeBridge*>(bridge)->post_message(
      {string_of(env, object), string_of(env, method), string_of(env, text)});
}

}  // namespace

std::string jni_class_name(std::string_view dotted) {
  std::string name(dotted);
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

// An int and a text answered by a bool give "(ILjava/lang/String;)Z".
std::string signature(const std::vector<NativeArg>& args, const NativeValue& answer) {
  // Indexed by the variants' alternatives.
  constexpr const char* kArg[] = {"I", "F", "Z", "Ljava/lang/String;"};
  // The order differs from kArg, as NativeValue starts with void and has bool before float; a
  // change to either variant must be repeated in its table.
  constexpr const char* kAnswer[] = {"V", "I", "Z", "F", "Ljava/lang/String;"};
  std::string sig = "(";
  for (const NativeArg& arg : args) sig += kArg[arg.index()];
  return sig + ")" + kAnswer[answer.index()];
}

JNIEnv* attached_env(JavaVM* vm) {
  // Detaches a thread that this code attached when the thread ends.
  struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
      if (vm) vm->DetachCurrentThread();
    }
  };
  thread_local Attachment attachment;
  JNIEnv* env = nullptr;
  // Only a thread found detached is attached and marked. One that Java attached stays unmarked, so
  // its end does not detach it here.
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED) {
    if (vm->AttachCurrentThread(reinterpret_cast<AttachTarget>(&env), nullptr) != JNI_OK)
      return nullptr;
    attachment.vm = vm;
  }
  return env;
}

// The class is looked up once, now, on the caller's thread; later calls from other threads reuse
// the global reference and need no lookup through their own class loader.
Result<void> bind_class(NativeBridge& bridge, JavaVM* vm, JNIEnv* env, std::string class_name,
                        AnswerTypes answers) {
  jclass local = env->FindClass(jni_class_name(class_name).c_str());
  if (!local) return Error{"no Java class " + class_name + ": " + take_exception(env)};
  std::shared_ptr<_jclass> cls = global_class(vm, env, local);
  env->DeleteLocalRef(local);
  bridge.register_class(
      std::move(class_name),
      [vm, cls, answers = std::move(answers)](
          std::string_view method, const std::vector<NativeArg>& args) -> Result<NativeValue> {
        JNIEnv* env = attached_env(vm);
        if (!env) return Error{"cannot attach this thread to the Java VM"};
        auto found = answers.find(method);
        // An unlisted method gets a default NativeValue, which holds monostate and so means void.
        NativeValue answer = found == answers.end() ? NativeValue{} : found->second;
        // One local reference per text argument, the answer and an exception's.
        if (env->PushLocalFrame(static_cast<jint>(args.size()) + 4) != 0) {
          return Error{take_exception(env)};
        }
        Result<NativeValue> result = call_static(env, cls.get(), method, args, answer);
        // The result already owns copies of its texts, so every local reference of the call can go
        // and none is carried out of the frame.
        env->PopLocalFrame(nullptr);
        return result;
      });
  return {};
}

Result<std::unique_ptr<Receiver>> Receiver::connect(NativeBridge& bridge, JavaVM* vm, JNIEnv* env,
                                                    std::string_view receiver_class) {
  jclass local = env->FindClass(jni_class_name(receiver_class).c_str());
  if (!local)
    return Error{"no Java class " + std::string(receiver_class) + ": " + take_exception(env)};
  static const JNINativeMethod kPost{
      const_cast<char*>("post"),
      const_cast<char*>("(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
      reinterpret_cast<void*>(&post)};
  jmethodID connect = env->GetStaticMethodID(local, "connect", "(J)V");
  // post is registered before Java's connect runs, so Java has the native method by the time it is
  // given the address. Either failure leaves through the same cleanup.
  if (!connect || env->RegisterNatives(local, &kPost, 1) != 0) {
    std::string why = take_exception(env);
    env->DeleteLocalRef(local);
    return Error{"cannot connect " + std::string(receiver_class) + ": " + why};
  }
  auto cls = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  env->CallStaticVoidMethod(cls, connect, reinterpret_cast<jlong>(&bridge));
  // No Receiver exists yet to free the global reference, so it is freed here.
  if (env->ExceptionCheck()) {
    std::string why = take_exception(env);
    env->DeleteGlobalRef(cls);
    return Error{"cannot connect " + std::string(receiver_class) + ": " + why};
  }
  return std::unique_ptr<Receiver>(new Receiver(vm, cls, connect));
}

Receiver::~Receiver() {
  // Waits for a message being posted (send and connect hold the class's lock), so that
  // none reaches the bridge after this.
  JNIEnv* env = attached_env(vm_);
  if (!env) return;
  // The argument is a jlong and not a plain 0, because the variadic call must pass the 64-bit type
  // that "(J)V" declares.
  env->CallStaticVoidMethod(class_, connect_, jlong{0});
  // A destructor has no result to return, so the failure is logged, and clearing it lets the
  // reference be deleted.
  if (env->ExceptionCheck()) log::error("NativeMessages: ", take_exception(env));
  env->DeleteGlobalRef(class_);
}

}  // namespace eng::jni
