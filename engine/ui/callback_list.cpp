#include "engine/ui/callback_list.h"

#include <algorithm>

namespace eng {

CallbackList::Id CallbackList::add(std::function<void()> fn) {
  Id id = next_id_++;
  entries_.push_back({id, std::move(fn)});
  return id;
}

void CallbackList::remove(Id id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void CallbackList::invoke() {
  // Ids only grow, so "present at the start and still present" is an id test.
  Id last = next_id_ - 1;
  for (Id done = 0;;) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.id > done && e.id <= last; });
    if (it == entries_.end()) return;
    done = it->id;
    auto fn = it->fn;  // the list may change while it runs
    fn();
  }
}

}  // namespace eng
