/*
 * Adds the game's own rules to SDK and engine services and otherwise passes calls straight on.
 * SetString and GetString use the engine's settings, while recordScore and vibrateAuto go through
 * storage(), so read a value back by the route that wrote it. chineseTexts chooses the language of
 * the toast and the times. SetString, GetString and DecryptString log their failures instead of
 * returning them; EncryptString hands its error to the caller.
 */
#include "src/sdk/adapter/mo_tool.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/motion/tweens.h"
#include "engine/services/clock.h"
#include "engine/services/crypto.h"
#include "engine/services/device.h"
#include "engine/services/settings.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/dot_record.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/aes.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/stored_text.h"
#include "src/sdk/ui/show_toast_mgr.h"

namespace {

bool chinese() { return MO_Tool::chineseTexts; }

// Pads a single digit and leaves longer numbers whole. The callers pass zero or more; a negative
// number would get its zero before the sign.
std::string two_digits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The channels whose interstitials may carry a native advertisement in the dialog.
eng::Node* placement_for_channel(eng::Node* nd) {
  // On other channels the node is dropped and the interstitial is still requested, just without a
  // place for a native advertisement.
  return channel_rules::showsNativeSpots() ? nd : nullptr;
}

}  // namespace

std::string MO_Tool::aesKey() { return eng::config::value<std::string>("crypto.aesKey", ""); }

// --- advertising ---

void MO_Tool::lookVideo(Callback success, Callback fail) {
  auto& sdk = CorvaneSDKManager::GetInstance();
  // Without a channel there is no native component to show a video.
  if (sdk.platformString.empty()) {
    if (success) success();
    return;
  }
  sdk.showRewardVideo(
      [success = std::move(success)] {
        // Either callback may be empty, and calling an empty std::function throws, so each is
        // tested first.
        if (success) success();
        eng::log::info("激励视频观看成功");
      },
      [fail = std::move(fail)] {
        CorvaneSDK_ShowToastMgr::GetInstance().ShowToast(chinese() ? "暂无视频" : "No video");
        eng::log::info("激励视频观看失败");
        if (fail) fail();
      });
}

void MO_Tool::showSpotByPause(std::int32_t level, eng::Node* nd) {
  CorvaneSDKManager::GetInstance().showSpotByPause(level, placement_for_channel(nd));
}

void MO_Tool::showSpotByEnd(std::int32_t level, eng::Node* nd) {
  CorvaneSDKManager::GetInstance().showSpotByFinish(level, placement_for_channel(nd));
}

void MO_Tool::eventGameDot(std::string_view key) {
  CorvaneSDK_DotRecord::GetInstance().Add(std::string(key));
  CorvaneSDK_AndroidUtil::CustomEventDot(key);
}

// --- sound and vibration ---

void MO_Tool::playEffect(std::string_view str) { audioMgr().PlayAudio(str); }

void MO_Tool::stopEffect(std::string_view str) { audioMgr().StopAudio(str); }

void MO_Tool::vibrateAuto() {
  // The fallback of 1 makes a medium pulse the default; another number, such as 0, gives none.
  switch (storage().GetInt("Key_Vibrate_Force", 1, false)) {
    case 1:
      return eng::Device::instance().vibrate(eng::Vibration::Medium);
    case 2:
      return eng::Device::instance().vibrate(eng::Vibration::Light);
    case 3:
      return eng::Device::instance().vibrate(eng::Vibration::Heavy);
    default:
      return;
  }
}

// --- storage shortcuts ---

void MO_Tool::SetString(std::string_view key, std::string_view val) {
  // The caller gets no sign of a failed write; the log line is the only trace.
  if (eng::Status written = eng::Settings::instance().set_string(key, val); !written)
    eng::log::error("cannot store ", key, ": ", written.error());
}

std::string MO_Tool::GetString(std::string_view key, std::string_view defaultVal) {
  std::optional<eng::Settings::Value> stored = eng::Settings::instance().find(key);
  // text points into stored, which has to live until the return copies the string. A value of
  // another type leaves text null, is logged and gives the default.
  const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (stored && !text)
    stored_text::log_fallback(key, "string", *stored, "\"" + std::string(defaultVal) + "\"");
  // A stored empty string cannot be told from a missing key.
  return text && !text->empty() ? *text : std::string(defaultVal);
}

void MO_Tool::recordScore(bool win) {
  std::string text = storage().GetString("win_rate", "[0,0]");
  // With exceptions switched off, parse returns a discarded value for broken text, and read_value
  // is the single check for that and for a wrong shape.
  std::array<std::int32_t, 2> rate{};
  if (!json_member::read_value(nlohmann::json::parse(text, nullptr, false), rate))
    return eng::log::warn("win_rate is not [plays, wins]: ", eng::log::excerpt(text));
  // The binding copies the old counts, so rate can be overwritten from them. "[4,2]" becomes
  // "[5,3]" after a win and "[5,2]" after a loss.
  auto [plays, wins] = rate;
  rate = {saturating::add(plays, 1), saturating::add(wins, win ? 1 : 0)};
  storage().SetString("win_rate", nlohmann::json(rate).dump());
}

