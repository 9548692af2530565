// CorvaneSDK_BaseManager<T>: the plain singleton base of the SDK's managers. The instance is
// made with T's default constructor on the first GetInstance() and lives until the process
// ends; reset_instance() exists for tests only.
//
//   class CorvaneSDK_EventCenter : public CorvaneSDK_BaseManager<CorvaneSDK_EventCenter> { ... };
//   CorvaneSDK_EventCenter::GetInstance().EventTrigger("musTogChange");
#pragma once

#include <memory>

template <class T>
class CorvaneSDK_BaseManager {
 public:
  // The single T, made on the first call.
  static T& GetInstance() {
    if (!instance_) instance_ = std::make_unique<T>();
    return *instance_;
  }
  // Drops the instance; the next GetInstance() makes a fresh one (tests).
  static void reset_instance() { instance_.reset(); }

 protected:
  CorvaneSDK_BaseManager() = default;
  ~CorvaneSDK_BaseManager() = default;

 private:
  static inline std::unique_ptr<T> instance_;
};
