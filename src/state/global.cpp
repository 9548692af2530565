/*
 * Keeps the level number and the prop stock as wrapped JSON in the settings store, opens dialogs
 * from templates, and passes level events on to the SDK. Numbers and stock go through getLinkLocal
 * on the way in and setLinkLocal on the way out, so both see the same wrapper and the same
 * fallback for unreadable text. Dialogs load asynchronously, and their placement is settled only
 * when the node arrives.
 */
#include "src/state/global.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/settings.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/store/stored_text.h"

namespace {

using nlohmann::ordered_json;

constexpr std::array<std::pair<std::string_view, std::int32_t>, 4> kPropPrices{{
    {"bomb", 50},
    {"upset", 100},
    {"hint", 50},
    {"frozen", 150},
}};

// One line without indentation. Invalid UTF-8 is replaced instead of making dump throw.
std::string dump(const ordered_json& json) {
  return json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The stock as stored: an object from prop name to count, empty when missing or unreadable.
ordered_json read_prop_stock() {
  // The stock is JSON text inside the wrapper's "data", hence this second parse.
  std::string text =
      G1_Tavoro_Global::getLinkLocal(G1_Tavoro_Global::localKey::LEVEL_MODE_PROP_NUM);
  if (text.empty()) return ordered_json::object();
  auto stock = ordered_json::parse(text, nullptr, false);
  if (stock.is_object()) return stock;
  stored_text::log_fallback(G1_Tavoro_Global::localKey::LEVEL_MODE_PROP_NUM, "prop stock", text,
                            "empty");
  return ordered_json::object();
}

// One prop's entry of the stock; every prop starts with kPropStartNum.
std::int32_t prop_count(const ordered_json& stock, std::string_view key) {
  auto entry = stock.find(key);
  if (entry == stock.end()) return G1_Tavoro_Global::kPropStartNum;
  std::int32_t count = 0;
  if (json_member::read_value(*entry, count)) return count;
  eng::log::warn("prop stock of ", key, " is ", json_member::excerpt(*entry),
                 ", not a count; read as ", G1_Tavoro_Global::kPropStartNum);
  return G1_Tavoro_Global::kPropStartNum;
}

// Level 300 is still reported, 301 is not.
bool dotted(std::int32_t level) {
  return level <= G1_Tavoro_Global::kLastDottedLevel &&
         G1_Tavoro_Global::curGameMode != GameMode::chall;
}

}  // namespace

void G1_Tavoro_Global::init() {
  addLevel(0);
  for (auto [prop, price] : kPropPrices) {
    // emplace leaves an existing price alone, so a second call changes nothing here and only logs.
    if (!propPrice.emplace(std::string(prop), price).second) {
      eng::log::error("G1_Tavoro_Global::init ran twice: the price of ", prop, " is already set");
    }
  }
}

// --- stored values ---

std::int32_t G1_Tavoro_Global::addLevel(std::int32_t add) {
  return addNumByKey(add, localKey::LEVEL, 1);
}

std::int32_t G1_Tavoro_Global::addNumByKey(std::int32_t add, std::string_view key,
                                           std::int32_t def) {
  // A missing value gives "", which differs from any number's text, so even add 0 stores the
  // default: a fresh level becomes "1".
  std::string text = getLinkLocal(key);
  std::int32_t num = def;
  if (!text.empty()) {
    if (auto stored = stored_text::parse_int(text)) {
      num = *stored;
    } else {
      stored_text::log_fallback(key, "number", text, std::to_string(def));
    }
  }
  // Added in 64 bits, so INT32_MAX plus 1 stays at INT32_MAX.
  num = saturating::to_int32(std::int64_t{num} + add);
  // Reading (add 0) is done every frame in places: only a change is written.
  if (std::string now = std::to_string(num); now != text) setLinkLocal(key, now);
  return num;
}

std::int32_t G1_Tavoro_Global::getPropNumByKey(std::string_view key, std::int32_t add) {
  ordered_json stock = read_prop_stock();
  std::int32_t count = prop_count(stock, key);
  // Returns before the write, so asking for a prop without an entry gives 5 and stores nothing.
  if (add == 0) return count;
  // With 5 in stock and add -7, the sum -2 is held at 0.
  count =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{count} + add, 0, INT32_MAX));
  // Only this prop's entry changes; the others are written back as they were read.
  stock[std::string(key)] = count;
  setLinkLocal(localKey::LEVEL_MODE_PROP_NUM, dump(stock));
  return count;
}

