// CallbackList: callbacks added by code (a button's click listeners), run in the order
// added; each add gives an id to remove it by. Adding or removing while it runs is safe.
#pragma once

#include <functional>
#include <vector>

namespace eng {

class CallbackList {
 public:
  using Id = int;

  // Adds a callback; returns its id (never 0).
  Id add(std::function<void()> fn);
  // Removes one callback (unknown ids are ignored).
  void remove(Id id);
  // Removes every callback.
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  // Runs the callbacks present when it starts that are still present.
  void invoke();

 private:
  struct Entry {
    Id id;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  Id next_id_ = 1;
};

}  // namespace eng
