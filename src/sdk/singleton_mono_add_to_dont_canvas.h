// CorvaneSDK_SingletonMonoAddToDontCanvas<T>: a component singleton that lives on the SDK's
// persistent canvas object. When there is no live instance, GetInstance() takes the T of the
// canvas object, creating the canvas (a CorvaneSDK_SingletonAutoMono) and adding T to it as
// needed.
//
//   class CorvaneSDK_Loading : public CorvaneSDK_SingletonMonoAddToDontCanvas<CorvaneSDK_Loading>
//   {};
//
// Canvas is the canvas class; its header must be included where GetInstance() is used.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

class CorvaneSDK_CanvasDontDestory;

template <class T, class Canvas = CorvaneSDK_CanvasDontDestory>
class CorvaneSDK_SingletonMonoAddToDontCanvas : public eng::Component {
 public:
  // The live instance, on the canvas object.
  static T& GetInstance() {
    if (!instance_) instance_ = on_canvas();
    return *instance_;
  }
  // Destroys the instance (at the end of the frame) and forgets it (tests).
  static void reset_instance() {
    if (T* t = instance_.get()) t->destroy();
    instance_.reset();
  }

 private:
  static T* on_canvas() {
    eng::Node* canvas = Canvas::GetInstance().node();
    if (T* existing = canvas->template get_component<T>()) return existing;
    return canvas->template add_component<T>();
  }

  static inline eng::Ref<T> instance_;
};
