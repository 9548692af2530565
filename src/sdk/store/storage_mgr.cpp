#include "src/sdk/store/storage_mgr.h"

#include <array>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/services/settings.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_event_value.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/base64.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/stored_text.h"

namespace {

constexpr std::string_view kRegistryKey = "allKey";
constexpr std::string_view kString = "string";
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kBool = "bool";

// The key of each settings event.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSwitchEvents{{
    {CorvaneSDK_GlobalValue::MusicSwitch, CorvaneSDK_GlobalEventValue::musTogChange},
    {CorvaneSDK_GlobalValue::SoundSwitch, CorvaneSDK_GlobalEventValue::soundTogChange},
    {CorvaneSDK_GlobalValue::VibrateSwitch, CorvaneSDK_GlobalEventValue::vibrateTogChange},
    {CorvaneSDK_GlobalValue::AudioVolControl, CorvaneSDK_GlobalEventValue::audioVolChange},
}};

eng::Settings& store() { return eng::Settings::instance(); }

std::string dump(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A default as a log line shows it.
std::string as_text(const std::string& value) { return "\"" + eng::log::excerpt(value) + "\""; }
std::string as_text(std::int32_t value) { return std::to_string(value); }
std::string as_text(float value) { return stored_text::format_float(value); }

}  // namespace

// --- typed values ---

template <class T, class Write>
T CorvaneSDK_StorageMgr::stored_or_default(std::string_view fullKey,
                                           std::optional<eng::Settings::Value> stored, T defaultVal,
                                           std::string_view typeName, Write writeDefault) {
  if (!stored) {
    writeDefault();
    return defaultVal;
  }
  if (T* value = std::get_if<T>(&*stored)) return std::move(*value);
  stored_text::log_fallback(fullKey, typeName, *stored, as_text(defaultVal));
  return defaultVal;
}

template <class T>
T CorvaneSDK_StorageMgr::parsed_or_default(std::string_view fullKey, std::string_view text,
                                           std::optional<T> parsed, T defaultVal,
                                           std::string_view typeName) {
  if (parsed) return *parsed;
  stored_text::log_fallback(fullKey, typeName, std::string(text), as_text(defaultVal));
  return defaultVal;
}

void CorvaneSDK_StorageMgr::SetString(std::string_view key, std::string_view val, bool addPrefix,
                                      bool isEncrypt) {
  std::string full = full_key(key, addPrefix);
  std::string text = isEncrypt ? CorvaneSDK_Base64::Encrypt(val) : std::string(val);
  if (store().set_string(full, text)) hold(full, text);
  AddKey(full, kString);
}

std::string CorvaneSDK_StorageMgr::GetString(std::string_view key, std::string_view defaultVal,
                                             bool addPrefix, bool isEncrypt) {
  std::string full = full_key(key, addPrefix);
  AddKey(full, kString);
  std::string text;
  if (auto held = held_text(full)) {
    text = std::move(*held);
  } else {
    std::string defaultText =
        isEncrypt ? CorvaneSDK_Base64::Encrypt(defaultVal) : std::string(defaultVal);
    text = stored_or_default<std::string>(full, store().find(full), defaultText, kString, [&] {
      std::ignore = store().set_string(full, defaultText);
    });
  }
  if (!isEncrypt) return text;
  // The dictionary holds what the store holds, so both are unscrambled.
  auto plain = CorvaneSDK_Base64::Decrypt(text);
  if (!plain) {
    stored_text::log_fallback(full, "scrambled string", text, as_text(std::string(defaultVal)));
    return std::string(defaultVal);
  }
  return *plain;
}

void CorvaneSDK_StorageMgr::SetInt(std::string_view key, std::int32_t val, bool addPrefix) {
  std::string full = full_key(key, addPrefix);
  eng::Status written = store().set_int(full, val);
  AddKey(full, kInt);
  if (written) hold(full, val);
}

std::int32_t CorvaneSDK_StorageMgr::GetInt(std::string_view key, std::int32_t defaultVal,
                                           bool addPrefix) {
  std::string full = full_key(key, addPrefix);
  AddKey(full, kInt);
  if (auto held = held_text(full))
    return parsed_or_default(full, *held, stored_text::parse_int(*held), defaultVal, kInt);
  return stored_or_default(full, store().find(full), defaultVal, kInt,
                           [&] { std::ignore = store().set_int(full, defaultVal); });
}

void CorvaneSDK_StorageMgr::SetFloat(std::string_view key, float val, bool addPrefix) {
  std::string full = full_key(key, addPrefix);
  eng::Status written = store().set_float(full, val);
  AddKey(full, kFloat);
  if (written) hold(full, val);
}

