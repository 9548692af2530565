// CorvaneSDK_OnFileBase: the SDK's game-data object. gameDataDic holds a copy of every
// value written through the storage manager, by full key; reads ask it before the store.
// SDK start-up makes the object and hands it to the storage manager. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

class CorvaneSDK_OnFileBase {
 public:
  // Ints, floats and bools are held as values; strings and object JSON as text.
  using Value = std::variant<std::int32_t, float, bool, std::string>;

  // Sets or replaces the value of a key.
  void ChangeGameDataDic(std::string_view key, Value val);
  // Forgets a key (a missing one is ignored).
  void RemoveSthKey(std::string_view key);
  // The value of a key as text (an int in decimal digits, a float as its decimal text, a
  // bool as "True" or "False"), or nothing.
  std::optional<std::string> GetDataByKey(std::string_view key) const;

  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> gameDataDic;
};
