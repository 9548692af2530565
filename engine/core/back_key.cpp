#include "engine/core/back_key.h"

#include <algorithm>
#include <utility>

#include "engine/core/run.h"

namespace eng {

BackKey& BackKey::instance() { return Run::current().get<BackKey>(); }

BackKey::Id BackKey::listen(Listener listener) {
  listeners_.push_back({next_id_, std::move(listener)});
  return next_id_++;
}

void BackKey::remove(Id id) {
  std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

bool BackKey::press() {
  // A listener may add or remove listeners (a dialog that closes): ask a copy.
  std::vector<Entry> asked = listeners_;
  for (auto it = asked.rbegin(); it != asked.rend(); ++it) {
    bool present = std::any_of(listeners_.begin(), listeners_.end(),
                               [&](const Entry& entry) { return entry.id == it->id; });
    if (present && it->listener()) return true;
  }
  return false;
}

}  // namespace eng