float CorvaneSDK_StorageMgr::GetFloat(std::string_view key, float defaultVal, bool addPrefix) {
  std::string full = full_key(key, addPrefix);
  AddKey(full, kFloat);
  if (auto held = held_text(full))
    return parsed_or_default(full, *held, stored_text::parse_float(*held), defaultVal, kFloat);
  return stored_or_default(full, store().find(full), defaultVal, kFloat,
                           [&] { std::ignore = store().set_float(full, defaultVal); });
}

void CorvaneSDK_StorageMgr::SetBool(std::string_view key, bool val, bool addPrefix) {
  std::string full = full_key(key, addPrefix);
  eng::Status written = store().set_string(full, val ? "1" : "0");
  AddKey(full, kBool);
  if (written) hold(full, val);
}

bool CorvaneSDK_StorageMgr::GetBool(std::string_view key, bool defaultVal, bool addPrefix) {
  std::string full = full_key(key, addPrefix);
  AddKey(full, kBool);
  if (auto held = held_text(full)) return *held == "1" || *held == "true" || *held == "True";
  std::string defaultText = defaultVal ? "1" : "0";
  std::string text =
      stored_or_default<std::string>(full, store().find(full), defaultText, kBool,
                                     [&] { std::ignore = store().set_string(full, defaultText); });
  if (auto word = stored_text::parse_bool_word(text)) return *word;
  if (text != "1" && text != "0") stored_text::log_fallback(full, kBool, text, "false");
  return text == "1";
}

bool CorvaneSDK_StorageMgr::JudgeHasKey(std::string_view key, bool addPrefix) {
  std::string full = full_key(key, addPrefix);
  return held_text(full) || store().has_key(full);
}

// --- registry ---

void CorvaneSDK_StorageMgr::AddKey(std::string_view key, std::string_view typeName) {
  AllKeys& keys = registry();
  if (keys.find(key) == keys.end()) {
    keys.emplace(std::string(key), std::string(typeName));
    store_registry();
  }
  raise_storage_change();
}

const CorvaneSDK_StorageMgr::AllKeys& CorvaneSDK_StorageMgr::GetAllKey() { return registry(); }

void CorvaneSDK_StorageMgr::SetAllKey(AllKeys allSavePrefs) {
  registry_ = std::move(allSavePrefs);
  store_registry();
}

CorvaneSDK_StorageMgr::AllKeys& CorvaneSDK_StorageMgr::registry() {
  if (registry_) return *registry_;
  registry_.emplace();
  std::optional<eng::Settings::Value> found = store().find(kRegistryKey);
  if (!found) return *registry_;
  const std::string* text = std::get_if<std::string>(&*found);
  auto json = nlohmann::json::parse(text ? *text : "", nullptr, false);
  if (!json.is_object()) {
    // Rebuilt from the keys used from now on.
    log_unreadable(kRegistryKey, "registry", "not a JSON object");
    return *registry_;
  }
  for (auto& [key, type] : json.items()) {
    if (type.is_string()) {
      registry_->emplace(key, type.get<std::string>());
    } else {
      log_unreadable(kRegistryKey, "registry",
                     "the type of \"" + key + "\" is not a text; entry dropped");
    }
  }
  return *registry_;
}

void CorvaneSDK_StorageMgr::store_registry() {
  // Read again next time when it was not stored, so that the new entries are written then.
  if (!store().set_string(kRegistryKey, dump(nlohmann::json(*registry_)))) registry_.reset();
}

// --- deletes and fixes ---

void CorvaneSDK_StorageMgr::DelateKey(std::string_view key) { delete_key(key, key); }

void CorvaneSDK_StorageMgr::DelateKey(std::string_view key, bool addPrefix) {
  delete_key(full_key(key, addPrefix), key);
}

void CorvaneSDK_StorageMgr::delete_key(std::string_view fullKey, std::string_view eventKey) {
  std::ignore = store().delete_key(fullKey);
  AllKeys& keys = registry();
  if (auto it = keys.find(fullKey); it != keys.end()) {
    keys.erase(it);
    store_registry();
    ChangeKeyValEventTrigger(eventKey);
    raise_storage_change();
  }
  // Last, so that the change handlers still find a dictionary entry.
  if (!onFileBase_) return;
  keep_for_roll_back(fullKey);
  onFileBase_->RemoveSthKey(fullKey);
}

void CorvaneSDK_StorageMgr::DelateKey() {
  DelateAllKey();
  ChangeKeyValEventTrigger("");
  raise_storage_change();
}

void CorvaneSDK_StorageMgr::DelateAllKey() {
  std::ignore = store().delete_all();
  // The registry went with everything else; read it again from whatever is left.
  registry_.reset();
}

