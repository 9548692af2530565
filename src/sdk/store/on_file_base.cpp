#include "src/sdk/store/on_file_base.h"

#include "src/sdk/store/stored_text.h"

namespace {

struct AsText {
  std::string operator()(std::int32_t v) const { return std::to_string(v); }
  std::string operator()(float v) const { return stored_text::format_float(v); }
  std::string operator()(bool v) const { return v ? "True" : "False"; }
  std::string operator()(const std::string& v) const { return v; }
};

}  // namespace

void CorvaneSDK_OnFileBase::ChangeGameDataDic(std::string_view key, Value val) {
  auto it = gameDataDic.find(key);
  if (it == gameDataDic.end()) {
    gameDataDic.emplace(std::string(key), std::move(val));
  } else {
    it->second = std::move(val);
  }
}

void CorvaneSDK_OnFileBase::RemoveSthKey(std::string_view key) {
  auto it = gameDataDic.find(key);
  if (it != gameDataDic.end()) gameDataDic.erase(it);
}

std::optional<std::string> CorvaneSDK_OnFileBase::GetDataByKey(std::string_view key) const {
  auto it = gameDataDic.find(key);
  if (it == gameDataDic.end()) return std::nullopt;
  return std::visit(AsText{}, it->second);
}
