/*
 * Gives the game working answers when no native service stands behind the SDK: analytics, banner
 * and interstitial calls only write a log line, while cloud data, sharing, invites and rewarded
 * videos report success before the call returns. The region check does more. Init starts it last,
 * and it may finish after Init has returned: it tests the system language, sends one request, and
 * passes the reply through read_addr to onAddrReply, which fills addrCache. A failed or unreadable
 * reply leaves addrCache and ipFromChina as they were.
 */
#include "src/sdk/platform/sdk_base.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/services/device.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/web/web_request.h"

namespace {

constexpr std::string_view kChina = "中国";

std::string lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes of UTF-8 text are where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The address reply {"msg", "code", "data"}; members of data that are not texts are kept
// as their JSON text, and a member that does not read keeps its default (logged). None when
// the text is no JSON object.
std::optional<CorvaneSDKBase::AddrData> read_addr(const std::string& body) {
  // With exceptions switched off, a text that does not parse gives a discarded value, which is no
  // object, so one test covers both cases.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  constexpr std::string_view kWhat = "checkIsChina: the address reply";
  CorvaneSDKBase::AddrData addr;
  json_member::read_or_keep(j, "msg", addr.msg, kWhat);
  json_member::read_or_keep(j, "code", addr.code, kWhat);
  // Reading the members as JSON values first lets numbers or null stand beside texts. A text is
  // then stored without its quotes, as the comparison with kChina needs.
  std::map<std::string, nlohmann::json, std::less<>> data;
  json_member::read_or_keep(j, "data", data, kWhat);
  for (auto& [name, value] : data)
    addr.data[name] = value.is_string() ? value.get<std::string>() : value.dump();
  return addr;
}

}  // namespace

void CorvaneSDKBase::Init() {
  isbn = kIsbnPlaceholder;
  CorvaneSDK_ConfigData::corvane_AgeAppropriate = 1;
  checkIsChina();
}

void CorvaneSDKBase::DotGameStart(std::string_view mode, std::int32_t value) {
  eng::log::info("DotGameStart mode:", mode, " value:", value);
}

void CorvaneSDKBase::DotGameFinish(std::string_view mode, std::int32_t value) {
  eng::log::info("DotGameFinish mode:", mode, " value:", value);
}

void CorvaneSDKBase::DotGameFail(std::string_view mode, std::int32_t value) {
  eng::log::info("DotGameFail mode:", mode, " value:", value);
}

void CorvaneSDKBase::CustomEventDot(std::string_view key) {
  eng::log::info("CustomEventDot:", key);
}

void CorvaneSDKBase::readCloudData(const Callback& success, bool /*force*/) {
  if (success) success();
}

void CorvaneSDKBase::setCloudData(const Callback& success) {
  if (success) success();
}

void CorvaneSDKBase::setRankQuery() { eng::log::info("setRankQuery"); }

void CorvaneSDKBase::setShareInfo() { eng::log::info("setShareInfo"); }

void CorvaneSDKBase::reportInviteResult(bool onshow) {
  eng::log::info("reportInviteResult onshow:", onshow);
}

void CorvaneSDKBase::hideBanner() { eng::log::info("hideBanner"); }

void CorvaneSDKBase::showBanner() { eng::log::info("showBanner"); }

void CorvaneSDKBase::showSpotByPause(std::int32_t level, eng::Node* /*nd*/) {
  eng::log::info("showSpotByPause level:", level);
}

void CorvaneSDKBase::showSpotOther() { eng::log::info("showSpotOther"); }

void CorvaneSDKBase::showSpotByFinish(std::int32_t level, eng::Node* /*nd*/) {
  eng::log::info("showSpotByFinish level:", level);
}

void CorvaneSDKBase::shareTo(std::string_view action, std::string_view location, bool isInvite,
                             const Callback& success) {
  eng::log::info("shareTo action:", action, " location:", location, " isInvite:", isInvite);
  if (success) success();
}

void CorvaneSDKBase::queryInviteData(const InviteCallback& finish) {
  inviteDataListRespon respon;
  // Only location is set; the other texts stay empty and id stays 0. respon is local, so finish
  // must copy what it wants to keep.
  respon.data.resize(2);
  for (inviteDataList& entry : respon.data) entry.location = "lifes";
  if (finish) finish(true, respon);
}

void CorvaneSDKBase::showRewardVideo(Callback success, Callback /*fail*/) {
  if (success) success();
}

void CorvaneSDKBase::checkIsChina() {
  // Matching part of the lower-cased name lets a value such as "ChineseSimplified" count. Any
  // other language settles the flag here, without a request.
  if (lower(eng::Device::instance().language()).find("chinese") == std::string::npos) {
    ipFromChina = false;
    return;
  }
  std::string host = CorvaneSDK_WebRequest::getUrlNoMini();
  if (host.empty()) return;  // no studio server in this build
  eng::Ref<CorvaneSDKBase> self = this;
  // kAddrPath has no leading slash, so the host must end with one. The reply may come after this
  // component is gone, hence the test of self.
  CorvaneSDK_WebRequest::GetInstance().Get(
      host + std::string(kAddrPath),
      [self](bool isErr, const std::string& text) {
        if (!self) return;
        if (isErr) {
          eng::log::warn("checkIsChina: no address reply (", eng::log::excerpt(text), ")");
          return;
        }
        self->onAddrReply(text);
      },
      true);
}

void CorvaneSDKBase::onAddrReply(const std::string& body) {
  std::optional<AddrData> addr = read_addr(body);
  if (!addr) {
    eng::log::warn("checkIsChina: unreadable address reply: ", eng::log::excerpt(body));
    return;
  }
  // The cache is replaced whole, so no member of an earlier reply lingers.
  addrCache = *addr;
  auto country = addrCache.data.find("country");
  if (country != addrCache.data.end() && country->second == kChina) ipFromChina = true;
}

void CorvaneSDKBase::QuitGame() { eng::Device::instance().request_quit(); }