void CorvaneSDK_StorageMgr::FixedKey(std::string_view key, std::string_view fixedVal) {
  const AllKeys& keys = registry();
  auto it = keys.find(key);
  if (it == keys.end()) return;
  const std::string typeName = it->second;
  auto refuse = [&] {
    eng::log::warn("storage: \"", fixedVal, "\" does not read as ", typeName, "; ", key,
                   " is left as it was");
  };
  if (typeName == kString) {
    SetString(key, fixedVal, false, false);
  } else if (typeName == kInt) {
    if (auto value = stored_text::parse_int(fixedVal))
      SetInt(key, *value, false);
    else
      refuse();
  } else if (typeName == kFloat) {
    if (auto value = stored_text::parse_float(fixedVal))
      SetFloat(key, *value, false);
    else
      refuse();
  } else if (typeName == kBool) {
    if (auto value = stored_text::parse_bool_word(fixedVal))
      SetBool(key, *value, false);
    else
      refuse();
  } else {
    refuse();
  }
  ChangeKeyValEventTrigger(key);
  raise_storage_change();
}

std::string CorvaneSDK_StorageMgr::GetValInBuriedPointInfo(std::string_view typeName,
                                                           std::string_view key) {
  if (typeName == kString) return store().get_string(key);
  if (typeName == kInt) return std::to_string(store().get_int(key));
  if (typeName == kFloat) return stored_text::format_float(store().get_float(key));
  if (typeName == kBool) return store().get_string(key) == "1" ? "True" : "False";
  return "";
}

// --- events ---

void CorvaneSDK_StorageMgr::ChangeKeyValEventTrigger(std::optional<std::string_view> key) {
  if (!key) return;
  auto& events = CorvaneSDK_EventCenter::GetInstance();
  auto coin_changed = [&] {
    CorvaneSDK_CoinData::OnInit();
    events.EventTrigger(CorvaneSDK_CoinData::ON_COIN_CHANGE);
  };
  if (key->empty()) {
    coin_changed();
    events.EventTrigger(CorvaneSDK_GlobalEventValue::soundTogChange);
    events.EventTrigger(CorvaneSDK_GlobalEventValue::musTogChange);
    events.EventTrigger(CorvaneSDK_GlobalEventValue::vibrateTogChange);
    events.EventTrigger(CorvaneSDK_GlobalEventValue::audioVolChange);
    return;
  }
  if (*key == CorvaneSDK_GlobalValue::Key_Gold) {
    coin_changed();
    return;
  }
  for (auto [switchKey, event] : kSwitchEvents) {
    if (*key == switchKey) events.EventTrigger(event);
  }
}

void CorvaneSDK_StorageMgr::raise_storage_change() {
  CorvaneSDK_EventCenter::GetInstance().EventTrigger(ON_STORAGE_CHANGE);
}

// --- game data ---

std::string CorvaneSDK_StorageMgr::full_key(std::string_view key, bool addPrefix) const {
  return addPrefix ? CorvaneSDK_GlobalValue::GameName + std::string(key) : std::string(key);
}

std::optional<std::string> CorvaneSDK_StorageMgr::held_text(std::string_view fullKey) const {
  return onFileBase_ ? onFileBase_->GetDataByKey(fullKey) : std::nullopt;
}

void CorvaneSDK_StorageMgr::hold(std::string_view fullKey, CorvaneSDK_OnFileBase::Value val) {
  if (!onFileBase_) return;
  keep_for_roll_back(fullKey);
  onFileBase_->ChangeGameDataDic(fullKey, std::move(val));
}

void CorvaneSDK_StorageMgr::keep_for_roll_back(std::string_view fullKey) {
  if (!store().in_transaction()) return;
  if (undo_.empty()) {
    store().on_transaction_end([this](bool committed) {
      std::vector<Undo> undo = std::move(undo_);
      undo_.clear();
      if (committed) return;
      // Latest first, so that each key ends with the value it had before the step.
      for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        if (!onFileBase_) break;
        if (it->held) {
          onFileBase_->ChangeGameDataDic(it->fullKey, std::move(*it->held));
        } else {
          onFileBase_->RemoveSthKey(it->fullKey);
        }
      }
      registry_.reset();
    });
  }
  std::optional<CorvaneSDK_OnFileBase::Value> held;
  if (auto it = onFileBase_->gameDataDic.find(fullKey); it != onFileBase_->gameDataDic.end())
    held = it->second;
  undo_.push_back({std::string(fullKey), std::move(held)});
}

eng::Settings::Transaction CorvaneSDK_StorageMgr::transaction() { return store().transaction(); }

void CorvaneSDK_StorageMgr::log_unreadable(std::string_view fullKey, std::string_view typeName,
                                           std::string_view why) {
  eng::log::warn("storage: ", fullKey, " does not read as ", typeName, " (", why,
                 "); the default is used");
}
