// CorvaneSDK_CanvasDontDestory: the SDK's overlay object, made on first use and kept across
// scenes. Its canvas draws above the game's, and the components that show things on it
// (toasts, the loading overlay, coin flights) live on this one object.
//
//   CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDK_Loading>().ShowLoading();
//
// The engine draws every canvas straight to the screen with the 720 x 1280 portrait
// reference and routes the pointer to all canvases, so the overlay needs no camera, scaler
// or raycaster of its own. Main thread only.
#pragma once

#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "src/sdk/runtime/singleton_auto_mono.h"

class CorvaneSDK_CanvasDontDestory
    : public CorvaneSDK_SingletonAutoMono<CorvaneSDK_CanvasDontDestory> {
 public:
  // Above the game's canvas (sort order 0).
  static constexpr int kSortOrder = 9;

  eng::Ref<eng::Canvas> canvas;  // made on first need

  // The overlay's node, given its canvas on the first call.
  eng::Node* GetCanvas();

  // The T on the overlay object, added when missing.
  template <class T>
  T& GetOtherInstance() {
    return component_on<T>(*node());
  }
  // The T on the child `name` of pa (the overlay object when null); the child and the
  // component are made when missing.
  template <class T>
  T& GetOtherInstance(std::string_view name, eng::Node* pa = nullptr) {
    eng::Node& parent = pa ? *pa : *node();
    eng::Node* child = parent.find(name);
    return component_on<T>(child ? *child : *parent.add_child(std::string(name)));
  }

 private:
  template <class T>
  static T& component_on(eng::Node& holder) {
    if (T* existing = holder.get_component<T>()) return *existing;
    return *holder.add_component<T>();
  }
};
