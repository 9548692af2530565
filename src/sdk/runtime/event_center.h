// CorvaneSDK_EventCenter: the process-wide bus of named events. Listeners registered under a
// name are called at once, in the order added, when the name is triggered.
//
// A name is bound to one argument kind (none, or one T: bool, float, or an object passed as
// std::any), the kind of the listener that first created its entry. A listener, removal or
// trigger of another kind under that name is logged as an error and ignored.
//
//   auto& events = CorvaneSDK_EventCenter::GetInstance();
//   events.AddEventListener(CorvaneSDK_GlobalEventValue::musTogChange, musicChangeFun);
//   events.EventTrigger<bool>("updateCoin", true);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "src/sdk/runtime/base_manager.h"
#include "src/sdk/runtime/event_action.h"
#include "src/sdk/runtime/event_info.h"
#include "src/sdk/runtime/i_event_info.h"

class CorvaneSDK_EventCenter : public CorvaneSDK_BaseManager<CorvaneSDK_EventCenter> {
 public:
  // Appends a listener without argument to the name (creating its entry).
  void AddEventListener(std::string_view name, EventAction<> action) {
    add(name, std::move(action));
  }
  // Appends a listener taking one T to the name (creating its entry).
  template <class T>
  void AddEventListener(std::string_view name, EventAction<T> action) {
    add(name, std::move(action));
  }

  // Removes the last-added occurrence of the listener; unknown names and listeners are ignored.
  void RemoveEventListener(std::string_view name, const EventAction<>& action) {
    remove(name, action);
  }
  template <class T>
  void RemoveEventListener(std::string_view name, const EventAction<T>& action) {
    remove(name, action);
  }

  // Calls every listener of the name in the order added; nothing when there is none.
  void EventTrigger(std::string_view name) {
    if (auto* entry = find<>(name)) entry->invoke();
  }
  template <class T>
  void EventTrigger(std::string_view name, const T& info) {
    if (auto* entry = find<T>(name)) entry->invoke(info);
  }

  // Drops every listener of every name.
  void Clear() { eventDic.clear(); }

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  // The entry of the name when it has the kind Args; nullptr when absent or of another
  // kind (logged).
  template <class... Args>
  CorvaneSDK_EventInfo<Args...>* find(std::string_view name) const {
    auto it = eventDic.find(name);
    return it == eventDic.end() ? nullptr : of_kind<Args...>(name, *it->second);
  }
  template <class... Args>
  static CorvaneSDK_EventInfo<Args...>* of_kind(std::string_view name,
                                                CorvaneSDK_IEventInfo& entry) {
    auto* typed = dynamic_cast<CorvaneSDK_EventInfo<Args...>*>(&entry);
    if (!typed) log_kind_mismatch(name);
    return typed;
  }
  template <class... Args>
  void add(std::string_view name, EventAction<Args...> action) {
    auto [it, created] = eventDic.try_emplace(std::string(name));
    if (created) it->second = std::make_unique<CorvaneSDK_EventInfo<Args...>>();
    if (auto* entry = of_kind<Args...>(name, *it->second)) entry->add(std::move(action));
  }
  template <class... Args>
  void remove(std::string_view name, const EventAction<Args...>& action) {
    if (auto* entry = find<Args...>(name)) entry->remove(action);
  }
  static void log_kind_mismatch(std::string_view name);

  std::unordered_map<std::string, std::unique_ptr<CorvaneSDK_IEventInfo>, NameHash, std::equal_to<>>
      eventDic;
};
