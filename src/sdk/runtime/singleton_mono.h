// CorvaneSDK_SingletonMono<T>: a component singleton placed in a scene beforehand.
// GetInstance() answers the instance of the run recorded when the component started, or
// nullptr before that (or once it is destroyed). A T that overrides start() calls this
// base's start() first.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

template <class T>
class CorvaneSDK_SingletonMono : public eng::Component {
 public:
  // The started instance, or nullptr.
  static T* GetInstance() { return eng::RunFields<Slot>::get().instance.get(); }

 protected:
  void start() override { eng::RunFields<Slot>::get().instance = static_cast<T*>(this); }

 private:
  struct Slot {
    eng::Ref<T> instance;
  };
};
