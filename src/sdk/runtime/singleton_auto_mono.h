// CorvaneSDK_SingletonAutoMono<T>: a component singleton that makes itself. When the run
// has no live instance (none yet, or the last one was destroyed), GetInstance() creates a
// root object named after T, keeps it across scene changes and adds a T to it.
//
//   class CorvaneSDK_AudioMgr : public CorvaneSDK_SingletonAutoMono<CorvaneSDK_AudioMgr> { ... };
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/core/type_names.h"
#include "engine/core/world.h"

template <class T>
class CorvaneSDK_SingletonAutoMono : public eng::Component {
 public:
  // The live instance, created in the current world when there is none.
  static T& GetInstance() {
    eng::Ref<T>& instance = eng::RunFields<Slot>::get().instance;
    if (!instance) instance = create();
    return *instance;
  }
  // The live instance, or nullptr; makes none.
  static T* existing() { return eng::RunFields<Slot>::get().instance.get(); }

 private:
  struct Slot {
    eng::Ref<T> instance;
  };

  static T* create() {
    auto component = std::make_unique<T>();
    // The registered name when there is one, else the class name.
    eng::Node* node = eng::world().create_root(eng::registry::name_of(*component));
    node->set_keep_across_scenes(true);
    return static_cast<T*>(node->add_component(std::move(component)));
  }
};
