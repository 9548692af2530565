// CorvaneSDK_BaseManager<T>: the plain singleton base of the SDK's managers. The instance
// belongs to the current run (eng::Run): made with T's default constructor on the first
// GetInstance() and destroyed with the run.
//
//   class CorvaneSDK_EventCenter : public CorvaneSDK_BaseManager<CorvaneSDK_EventCenter> { ... };
//   CorvaneSDK_EventCenter::GetInstance().EventTrigger("musTogChange");
#pragma once

#include "engine/core/run.h"

template <class T>
class CorvaneSDK_BaseManager {
 public:
  // The run's T, made on the first call.
  static T& GetInstance() { return eng::Run::current().get<T>(); }

 protected:
  CorvaneSDK_BaseManager() = default;
  ~CorvaneSDK_BaseManager() = default;
};
