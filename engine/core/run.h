// Run: the owner of one run's process-wide state. Everything the program has once (the
// settings store, the device, the native bridge, web requests, tweens, and above the
// engine every SDK manager and every static field of the game) belongs to the current
// run, and a new run starts all of it afresh: that is the only reset there is. The
// desktop program's runtime and each test's harness own one.
//
// Three forms of state:
//   eng::Run::current().get<Settings>()    // an object of the run, made on first use and
//                                          // destroyed with the run (latest first)
//   eng::RunFields<GlobalFields>::get()    // a block of plain fields at a fixed address:
//                                          // static references to its members stay valid,
//                                          // and every new run (and the end of one) sets
//                                          // the block back to its initial values
//   eng::RunService<World>::get()          // a service its owner keeps (the runtime's world,
//                                          // mixer, resource store, UI system and scene
//                                          // manager), reached through the run
//
// One run at a time, main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Run {
 public:
  // Becomes the current run; every field block starts from its initial values.
  Run();
  // Destroys the run's objects, latest made first (they may still use the run while they
  // go, and what they make then goes too), then sets the field blocks back.
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The current run. Using run state with no run alive is a programming error: it is
  // reported and the program stops.
  static Run& current();
  // True while a run is alive.
  static bool exists();

  // The run's T, made with T's default constructor on first use.
  template <class T>
  T& get() {
    std::size_t index = slot_index<T>();
    if (index >= slots_.size()) slots_.resize(index + 1);
    if (!slots_[index]) make<T>(index);
    return static_cast<Boxed<T>&>(*slots_[index]).value;
  }
  // The run's T when it has been made, else nullptr.
  template <class T>
  T* find() const {
    std::size_t index = slot_index<T>();
    if (index >= slots_.size() || !slots_[index]) return nullptr;
    return &static_cast<Boxed<T>&>(*slots_[index]).value;
  }

  // Registers a field block's way back to its initial values (RunFields does this).
  static void add_field_reset(void (*reset)());
  // Reports a misuse of run state on standard error and stops the program.
  [[noreturn]] static void fail(std::string_view message);

 private:
  struct Holder {
    virtual ~Holder() = default;
  };
  template <class T>
  struct Boxed final : Holder {
    T value;
  };
  using Slot = std::unique_ptr<Holder>;

  template <class T>
  void make(std::size_t index) {
    slots_[index] = std::make_unique<Boxed<T>>();
    order_.push_back(index);
  }
  // A process-wide number for each type, handed out on first use.
  template <class T>
  static std::size_t slot_index() {
    static const std::size_t index = next_slot_index();
    return index;
  }
  static std::size_t next_slot_index();
  static void reset_fields();

  std::vector<Slot> slots_;
  std::vector<std::size_t> order_;  // slot indices in the order they were made
};

// A block of fields owned by the run: T's members, at a fixed address, start from T's
// initial values with every run. Classes whose given interface is static fields alias
// them to the block's members:
//
//   struct Fields { bool isPause = true; };
//   static inline bool& isPause = eng::RunFields<Fields>::get().isPause;
template <class T>
class RunFields {
 public:
  static T& get() {
    static T fields;
    static const bool registered = (Run::add_field_reset(&restart), true);
    (void)registered;
    return fields;
  }
  // The fields back to their initial values now, as a new run starts them (a test that
  // plays a restart of the program within one run).
  static void restart() { get() = T{}; }
};

// A service that its owner keeps (the runtime owns the resource store, the world, the
// mixer, the UI system and the scene manager) and that everything else reaches through the
// run, like all run state. The run has at most one of each kind; T names its kind in
// T::kServiceName.
template <class T>
class RunService {
 public:
  // The run's T. Using one that the run does not have is a programming error: it is
  // reported and the program stops.
  static T& get() {
    if (T* service = find()) return *service;
    Run::fail(std::string("no ") + T::kServiceName + " in the run");
  }
  // The run's T, or nullptr (no run, or none in it): for code that also works without.
  static T* find() {
    if (!Run::exists()) return nullptr;
    const Slot* slot = Run::current().find<Slot>();
    return slot ? slot->service : nullptr;
  }
  // Makes service the run's T; there must be a run.
  static void attach(T* service) { Run::current().get<Slot>().service = service; }
  // The first T made while a run has none becomes the run's.
  static void attach_if_none(T* service) {
    if (Run::exists() && !find()) attach(service);
  }
  // Forgets service if it is the run's T (its owner is destroying it).
  static void detach(const T* service) {
    if (service && find() == service) attach(nullptr);
  }

 private:
  struct Slot {
    T* service = nullptr;
  };
};

}  // namespace eng
