// BackKey: the phone's back key (Escape on the desktop) for the game. The backend calls
// press(); the listeners are asked from the most recently added one down, and the first
// that answers true has handled it (an open dialog is asked before the screen under it).
// Threads: main thread only.
#pragma once

#include <functional>
#include <vector>

namespace eng {

class BackKey {
 public:
  using Id = int;
  using Listener = std::function<bool()>;

  // The run's back key (eng::Run).
  static BackKey& instance();

  // Adds a listener; returns its id (never 0).
  Id listen(Listener listener);
  // Removes one listener (unknown ids are ignored).
  void remove(Id id);
  // The key was pressed: asks the listeners; false when none handled it.
  bool press();

 private:
  struct Entry {
    Id id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  Id next_id_ = 1;
};

}  // namespace eng