// --- time and numbers ---

std::string MO_Tool::getTodayDate() {
  eng::clock::LocalTime today = eng::clock::local(eng::clock::now());
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
  return date;
}

std::int64_t MO_Tool::getCurSecond() { return eng::clock::now(); }

std::string MO_Tool::formatTime(std::int64_t time) {
  if (time <= 0) return "0:00";
  // Whole hours drop out: 3725 % 3600 is 125, which makes 2 minutes, and 3725 % 60 leaves 5
  // seconds. Exactly 3600 therefore shows "0:00", just like no time at all.
  return std::to_string(time % 3600 / 60) + ":" + two_digits(time % 60);
}

std::string MO_Tool::formatSecondToDay(std::int64_t s) {
  if (s <= 0) return "0:00";
  if (s < 60) return "00:" + two_digits(s);
  if (s < 3600) return two_digits(s / 60) + ":" + two_digits(s % 60);
  bool zh = chinese();
  // The day itself still counts as hours: 86400 gives "24h 00m", while 86401 falls through to "1
  // day 0 h". Seconds are cut off, not rounded, so 7319 is still "2h 01m".
  if (s <= 86400)
    return std::to_string(s / 3600) + (zh ? "时" : "h ") + two_digits(s % 3600 / 60) +
           (zh ? "分" : "m");
  // 90000 seconds are 1 day with 3600 left over, hence 1 hour; leftover minutes are not shown.
  std::int64_t days = s / 86400, hours = s % 86400 / 3600;
  if (zh) return std::to_string(days) + "天" + std::to_string(hours) + "小时";
  return std::to_string(days) + (days == 1 ? " day " : " days ") + std::to_string(hours) + " h";
}

float MO_Tool::ran() { return eng::random::value(); }

std::int32_t MO_Tool::delayOnce(float time, TimerHandler method, eng::Node* obj) {
  return CorvaneSDKTimer::Once(time, std::move(method), obj);
}

// --- layout and UI ---

eng::Vec2 MO_Tool::relativeOtherPo(const eng::Node& goal, const eng::Node& self, eng::Vec2 po) {
  eng::Vec2 world = goal.to_world(po);
  // A node without a parent is placed in world space, so the world point is already the answer.
  return self.parent() ? self.parent()->to_local(world) : world;
}

std::vector<eng::Node*> MO_Tool::getChildsByName(const eng::Node& parent, std::string_view child) {
  std::vector<eng::Node*> found;
  for (const auto& node : parent.children())
    if (node->name().find(child) != std::string::npos) found.push_back(node.get());
  return found;
}

void MO_Tool::scrollNum(eng::Text* text, float form, float to, Callback call,
                        std::function<void(std::int32_t)> stepCall, float time) {
  auto show = [label = eng::Ref<eng::Text>(text), stepCall = std::move(stepCall)](float value) {
    // A float count reaches 2^31 at the top of the range: cast through 64 bits and cap.
    std::int32_t step = saturating::to_int32(static_cast<std::int64_t>(std::floor(value)));
    // With a stepCall the label is not written, even when text was passed; it then only serves as
    // the target of the count.
    if (stepCall) {
      stepCall(step);
    } else if (label) {
      label->text = std::to_string(step);
    }
  };
  eng::Tween counting = eng::tween::count(form, to, time, std::move(show));
  // A count shown on a label ends quietly with it.
  if (text) counting.target(text);
  // Added only when set, so the tween never holds an empty function to call.
  if (call) counting.on_complete(std::move(call));
}

// --- texts ---

std::string MO_Tool::DecryptString(std::string_view str) {
  auto cipher = eng::crypto::base64_decode(str);
  // A decoding error is wrapped in the result type of the decryption, so one check below covers
  // both steps. The order mirrors EncryptString, which encrypts first and encodes last.
  auto plain = cipher ? AES::AESDecrypt(*cipher, aesKey())
                      : eng::Result<std::string>(eng::Error{cipher.error()});
  if (!plain) {
    eng::log::error("cannot decrypt a configuration text: ", plain.error());
    return "";
  }
  return std::move(plain).value();
}

eng::Result<std::string> MO_Tool::EncryptString(std::string_view str) {
  auto cipher = AES::AESEncrypt(str, aesKey());
  if (!cipher) return eng::Error{cipher.error()};
  return eng::crypto::base64_encode(*cipher);
}
