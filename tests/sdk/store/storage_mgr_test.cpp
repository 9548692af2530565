// The storage manager: stored defaults, the registry, the game-data dictionary, deletes,
// fixes and their events, and values that do not read as their type.
#include "src/sdk/store/storage_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/testing/small_disk.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/base64.h"
#include "src/sdk/store/coin_data.h"
#include "tests/support/game_test.h"

namespace {

// The fixture records these six events and no others, so an empty list in a test speaks for these
// alone.
constexpr const char* kWatched[] = {"ON_STORAGE_CHANGE", "ON_COIN_CHANGE",   "musTogChange",
                                    "soundTogChange",    "vibrateTogChange", "audioVolChange"};

// The default title is "none", so a record built from defaults can be told apart from the
// "default" that tests pass in.
struct Card {
  std::string title = "none";
  int copies = 1;
  std::vector<int> marks;
};
// ordered_json keeps the order of insertion, so the stored text lists title, copies, marks; the
// ordinary json type would sort the names.
void to_json(nlohmann::ordered_json& j, const Card& c) {
  j = {{"title", c.title}, {"copies", c.copies}, {"marks", c.marks}};
}
// Members missing from the text keep the record's own values.
void from_json(const nlohmann::ordered_json& j, Card& c) {
  // value() falls back only when the member is missing. A member of the wrong type, such as a text
  // for copies, throws, and that makes the whole record unreadable.
  c.title = j.value("title", c.title);
  c.copies = j.value("copies", c.copies);
  c.marks = j.value("marks", c.marks);
}

class StorageTest : public tavoro_test::GameTest {
 protected:
  StorageTest() {
    for (const char* name : kWatched) {
      // Each event adds its name to one shared list, so tests can check the order across different
      // events as well as the counts.
      CorvaneSDK_EventCenter::GetInstance().AddEventListener(
          name, [this, name] { events.push_back(name); });
    }
  }
  // What SDK start-up does for the storage manager.
  void start_sdk() {
    // Two things change here: the key prefix goes from "YouGameName" to "G1_Tavoro", and the
    // manager gets a dictionary. Tests that skip this call work on the store alone.
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    storage.set_on_file_base(std::make_shared<CorvaneSDK_OnFileBase>());
  }
  // The registry as stored under "allKey".
  nlohmann::json stored_registry() {
    // A missing registry reads as an empty object. A damaged one would throw here, so tests call
    // this after the manager has rewritten it.
    return nlohmann::json::parse(store().get_string("allKey", "{}"));
  }
  int count(const std::string& name) const {
    return static_cast<int>(std::ranges::count(events, name));
  }
  bool logged_warning() const { return !h.logged(eng::log::Level::Warning).empty(); }
  eng::Settings& store() { return h.settings(); }

