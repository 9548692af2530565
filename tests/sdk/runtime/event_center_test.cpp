// The event bus: order, duplicates, removal during a trigger, one kind per name.
#include "src/sdk/runtime/event_center.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

// Checks the event bus by registering listeners under a name, triggering the name and comparing
// what ran. Plain listeners made by record() append their tag to calls, so order and repetition
// can be read from one vector, which is cleared between phases. Removal needs the same action
// object that was added, so tests that remove a listener keep it in a variable. The last tests
// move on to typed arguments and to listeners of the wrong kind.
class EventCenterTest : public sdk_test::SdkTest {
 protected:
  CorvaneSDK_EventCenter& events = CorvaneSDK_EventCenter::GetInstance();
  std::vector<std::string> calls;
  EventAction<> record(std::string tag) {
    // The tag is captured by value because the action outlives this call. The fixture is captured
    // by pointer, so these listeners must not run after the test has ended.
    return [this, tag] { calls.push_back(tag); };
  }
};

TEST_F(EventCenterTest, ListenersRunInOrderAndDuplicatesCountTwice) {
  EventAction<> a = record("a"), b = record("b");
  events.AddEventListener("e", a);
  events.AddEventListener("e", b);
  events.AddEventListener("e", a);
  events.EventTrigger("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

  // One removal takes the last-added occurrence only.
  calls.clear();
  events.RemoveEventListener("e", a);
  events.EventTrigger("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventCenterTest, IdentityIsTheActionNotWhatItDoes) {
  EventAction<> first = record("x"), second = record("x");
  events.AddEventListener("e", first);
  events.RemoveEventListener("e", second);  // equal behaviour, different listener
  EventAction<> copy = first;
  events.EventTrigger("e");
  EXPECT_EQ(calls.size(), 1u);
  events.RemoveEventListener("e", copy);  // a copy is the same listener
  events.EventTrigger("e");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventCenterTest, UnknownNamesAndListenersChangeNothing) {
  EventAction<> a = record("a");
  events.EventTrigger("nobody");
  events.RemoveEventListener("nobody", a);
  events.AddEventListener("e", a);
  // The temporary is a new action with an identity of its own, so it matches nothing in the list
  // and the listener already there stays.
  events.RemoveEventListener("e", record("never added"));
  events.EventTrigger("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, EmptiedNameIsSilentAndCanBeUsedAgain) {
  EventAction<> a = record("a");
  events.AddEventListener("e", a);
  events.RemoveEventListener("e", a);
  events.EventTrigger("e");
  EXPECT_TRUE(calls.empty());
  events.AddEventListener("e", a);
  events.EventTrigger("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(EventCenterTest, ChangesDuringATriggerApplyFromTheNextTrigger) {
  EventAction<> late = record("late"), added = record("added");
  EventAction<> first = [&] {
    calls.push_back("first");
    events.RemoveEventListener("e", late);
    events.AddEventListener("e", added);
  };
  events.AddEventListener("e", first);
  events.AddEventListener("e", late);
  events.EventTrigger("e");
  // A trigger works through the listeners as they stood when it began: late still runs although
  // first has just removed it, and added has to wait.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

  calls.clear();
  // Taken out before the second trigger, since running it again would register added once more.
  events.RemoveEventListener("e", first);
  events.EventTrigger("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(EventCenterTest, ClearInsideATriggerFinishesThatTriggerSafely) {
  events.AddEventListener("e", EventAction<>([&] { events.Clear(); }));
  events.AddEventListener("e", record("after"));
  events.EventTrigger("e");
  // Clear empties the bus, yet the running trigger still reaches the listener behind it; the next
  // trigger finds nobody.
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
  calls.clear();
  events.EventTrigger("e");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, ArgumentsReachTheirListeners) {
  std::vector<bool> coins;
  std::vector<float> progress;
  std::string object;
  events.AddEventListener<bool>("updateCoin", [&](bool anima) { coins.push_back(anima); });
  events.AddEventListener<float>("progressUpdate", [&](float p) { progress.push_back(p); });
  // std::any_cast throws unless the held type matches exactly, so the trigger below has to wrap a
  // std::string and not a bare literal.
  events.AddEventListener<std::any>(
      "obj", [&](const std::any& o) { object = std::any_cast<std::string>(o); });
  events.EventTrigger<bool>("updateCoin", true);
  events.EventTrigger<float>("progressUpdate", 0.9f);
  events.EventTrigger<std::any>("obj", std::any(std::string("panel")));
  EXPECT_EQ(coins, (std::vector<bool>{true}));
  EXPECT_EQ(progress, (std::vector<float>{0.9f}));
  EXPECT_EQ(object, "panel");
}

TEST_F(EventCenterTest, ANameKeepsTheKindOfItsFirstListener) {
  std::vector<std::string> errors;
  eng::log::set_sink([&](eng::log::Level level, std::string_view line) {
    // The line is a view that may not outlive the call, so it is copied into the vector.
    if (level == eng::log::Level::Error) errors.emplace_back(line);
  });
  int bools = 0;
  EventAction<bool> onBool = [&](bool) { ++bools; };
  events.AddEventListener<bool>("updateCoin", onBool);

  events.AddEventListener<float>("updateCoin",
                                 [&](float) { ADD_FAILURE() << "float listener kept"; });
  events.AddEventListener("updateCoin", [&] { ADD_FAILURE() << "plain listener kept"; });
  events.EventTrigger<float>("updateCoin", 1.0f);
  events.EventTrigger("updateCoin");
  EXPECT_EQ(bools, 0);
  // One error for each mismatch: adding the float listener, adding the plain one, and the two
  // triggers of those same kinds.
  EXPECT_EQ(errors.size(), 4u);

  // The refused calls must leave the name as it was, so its bool listener still answers a bool
  // trigger.
  events.EventTrigger<bool>("updateCoin", false);
  EXPECT_EQ(bools, 1);
  // The sink refers to the local errors vector and has to be removed before the function returns.
  // The checks above are EXPECTs, so a failure among them still reaches this line.
  eng::log::set_sink(nullptr);
}

}  // namespace
