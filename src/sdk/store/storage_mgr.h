// CorvaneSDK_StorageMgr: the SDK's key/value persistence over the engine's settings store.
//
// - A key given with addPrefix is stored under the game name followed by the key
//   (CorvaneSDK_GlobalValue::GameName + key, no separator): the full key.
// - Typed reads write their default into the store when the key is missing. A value that
//   does not read as the asked type (an int key holding "abc", a slot of another type) is
//   logged and answers the default; nothing is written then.
// - Every key read or written is registered with its type name ("string", "int", "float",
//   "bool"; objects as "string") in a JSON object stored under "allKey" (never prefixed,
//   never registered itself). The registry is cached: "allKey" is owned by this manager.
// - Once SDK start-up has handed over the game-data object, every write that was stored
//   also goes into its dictionary, and every read asks the dictionary first. A write that
//   fails leaves the dictionary as it was, and a game step that is rolled back takes its
//   writes out of it again: the dictionary never shows what the store does not hold.
// - A game step that writes several values runs inside transaction() (eng::Settings): all
//   of it is stored, or none.
// - Every typed read and write raises ON_STORAGE_CHANGE once; deletes and FixedKey of the
//   well-known keys raise their change events (ChangeKeyValEventTrigger).
//
//   auto& storage = CorvaneSDK_StorageMgr::GetInstance();
//   int times = storage.GetInt("comeInGameTimes");        // 0, stored on the first read
//   storage.SetString("Key_Gold", "120", false);
//
// Main thread only; events are delivered inside the call that raises them.
//
// Sections: typed values | registry | deletes and fixes | events | game data
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/settings.h"
#include "src/sdk/runtime/base_manager.h"
#include "src/sdk/store/on_file_base.h"
#include "src/sdk/store/stored_text.h"

class CorvaneSDK_StorageMgr : public CorvaneSDK_BaseManager<CorvaneSDK_StorageMgr> {
 public:
  // Full key -> type name.
  using AllKeys = std::map<std::string, std::string, std::less<>>;

  static constexpr std::string_view ON_STORAGE_CHANGE = "ON_STORAGE_CHANGE";

