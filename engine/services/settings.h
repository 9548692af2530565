// Settings: the engine's key/value store of strings, 32-bit ints and 32-bit floats.
//
// Each key holds one value of one type; a write of another type replaces it. A read of a
// missing key, or of a key that holds another type (get_int of a string), answers the
// caller's fallback; find() answers the value of whatever type in one lookup, so that a
// caller can tell a missing key from one of another type. Every write is committed before
// the call returns, so killing the process never loses or damages a value written before.
//
// The store is a file "settings.db" in the data folder. A file that is damaged is logged,
// renamed aside ("settings.db.damaged-<unix time>") and replaced by a fresh store. A file
// that cannot be used for another reason (locked by a running instance, unwritable folder)
// is left untouched and the store runs in memory for this run, with an error in the log.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/result.h"

namespace eng {

class Settings {
 public:
  // Where the values of an open store live.
  enum class Backing { Closed, File, Memory };
  // A stored value: each key holds one of these.
  using Value = std::variant<std::string, std::int32_t, float>;

  Settings();
  ~Settings();
  Settings(Settings&&) noexcept;
  Settings& operator=(Settings&&) noexcept;

  // The run's store (eng::Run); the app opens it at start-up.
  static Settings& instance();

  // Opens (or creates) the store in this folder; always leaves a usable store.
  Backing open(const std::filesystem::path& folder);
  // Opens a fresh store that lives in memory only (a tool's or a test's run that must
  // leave nothing behind).
  Backing open_in_memory();
  // Closes the store; reads then answer fallbacks and writes fail.
  void close();
  // Where the values live now.
  Backing backing() const;

  // The value under key, whatever its type; none when the key is missing (a row of a kind
  // this store never writes counts as missing).
  std::optional<Value> find(std::string_view key) const;
  // The string under key, or fallback when missing or not a string.
  std::string get_string(std::string_view key, std::string_view fallback = "") const;
  // The int under key, or fallback when missing or not an int.
  std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
  // The float under key, or fallback when missing or not a float.
  float get_float(std::string_view key, float fallback = 0.0f) const;

  // Stores a string under key (replacing any value of any type).
  Status set_string(std::string_view key, std::string_view value);
  // Stores an int under key.
  Status set_int(std::string_view key, std::int32_t value);
  // Stores a float under key.
  Status set_float(std::string_view key, float value);

  // True when key holds a value of any type.
  bool has_key(std::string_view key) const;
  // Removes key; removing a missing key succeeds.
  Status delete_key(std::string_view key);
  // Removes every key.
  Status delete_all();

  // Commits made to the open store since it was opened (a measure for benchmarks).
  std::int64_t commits() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
