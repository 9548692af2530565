// CorvaneSDK_EventInfo<Args...>: an ordered list of listeners taking Args (none, or one
// argument). CorvaneSDK_EventInfo<> is the entry of an event without argument.
//
// Calling reads the list once: listeners added or removed by a listener take effect from
// the next call on. The list is shared copy-on-write, so a call costs no allocation.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "src/sdk/runtime/event_action.h"
#include "src/sdk/runtime/i_event_info.h"

template <class... Args>
class CorvaneSDK_EventInfo final : public CorvaneSDK_IEventInfo {
 public:
  using Action = EventAction<Args...>;

  // Appends a listener (the same one twice is called twice).
  void add(Action action) {
    auto next = std::make_shared<std::vector<Action>>(*actions);
    next->push_back(std::move(action));
    actions = std::move(next);
  }
  // Removes the last-added occurrence of a listener; an unknown one changes nothing.
  void remove(const Action& action) {
    auto last = std::find(actions->rbegin(), actions->rend(), action);
    if (last == actions->rend()) return;
    auto next = std::make_shared<std::vector<Action>>(*actions);
    next->erase(next->begin() + (std::distance(last, actions->rend()) - 1));
    actions = std::move(next);
  }
  // Calls every listener in the order added.
  void invoke(const Args&... args) const {
    // The snapshot keeps the list alive even if a listener clears the whole center.
    std::shared_ptr<const std::vector<Action>> snapshot = actions;
    for (const Action& action : *snapshot) action(args...);
  }
  bool empty() const { return actions->empty(); }

 private:
  std::shared_ptr<const std::vector<Action>> actions =
      std::make_shared<const std::vector<Action>>();
};
