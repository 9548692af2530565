// CorvaneSDK_SingletonMono<T>: a component singleton placed in a scene beforehand.
// GetInstance() answers the instance recorded when the component started, or nullptr before
// that (or once it is destroyed). A T that overrides start() calls this base's start() first.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

template <class T>
class CorvaneSDK_SingletonMono : public eng::Component {
 public:
  // The started instance, or nullptr.
  static T* GetInstance() { return instance_.get(); }
  // Forgets the instance (tests).
  static void reset_instance() { instance_.reset(); }

 protected:
  void start() override { instance_ = static_cast<T*>(this); }

 private:
  static inline eng::Ref<T> instance_;
};
