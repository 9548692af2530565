// StoreSnapshot: every value of a data folder's settings store as it lies on disk, read
// the way the next start of the game reads it, with the checks a crash must never break.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class StoreSnapshot {
 public:
  struct Value {
    int kind = 0;      // 1 string, 2 int, 3 float
    std::string text;  // the value as text
  };

  // Reads the store of a data folder; problems (a damaged file, a value that does not
  // read) are collected in problems().
  static StoreSnapshot read(const std::filesystem::path& data_dir);

  const std::map<std::string, Value>& values() const { return values_; }
  // What is wrong with the store; empty when every value reads.
  const std::vector<std::string>& problems() const { return problems_; }

  // The level ("tavoro_cur_level", wrapped); none when absent.
  std::optional<std::int64_t> level() const;
  // The coin balance ("Key_Gold", decimal text); none when absent.
  std::optional<std::int64_t> coins() const;
  // The prop stock ("tavoro_level_mode_prop_num", wrapped map); empty when absent.
  std::map<std::string, std::int64_t> props() const;
  // The gift-box record; none when absent or empty.
  std::optional<nlohmann::json> gift_box() const;

 private:
  // The data member of a wrapped value, or none.
  std::optional<std::string> unwrap(const std::string& key) const;
  void check_readable();

  std::map<std::string, Value> values_;
  std::vector<std::string> problems_;
};
