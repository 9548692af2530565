// CorvaneSDK_SingletonMonoAddToDontCanvas<T>: a component singleton that lives on the SDK's
// persistent canvas object. When there is no live instance, GetInstance() takes the T of the
// canvas object, creating the canvas (a CorvaneSDK_SingletonAutoMono) and adding T to it as
// needed. The instance belongs to the current run.
//
//   class CorvaneSDK_Loading : public CorvaneSDK_SingletonMonoAddToDontCanvas<CorvaneSDK_Loading>
//   {};
//
// Canvas is the canvas class; its header must be included where GetInstance() is used.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

class CorvaneSDK_CanvasDontDestory;

template <class T, class Canvas = CorvaneSDK_CanvasDontDestory>
class CorvaneSDK_SingletonMonoAddToDontCanvas : public eng::Component {
 public:
  // The live instance, on the canvas object.
  static T& GetInstance() {
    eng::Ref<T>& instance = eng::RunFields<Slot>::get().instance;
    if (!instance) instance = on_canvas();
    return *instance;
  }
  // The live instance, or nullptr; makes none.
  static T* existing() { return eng::RunFields<Slot>::get().instance.get(); }

 private:
  struct Slot {
    eng::Ref<T> instance;
  };

  static T* on_canvas() {
    eng::Node* canvas = Canvas::GetInstance().node();
    if (T* existing = canvas->template get_component<T>()) return existing;
    return canvas->template add_component<T>();
  }
};
