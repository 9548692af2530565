// Object: the base of nodes and components, with an instance id and weak handles.
// A Ref<T> never dangles: it reads as null once its object has been destroyed.
#pragma once

#include <memory>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique, positive id of this object for the life of the process.
  int instance_id() const { return id_; }

 private:
  template <class T>
  friend class Ref;
  int id_;
  std::shared_ptr<Object*> alive_;  // points at this until the destructor runs
};

// Weak handle to an Object (or a subclass); null once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // implicit on purpose: fields and calls take plain pointers
    if (object) cell_ = static_cast<const Object*>(object)->alive_;
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The object, or nullptr once it has been destroyed.
  T* get() const {
    Object* o = cell_ ? *cell_ : nullptr;
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { cell_.reset(); }

 private:
  std::shared_ptr<Object*> cell_;
};

}  // namespace eng