  CorvaneSDK_StorageMgr& storage = CorvaneSDK_StorageMgr::GetInstance();
  std::vector<std::string> events;
};

TEST_F(StorageTest, FirstReadStoresTheDefaultAndRegistersTheKey) {
  EXPECT_EQ(storage.GetInt("x", 7), 7);
  EXPECT_EQ(store().get_int("YouGameNamex", -1), 7);
  // The other default shows that the answer is now the stored 7 and not the argument.
  EXPECT_EQ(storage.GetInt("x", 9), 7);
  EXPECT_EQ(count("ON_STORAGE_CHANGE"), 2);

  // The false leaves out the prefix, so the key is stored exactly as given.
  EXPECT_EQ(storage.GetString("name", "anna", false), "anna");
  EXPECT_EQ(store().get_string("name"), "anna");
  EXPECT_FLOAT_EQ(storage.GetFloat("vol", 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(store().get_float("YouGameNamevol", -1), 0.5f);
  EXPECT_TRUE(storage.GetBool("on", true));
  // A bool is stored as the text "1", not as an int.
  EXPECT_EQ(store().get_string("YouGameNameon"), "1");

  // The registry stored under "allKey" is the cached one, current after each new key.
  nlohmann::json expected = {{"YouGameNamex", "int"},
                             {"name", "string"},
                             {"YouGameNamevol", "float"},
                             {"YouGameNameon", "bool"}};
  EXPECT_EQ(stored_registry(), expected);
  // The registry is keyed by full names, prefix included, and the value is the type's name;
  // FixedKey and GetValInBuriedPointInfo go by these names.
  EXPECT_EQ(nlohmann::json(storage.GetAllKey()), expected);
  EXPECT_FALSE(logged_warning());
}

TEST_F(StorageTest, PrefixIsTheGameNameAtTheTimeOfTheCall) {
  storage.SetInt("lv", 3);
  start_sdk();
  // The same short key now leads to another full key, so the 3 stored earlier stays under the old
  // prefix and is not carried over.
  storage.SetInt("lv", 4);
  EXPECT_EQ(store().get_int("YouGameNamelv"), 3);
  EXPECT_EQ(store().get_int("G1_Tavorolv"), 4);
  EXPECT_TRUE(storage.JudgeHasKey("lv"));
  EXPECT_FALSE(storage.JudgeHasKey("lv", false));
}

TEST_F(StorageTest, StoredBoolTexts) {
  struct Case {
    const char* stored;
    bool expected;
  };
  // Spaces around the text and letter case do not matter, and "1" counts as true. Any other text
  // here, "yes" and the empty one included, is false and not the default.
  for (auto [stored, expected] :
       {Case{"TRUE", true}, Case{" true ", true}, Case{"1", true}, Case{"False", false},
        Case{"yes", false}, Case{"0", false}, Case{"", false}}) {
    ASSERT_TRUE(store().set_string("k", stored));
    // The default is true, so a text read as false is not the default.
    EXPECT_EQ(storage.GetBool("k", true, false), expected) << '"' << stored << '"';
    EXPECT_EQ(store().get_string("k"), stored) << "a read never rewrites a stored value";
  }
}

TEST_F(StorageTest, AfterStartUpTheDictionaryAnswersFirst) {
  start_sdk();
  storage.SetBool("b", true);
  storage.SetInt("i", 12);
  storage.SetFloat("f", 2.5f);
  storage.SetString("s", "text");
  CorvaneSDK_OnFileBase& data = *storage.on_file_base();
  // The dictionary spells a bool "True", unlike the "1" used in the store, so the two texts cannot
  // be swapped for each other.
  EXPECT_EQ(data.GetDataByKey("G1_Tavorob"), "True");
  EXPECT_EQ(data.GetDataByKey("G1_Tavoroi"), "12");
  EXPECT_EQ(data.GetDataByKey("G1_Tavorof"), "2.5");

  // The store changing underneath does not change what the manager answers.
  ASSERT_TRUE(store().delete_all());
  EXPECT_TRUE(storage.GetBool("b"));
  EXPECT_EQ(storage.GetInt("i"), 12);
  EXPECT_FLOAT_EQ(storage.GetFloat("f"), 2.5f);
  EXPECT_EQ(storage.GetString("s"), "text");
  EXPECT_FALSE(store().has_key("G1_Tavoroi")) << "a dictionary answer writes no default";
  EXPECT_TRUE(storage.JudgeHasKey("i"));
}

// A value that was not stored is never answered from the dictionary: not after a failed
// write, not after a step that was rolled back.
TEST_F(StorageTest, TheDictionaryHoldsOnlyWhatTheStoreHolds) {
  // A real file on a disk of 512 KiB, because a failed write can be provoked only when the space
  // runs out. Where such a disk cannot be set up, the test is skipped.
  eng::testing::SmallDisk disk(512 * 1024);
  if (!disk.available()) GTEST_SKIP() << disk.why();
  ASSERT_EQ(store().open(disk.path()), eng::Settings::Backing::File);
  start_sdk();
  storage.SetInt("coins", 10);
  storage.SetString("record", "before");

  // No free space is left, so the writes that follow cannot be stored.
  disk.fill_leaving(0);
  storage.SetInt("coins", 11);  // outside a step
  // Still the 10 from before: had the dictionary taken the 11, the manager would answer a value
  // that is lost at the next start.
  EXPECT_EQ(storage.GetInt("coins"), 10);
  {
    // The step ends with this block, when the guard is destroyed. Its four changes stand or fall
    // together.
    auto step = storage.transaction();
    storage.SetInt("coins", 20);
    // 20000 characters need room that the full disk does not have, which makes the whole step
    // fail, the small changes included.
    storage.SetString("record", std::string(20000, 'r'));
    storage.SetBool("fresh", true);
    storage.DelateKey("record", true);
  }
  // The overwritten number, the deleted text and the new key must all be back to their state
  // before the step, in the dictionary as in the store.
  EXPECT_EQ(storage.GetInt("coins"), 10);
  EXPECT_EQ(storage.GetString("record"), "before");
  EXPECT_FALSE(storage.JudgeHasKey("fresh"));

  disk.empty_fillers();
  {
    // With room again the same kind of step succeeds, so the earlier failure has left nothing
    // blocked.
    auto step = storage.transaction();
    storage.SetInt("coins", 30);
  }
  // Closing and opening again makes the next read come from the file and not from memory.
  store().close();
  ASSERT_EQ(store().open(disk.path()), eng::Settings::Backing::File);
  EXPECT_EQ(store().get_int("G1_Tavorocoins"), 30);
  EXPECT_EQ(storage.GetInt("coins"), 30);
}

TEST_F(StorageTest, ValueThatDoesNotReadAsItsTypeAnswersTheDefaultTouchesNothingAndIsLoggedOnce) {
  using namespace std::string_literals;
  // read returns text for every type, so that one table can hold int, float, bool, string and
  // record reads.
  struct Case {
    const char* key;  // full key
    eng::Settings::Value stored;
    std::function<std::string()> read;
    std::string expected;
    std::string logged;
  };
  // Turns a number or bool into its JSON text, so 1.5f compares as "1.5" and true as "true".
  auto text = [](auto value) { return nlohmann::json(value).dump(); };
  // The first two rows share a key: each type it fails to read as has its own warning. The text
  // "yes" reads as false although the default is true, while the int 1 gives the default. The long
  // row is cut in the log: "7", the zero byte written as \x00 and 55 letters make 60 characters,
  // followed by the real size, 102 bytes.
  const Case cases[] = {
      {"YouGameNamen", "abc"s, [&] { return text(storage.GetInt("n", 3)); }, "3",
       "YouGameNamen holds the text \"abc\", which does not read as int; read as 3"},
      {"YouGameNamen", "abc"s, [&] { return text(storage.GetFloat("n", 1.5f)); }, "1.5",
       "YouGameNamen holds the text \"abc\", which does not read as float; read as 1.5"},
      {"YouGameNames", 5, [&] { return storage.GetString("s", "d"); }, "d",
       "YouGameNames holds the int 5, which does not read as string; read as \"d\""},
      {"YouGameNameb", 1, [&] { return text(storage.GetBool("b", true)); }, "true",
       "YouGameNameb holds the int 1, which does not read as bool"},
      {"YouGameNamey", "yes"s, [&] { return text(storage.GetBool("y", true)); }, "false",
       "YouGameNamey holds the text \"yes\", which does not read as bool; read as false"},
      {"YouGameNamec", "7\0"s + std::string(100, 'x'), [&] { return text(storage.GetInt("c")); },
       "0", "YouGameNamec holds the text \"7\\x00" + std::string(55, 'x') + "... (102 bytes)\""},
      {"YouGameNamecard", "{broken"s,
       [&] {
         return storage.GetObject<Card>("card", Card{"default", 1, {}})->title;
       },
       "default",
       "YouGameNamecard holds the text \"{broken\", which does not read as object; read as "
       "the default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // The setter follows the type held in the case, so an int really is stored as an int and
    // reading it as a string or bool is a mismatch.
    std::visit(
        [&](const auto& value) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
            ASSERT_TRUE(store().set_string(c.key, value));
          } else {
            ASSERT_TRUE(store().set_int(c.key, value));
          }
        },
        c.stored);
    // Read twice on purpose: both reads must give the same answer, and the second must not add
    // another warning.
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(c.read(), c.expected);
    // The variants are compared, so the stored type must be unchanged too, not just the text.
    EXPECT_EQ(store().find(c.key), std::optional(c.stored)) << "a read leaves it stored";
    EXPECT_EQ(loggedCount(eng::log::Level::Warning, c.logged), 1) << "once for two reads";
  }

  // A dictionary text that is not a number.
  start_sdk();
  // After start-up the value also sits in the dictionary, so this covers the path where the
  // dictionary answers first. The default, the untouched store and the single warning must be the
  // same there.
  storage.SetString("x", "abc");
  EXPECT_EQ(storage.GetInt("x", 7), 7);
  EXPECT_FLOAT_EQ(storage.GetFloat("x", 0.25f), 0.25f);
  EXPECT_EQ(store().get_string("G1_Tavorox"), "abc");
  EXPECT_EQ(loggedCount(eng::log::Level::Warning,
                        "G1_Tavorox holds the text \"abc\", which does not read as int; read as 7"),
            1);
}

TEST_F(StorageTest, DamagedRegistryIsRebuiltWithoutTouchingValues) {
  ASSERT_TRUE(store().set_string("allKey", "{not json"));
  ASSERT_TRUE(store().set_int("YouGameNamelv", 9));
  // The stored 9 is still answered although the registry cannot be parsed, and the read enters the
  // key in a new registry with its type.
  EXPECT_EQ(storage.GetInt("lv"), 9);
  EXPECT_EQ(stored_registry(), (nlohmann::json{{"YouGameNamelv", "int"}}));
  EXPECT_TRUE(logged_warning());

  // Entries that are not texts are dropped, the others kept (a manager reads the registry
  // once, so a new one is asked).
  ASSERT_TRUE(store().set_string("allKey", R"({"a": "int", "b": 3})"));
  // Reads the text just stored; "b" has the number 3 where a type name belongs.
  CorvaneSDK_StorageMgr fresh;
  EXPECT_EQ(nlohmann::json(fresh.GetAllKey()), (nlohmann::json{{"a", "int"}}));
}

TEST_F(StorageTest, DeletingAnUnregisteredKeyRaisesNothing) {
  start_sdk();
  storage.SetInt("k", 1);
  // Empties the registry but leaves the value in place, which gives a stored key that nobody has
  // registered.
  storage.SetAllKey({});
  events.clear();
  // The full name is passed because DelateKey adds no prefix unless asked. The value must leave
  // both the store and the dictionary; only the events are missing.
  storage.DelateKey("G1_Tavorok");
  EXPECT_FALSE(store().has_key("G1_Tavorok"));
  EXPECT_FALSE(storage.JudgeHasKey("k"));
  EXPECT_TRUE(events.empty());
}

TEST_F(StorageTest, DeletingTheCoinKeyStoresItsDefaultAgainAndReloadsTheCoinRecord) {
  storage.SetString("Key_Gold", "120", false);
  // Loads the coin record from the store, so the 120 is in memory and would go stale if the delete
  // did not reload it.
  CorvaneSDK_CoinData::OnInit();
  EXPECT_FLOAT_EQ(CorvaneSDK_CoinData::coin(), 120);
  events.clear();

  storage.DelateKey("Key_Gold");
  // The key is not simply gone: reloading the record finds it missing and writes the default "0"
  // back.
  EXPECT_EQ(store().get_string("Key_Gold"), "0");
  EXPECT_EQ(stored_registry()["Key_Gold"], "string");
  EXPECT_FLOAT_EQ(CorvaneSDK_CoinData::coin(), 0);
  // The coin record's read registers the key again (one storage change), then the events.
  EXPECT_EQ(events,
            (std::vector<std::string>{"ON_STORAGE_CHANGE", "ON_COIN_CHANGE", "ON_STORAGE_CHANGE"}));
}

TEST_F(StorageTest, DeletingOrFixingASwitchRaisesItsEvent) {
  struct Case {
    const char* key;
    const char* event;
  };
  for (auto [key, event] :
       {Case{"Key_BgMusic", "musTogChange"}, Case{"Key_Sound", "soundTogChange"},
        Case{"Key_Vibrate", "vibrateTogChange"}, Case{"Key_AudioVol", "audioVolChange"}}) {
    storage.SetBool(key, true, false);
    // Drops what the first SetBool raised, so counting starts with FixedKey.
    events.clear();
    storage.FixedKey(key, "false");
    storage.DelateKey(key);
    // With the prefix the events see the key as given.
    storage.SetBool(key, true);
    storage.DelateKey(key, true);
    // One from FixedKey and one from each DelateKey. The second SetBool falls inside the count as
    // well, so 3 also shows that setting a switch does not raise this event.
    EXPECT_EQ(count(event), 3) << key;
    EXPECT_EQ(count("ON_COIN_CHANGE"), 0);
  }
  // Other keys raise only the storage change.
  storage.SetInt("other", 1);
  events.clear();
  storage.DelateKey("other", true);
  // Comparing the whole list, not a count, also rules out a coin or switch event.
  EXPECT_EQ(events, (std::vector<std::string>{"ON_STORAGE_CHANGE"}));
}

TEST_F(StorageTest, DeletingEverythingKeepsTheDictionaryAndRaisesEveryEvent) {
  start_sdk();
  storage.SetInt("lv", 12);
  events.clear();
  // Without a key the delete covers the whole store and the registry.
  storage.DelateKey();
  EXPECT_FALSE(store().has_key("G1_Tavorolv"));
  EXPECT_EQ(store().get_string("Key_Gold"), "0") << "the coin record stored its default again";
  EXPECT_EQ(stored_registry(), (nlohmann::json{{"Key_Gold", "string"}}));
  // First the coin record's read of "Key_Gold".
  EXPECT_EQ(events, (std::vector<std::string>{"ON_STORAGE_CHANGE", "ON_COIN_CHANGE",
                                              "soundTogChange", "musTogChange", "vibrateTogChange",
                                              "audioVolChange", "ON_STORAGE_CHANGE"}));
  // The store no longer has the key, so the 12 comes from the dictionary: code that must see the
  // values gone cannot rely on this call alone.
  EXPECT_EQ(storage.GetInt("lv"), 12);

  // The silent form raises nothing.
  events.clear();
  storage.DelateAllKey();
  EXPECT_TRUE(events.empty());
  // Unlike the form above, nothing is written back: even the registry is missing, and the
  // manager's cached copy is empty as well.
  EXPECT_FALSE(store().has_key("allKey"));
  EXPECT_TRUE(storage.GetAllKey().empty());
}

TEST_F(StorageTest, FixedKeyWritesOnlyTextsOfTheRegisteredType) {
  // Each key is written once first, because FixedKey looks up the type in the registry.
  storage.SetInt("i", 1, false);
  storage.SetFloat("f", 1, false);
  storage.SetBool("b", false, false);
  storage.SetString("s", "a", false);
  struct Case {
    const char* key;
    const char* text;
    const char* shown;  // GetValInBuriedPointInfo afterwards
  };
  // The rows build on each other: "i" stays 1 through "abc" and "2.5", then " 42 " is accepted
  // without its spaces. For a bool "1" is refused, though GetBool would read it as true; only the
  // words count here. A string takes any text, the empty one included.
  for (auto [key, text, shown] :
       {Case{"i", "abc", "1"}, Case{"i", "2.5", "1"}, Case{"i", " 42 ", "42"}, Case{"f", "x", "1"},
        Case{"f", "2.5", "2.5"}, Case{"b", "1", "False"}, Case{"b", "TRUE", "True"},
        Case{"s", "", ""}}) {
    events.clear();
    storage.FixedKey(key, text);
    EXPECT_EQ(storage.GetValInBuriedPointInfo(storage.GetAllKey().at(key), key), shown)
        << key << " " << text;
    EXPECT_GE(count("ON_STORAGE_CHANGE"), 1) << "raised even when nothing was written";
  }
  events.clear();
  // A key without a registered type is left alone and raises no event, unlike a registered key
  // with an unsuitable text.
  storage.FixedKey("unknown", "1");
  EXPECT_FALSE(store().has_key("unknown"));
  EXPECT_TRUE(events.empty());
}

TEST_F(StorageTest, BuriedPointInfoReadsTheStoreAsTheTypeName) {
  // Written straight to the store, past the manager, so that the registry stays empty and the type
  // comes from the argument alone.
  ASSERT_TRUE(store().set_int("i", -3));
  ASSERT_TRUE(store().set_string("b", "1"));
  ASSERT_TRUE(store().set_float("f", 0.1f));
  EXPECT_EQ(storage.GetValInBuriedPointInfo("int", "i"), "-3");
  EXPECT_EQ(storage.GetValInBuriedPointInfo("bool", "b"), "True");
  // An int under a bool's name is shown as "False" and not as an error.
  EXPECT_EQ(storage.GetValInBuriedPointInfo("bool", "i"), "False");
  // The float is shown in its shortest form, not widened to a double with its extra digits.
  EXPECT_EQ(storage.GetValInBuriedPointInfo("float", "f"), "0.1");
  EXPECT_EQ(storage.GetValInBuriedPointInfo("string", "b"), "1");
  // A type name that is not known gives an empty text even though the key exists.
  EXPECT_EQ(storage.GetValInBuriedPointInfo("", "b"), "");
  EXPECT_TRUE(storage.GetAllKey().empty()) << "nothing is registered";
}

TEST_F(StorageTest, RecordsKeepTheirFieldOrderAndUnreadableOnesAnswerTheDefault) {
  storage.SetObject("card", Card{"fox", 2, {1, 2}});
  EXPECT_EQ(store().get_string("YouGameNamecard"), R"({"title":"fox","copies":2,"marks":[1,2]})");
  EXPECT_EQ(storage.GetObject<Card>("card")->copies, 2);

  // Missing members keep the record's own defaults.
  ASSERT_TRUE(store().set_string("YouGameNamecard", R"({"title":"owl"})"));
  Card owl = *storage.GetObject<Card>("card");
  EXPECT_EQ(owl.title, "owl");
  EXPECT_EQ(owl.copies, 1);

  // No default: "null" is stored and read as none.
  EXPECT_FALSE(storage.GetObject<Card>("none").has_value());
  EXPECT_EQ(store().get_string("YouGameNamenone"), "null");

  // Two kinds of damage: text that is not JSON, and valid JSON with a member of the wrong type.
  // Both give the caller's default and stay stored as they are.
  for (const char* damaged : {"{broken", R"({"copies":"two"})"}) {
    ASSERT_TRUE(store().set_string("YouGameNamecard", damaged));
    EXPECT_EQ(storage.GetObject<Card>("card", Card{"default", 1, {}})->title, "default") << damaged;
    EXPECT_EQ(store().get_string("YouGameNamecard"), damaged);
  }
  EXPECT_TRUE(logged_warning());
}

TEST_F(StorageTest, ScrambledValuesReadBackPlain) {
  start_sdk();
  storage.SetString("secret", "金币 120", true, true);
  // The store holds the encoded text, so a reader that does not ask for unscrambling gets that and
  // not the plain value.
  EXPECT_EQ(store().get_string("G1_Tavorosecret"), CorvaneSDK_Base64::Encrypt("金币 120"));
  EXPECT_EQ(storage.GetString("secret", "", true, true), "金币 120");

  // A missing scrambled record stores its default scrambled and reads it back.
  EXPECT_EQ(storage.GetObject<Card>("hidden", Card{"cat", 1, {}}, true, true)->title, "cat");
  // No default is passed this time, so "cat" must come from what the read before it stored.
  EXPECT_EQ(storage.GetObject<Card>("hidden", std::nullopt, true, true)->title, "cat");
  storage.SetObject("hidden", Card{"dog", 1, {}}, true, true);
  EXPECT_EQ(storage.GetObject<Card>("hidden", std::nullopt, true, true)->title, "dog")
      << "from the dictionary";
}

}  // namespace