std::string G1_Tavoro_Global::getLinkLocal(std::string_view key) {
  std::optional<eng::Settings::Value> stored = eng::Settings::instance().find(key);
  // Registered before the early returns, so a key without a value is known too.
  CorvaneSDK_StorageMgr::GetInstance().AddKey(key, "string");
  if (!stored) return "";
  const std::string* text = std::get_if<std::string>(&*stored);
  // An empty string counts as missing without a log line.
  if (text && text->empty()) return "";
  // A setting that is not a string is parsed as "", fails the check below and is logged.
  auto item = ordered_json::parse(text ? *text : "", nullptr, false);
  if (!item.is_object() || !item.contains("data")) {
    stored_text::log_fallback(key, "wrapped value", *stored, "missing");
    return "";
  }
  const ordered_json& data = item["data"];
  // A string comes back without its quotes, other data as JSON text: "7" and 7 both give 7.
  return data.is_string() ? data.get<std::string>() : dump(data);
}

void G1_Tavoro_Global::store_wrapped(std::string_view key, const ordered_json& item) {
  std::ignore = eng::Settings::instance().set_string(key, dump(item));
}

// Adds no wrapper, so getLinkLocal reads plain text stored here as missing.
void G1_Tavoro_Global::SetString(std::string_view key, std::string_view val) {
  std::ignore = eng::Settings::instance().set_string(key, val);
}

bool G1_Tavoro_Global::GetBool(std::string_view key, bool val, bool fix) {
  return CorvaneSDK_StorageMgr::GetInstance().GetBool(key, val, fix);
}

void G1_Tavoro_Global::SetBool(std::string_view key, bool val, bool fix) {
  CorvaneSDK_StorageMgr::GetInstance().SetBool(key, val, fix);
}

// --- UI ---

void G1_Tavoro_Global::showUiPrefab(std::string_view name, bool parentIsCanvas,
                                    std::function<void(eng::Node*)> call, eng::Node* parent) {
  // Remembered apart from the reference, because later an empty reference could mean either no
  // parent given or a parent destroyed meanwhile.
  bool parentGiven = parent != nullptr;
  eng::Ref<eng::Node> parentRef = parent;
  // The callback holds its own copy of name, since the caller's view may be gone when the load
  // ends.
  CorvaneSDK_ResMgr::GetInstance().LoadAsync<eng::Node>(
      "prefab/" + std::string(name),
      [name = std::string(name), parentIsCanvas, call = std::move(call), parentGiven,
       parentRef](eng::Node* obj) {
        if (!obj) {
          eng::log::error("预制体加载失败---");
          return;
        }
        obj->set_name(name);
        if (parentGiven) {
          if (!parentRef) {
            // The caller's parent went away while the piece loaded.
            eng::log::warn("showUiPrefab: the parent of ", name, " is gone; the piece is dropped");
            obj->destroy();
            return;
          }
          obj->set_parent(parentRef.get());
        } else if (parentIsCanvas) {
          // Looked up after the load, so the Canvas is the one present at that moment.
          if (eng::Node* canvas = eng::world().find("Canvas")) {
            obj->set_parent(canvas);
          } else {
            eng::log::warn("showUiPrefab: no Canvas in the scene; ", name, " stays a root");
          }
        }
        // Scale and position are relative to the parent, so they follow the parenting; call runs
        // last and may change them.
        obj->set_local_scale(1);
        obj->set_local_position({0, 0});
        if (call) call(obj);
      });
}

// --- analytics ---

void G1_Tavoro_Global::gameDotStart(std::int32_t level) {
  // The check reads curGameMode at this moment, so the mode must be set before a level is
  // reported.
  if (dotted(level)) CorvaneSDKManager::GetInstance().DotGameStart("level", level, true);
}

void G1_Tavoro_Global::gameDotFail(std::int32_t level) {
  if (dotted(level)) CorvaneSDKManager::GetInstance().DotGameFail("level", level, true);
}

void G1_Tavoro_Global::gameDotFinish(std::int32_t level) {
  // The level is the caller's, so the report does not depend on whether addLevel has already moved
  // the stored number on.
  if (dotted(level)) CorvaneSDKManager::GetInstance().DotGameFinish("level", level, true);
}