  // --- typed values ---
  // With isEncrypt the text is stored scrambled (CorvaneSDK_Base64) and read back plain.
  void SetString(std::string_view key, std::string_view val, bool addPrefix = true,
                 bool isEncrypt = false);
  std::string GetString(std::string_view key, std::string_view defaultVal = "",
                        bool addPrefix = true, bool isEncrypt = false);
  void SetInt(std::string_view key, std::int32_t val, bool addPrefix = true);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultVal = 0, bool addPrefix = true);
  void SetFloat(std::string_view key, float val, bool addPrefix = true);
  float GetFloat(std::string_view key, float defaultVal = 0.0f, bool addPrefix = true);
  // Stored as "1" or "0". A stored "true" or "false" (any case, blanks around) reads as
  // that word; any other text is true exactly when it is "1".
  void SetBool(std::string_view key, bool val, bool addPrefix = true);
  bool GetBool(std::string_view key, bool defaultVal = false, bool addPrefix = true);
  // A record as the JSON of its fields (to_json / from_json of nlohmann::ordered_json).
  // The JSON type is a parameter only so that the full <nlohmann/json.hpp> is needed where
  // records are stored, not by every user of this header.
  template <class T, class Json = nlohmann::ordered_json>
  void SetObject(std::string_view key, const T& val, bool addPrefix = true, bool isEncrypt = false);
  // The stored record; none for the text "null". A text that does not parse as T is
  // logged and answers the default.
  template <class T, class Json = nlohmann::ordered_json>
  std::optional<T> GetObject(std::string_view key,
                             const std::optional<T>& defaultVal = std::nullopt,
                             bool addPrefix = true, bool isEncrypt = false);
  // True when the dictionary or the store holds the key.
  bool JudgeHasKey(std::string_view key, bool addPrefix = true);
  // A game step's scope over the store (eng::Settings::transaction).
  eng::Settings::Transaction transaction();

  // --- registry ---
  // Registers a full key (when new) and raises ON_STORAGE_CHANGE in any case.
  void AddKey(std::string_view key, std::string_view typeName);
  // Every registered full key with its type name (valid until the next change).
  const AllKeys& GetAllKey();
  // Replaces the registry and stores it under "allKey".
  void SetAllKey(AllKeys allSavePrefs);

  // --- deletes and fixes ---
  // Deletes a full key from the store and the dictionary; a registered one is also
  // unregistered and raises its change events.
  void DelateKey(std::string_view key);
  // The same for a key formed with or without the prefix (events get the key as given).
  void DelateKey(std::string_view key, bool addPrefix);
  // Deletes everything from the store (the dictionary keeps its entries) and raises every
  // change event.
  void DelateKey();
  // Deletes everything from the store, silently.
  void DelateAllKey();
  // Overwrites a registered full key with a text read as its registered type; an
  // unregistered key does nothing, a text that does not read as the type writes nothing.
  // A registered key raises its change events in either case.
  void FixedKey(std::string_view key, std::string_view fixedVal);
  // The stored value of a full key as text, straight from the store: "string", "int",
  // "float", "bool" ("True" / "False"); "" for any other type name.
  std::string GetValInBuriedPointInfo(std::string_view typeName, std::string_view key);

  // --- events ---
  // The change events of a key as given: "" raises all of them (after the SDK coin
  // record re-reads "Key_Gold"); the five well-known keys their own; none and any other
  // key nothing.
  void ChangeKeyValEventTrigger(std::optional<std::string_view> key = std::nullopt);

  // --- game data ---
  // SDK start-up hands the game-data object over here; nullptr takes it back.
  void set_on_file_base(std::shared_ptr<CorvaneSDK_OnFileBase> onFileBase) {
    onFileBase_ = std::move(onFileBase);
  }
  // The game-data object, or nullptr before SDK start-up.
  CorvaneSDK_OnFileBase* on_file_base() const { return onFileBase_.get(); }

 private:
  std::string full_key(std::string_view key, bool addPrefix) const;
  // The dictionary's text of a full key, or nothing.
  std::optional<std::string> held_text(std::string_view fullKey) const;
  // Holds a stored value in the dictionary.
  void hold(std::string_view fullKey, CorvaneSDK_OnFileBase::Value val);
  // Inside a step, notes the dictionary's entry of a key, to be put back if the step is
  // rolled back.
  void keep_for_roll_back(std::string_view fullKey);
  // The registry, read from the store on first use.
  AllKeys& registry();
  void store_registry();
  void delete_key(std::string_view fullKey, std::string_view eventKey);
  void raise_storage_change();
  // A store read: the stored value; when the key is missing, the default after
  // writeDefault(); when it holds another type, the default (logged).
  template <class T, class Write>
  static T stored_or_default(std::string_view fullKey, std::optional<eng::Settings::Value> stored,
                             T defaultVal, std::string_view typeName, Write writeDefault);
  // A dictionary read: the parsed text, else the default (logged).
  template <class T>
  static T parsed_or_default(std::string_view fullKey, std::string_view text,
                             std::optional<T> parsed, T defaultVal, std::string_view typeName);
  static void log_unreadable(std::string_view fullKey, std::string_view typeName,
                             std::string_view why);

  struct Undo {
    std::string fullKey;
    std::optional<CorvaneSDK_OnFileBase::Value> held;  // none: the key was not held
  };

  std::shared_ptr<CorvaneSDK_OnFileBase> onFileBase_;
  std::optional<AllKeys> registry_;
  std::vector<Undo> undo_;  // of the open step
};

template <class T, class Json>
void CorvaneSDK_StorageMgr::SetObject(std::string_view key, const T& val, bool addPrefix,
                                      bool isEncrypt) {
  Json json = val;
  SetString(key, json.dump(-1, ' ', false, Json::error_handler_t::replace), addPrefix, isEncrypt);
}

template <class T, class Json>
std::optional<T> CorvaneSDK_StorageMgr::GetObject(std::string_view key,
                                                  const std::optional<T>& defaultVal,
                                                  bool addPrefix, bool isEncrypt) {
  Json defaultJson = defaultVal ? Json(*defaultVal) : nullptr;
  std::string text = GetString(
      key, defaultJson.dump(-1, ' ', false, Json::error_handler_t::replace), addPrefix, isEncrypt);
  auto json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    stored_text::log_fallback(full_key(key, addPrefix), "object", text, "the default");
    return defaultVal;
  }
  if (json.is_null()) return std::nullopt;
  try {
    T record{};
    json.get_to(record);
    return record;
  } catch (const typename Json::exception&) {
    stored_text::log_fallback(full_key(key, addPrefix), "object", text, "the default");
    return defaultVal;
  }
}
