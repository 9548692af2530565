/*
 * Builds and sends the SDK's HTTP requests and turns each reply into the kind of result the caller
 * asked for. An address is completed by full_url, shared headers are added by prepared, and send
 * passes the request to the engine's web client or, with no host set, reports an error instead.
 * Bytes, pictures, bundles and sound clips share download and differ only in how they decode the
 * body. The identity headers are built when the first prepared request needs them and are then
 * reused.
 */
#include "src/sdk/web/web_request.h"

#include <stdlib.h>

#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <span>
#include <system_error>
#include <utility>

#include "engine/assets/resource_store.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "src/sdk/runtime/config_data.h"

namespace {

constexpr std::string_view kMini = "mini";
constexpr std::string_view kPutContentType = "text/json;charset=utf-8";

// The outcome of an ended request: failed when there was no reply or an HTTP error status.
struct Outcome {
  bool isErr = false;
  std::string text;  // the reply body, or the error's text
  std::string body;  // the reply body, even of an error status
};

// Sorts a reply into three cases: no reply gives the error's text and an empty body; status 404
// with body "gone" gives isErr, text "HTTP error 404" and body "gone"; a status of 399 or lower
// counts as success, with the body in both strings.
Outcome outcome_of(const eng::Result<eng::WebResponse>& reply) {
  if (!reply) return {true, reply.error(), ""};
  if (reply->status >= 400)
    return {true, "HTTP error " + std::to_string(reply->status), reply->body};
  return {false, reply->body, reply->body};
}

// Runs a callback and reports what it raised; false when it raised.
template <class F>
bool run_guarded(const char* what, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    eng::log::error(what, ": ", e.what());
  } catch (...) {
    eng::log::error(what, ": unknown error");
  }
  return false;
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference could
// dangle once the caller returns during the wait.
eng::Routine after_a_frame(std::function<void()> then) {
  co_await eng::next_frame();
  then();
}

std::string json_of(const CorvaneSDK_WebRequest::Texts& texts) {
  // ordered_json keeps the fields in the order texts yields them, where the plain json type would
  // sort them by name. dump throws when a string is not valid UTF-8.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [name, value] : texts) j[name] = value;
  return j.dump();
}

}  // namespace

std::string CorvaneSDK_WebRequest::getUrlNoMini() {
  std::string host = CorvaneSDK_ConfigData::studioHost();
  // An empty host stays empty rather than becoming "/", because getUrl, full_url and send read
  // emptiness as no server.
  if (!host.empty() && !host.ends_with('/')) host += '/';
  return host;
}

std::string CorvaneSDK_WebRequest::getUrl() {
  std::string host = getUrlNoMini();
  return host.empty() ? host : host + std::string(kMini);
}

// No slash is put between base and url: with host "h", getUrl gives "h/mini", so "/login" becomes
// "h/mini/login" while "login" would become "h/minilogin".
std::string CorvaneSDK_WebRequest::full_url(const std::string& url, bool abs) {
  if (abs) return url;
  std::string base = getUrl();
  return base.empty() ? base : base + url;
}

// Replaces the whole header set from the current identity and configuration, so an openid set
// earlier by SetOpenID is lost unless the identity supplies it again.
void CorvaneSDK_WebRequest::setHeader() {
  const Identity facade = identity ? identity() : Identity{};
  headerJson device;
  nlohmann::ordered_json deviceJson = {{"sdkVersion", device.sdkVersion},
                                       {"platformVersion", device.platformVersion},
                                       {"androidVersion", device.androidVersion},
                                       {"model", device.model},
                                       {"networkType", device.networkType}};
  _headers = {{"channel", facade.channel},
              {"platform", facade.platform},
              {"umid", CorvaneSDK_ConfigData::getOnlineDataId()},
              {"uuid", CorvaneSDK_ConfigData::openid_uuid},
              {"device", deviceJson.dump()}};
  if (!facade.openid.empty()) _headers["openid"] = facade.openid;
  for (const auto& [name, value] : _headers) eng::log::info("head:", name, "   value:", value);
  checking = true;
}

void CorvaneSDK_WebRequest::checkHttp() {
  if (!checking) setHeader();
}

// Refreshes openid alone: once the headers are built, checkHttp no longer picks up a changed
// identity.
void CorvaneSDK_WebRequest::SetOpenID() {
  _headers["openid"] = identity ? identity().openid : std::string();
}

// Appends headers in order: the shared set, the content type, then the caller's own. Nothing is
// merged, so a caller's header named like a shared one is added beside it, not in its place.
eng::WebRequest CorvaneSDK_WebRequest::prepared(eng::WebRequest request, const Texts& addHeader) {
  checkHttp();
  for (const auto& [name, value] : _headers) request.headers.emplace_back(name, value);
  request.headers.emplace_back("Content-Type", _contenttype);
  for (const auto& [name, value] : addHeader) {
    if (value.empty()) {
      eng::log::warn("异常header:", name, " ", value);
      continue;
    }
    request.headers.emplace_back(name, value);
  }
  request.timeout = std::chrono::milliseconds(_timeout);
  return request;
}

eng::WebRequestId CorvaneSDK_WebRequest::send(eng::WebRequest request, bool abs, Done done) {
  // A relative address is empty only when no host is set, as getUrl otherwise ends in kMini. An
  // empty absolute address is not stopped here.
  if (request.url.empty() && !abs) {
    // The error comes a frame later, so done does not run inside the caller's own call. The 0
    // returned tells get there is nothing to cancel.
    start_routine(
        after_a_frame([done = std::move(done)] { done(eng::Error{std::string(kNoServer)}); }));
    return 0;
  }
  return eng::Web::instance().send(std::move(request), std::move(done));
}

void CorvaneSDK_WebRequest::Get(const std::string& url, TextResult actionResult, bool abs) {
  get(url, {}, std::move(actionResult), abs);
}

void CorvaneSDK_WebRequest::Get(const std::string& serverURL, const Texts& /*lstformData*/,
                                TextResult actionResult, const Texts& addHeader, bool abs) {
  get(serverURL, addHeader, std::move(actionResult), abs);
}

void CorvaneSDK_WebRequest::get(const std::string& url, const Texts& addHeader,
                                TextResult actionResult, bool abs) {
  std::string full = full_url(url, abs);
  eng::WebRequestId id =
      send(prepared(eng::WebRequest::get(full), addHeader), abs,
           [full, actionResult = std::move(actionResult)](eng::Result<eng::WebResponse> reply) {
             eng::log::info(full, "   请求完成");
             if (!actionResult) return;
             Outcome result = outcome_of(reply);
             // A callback that throws is called a second time with an error and kGetFailed, so it
             // must cope with running twice; a second throw is only logged.
             bool handled =
                 run_guarded("GET callback", [&] { actionResult(result.isErr, result.text); });
             if (!handled) {
               run_guarded("GET callback", [&] { actionResult(true, std::string(kGetFailed)); });
             }
           });
  // Keyed by the full address, so a second get of the same one takes over the entry and RemoveGet
  // then reaches the later request.
  if (id != 0) gettingUrlDic[full] = id;
}

void CorvaneSDK_WebRequest::RemoveGet(const std::string& url, bool abs) {
  auto found = gettingUrlDic.find(full_url(url, abs));
  if (found != gettingUrlDic.end()) eng::Web::instance().cancel(found->second);
}

void CorvaneSDK_WebRequest::Post(const std::string& serverURL, const std::string& lstformData,
                                 TextResult actionResult, bool abs) {
  post(serverURL, lstformData, {}, std::move(actionResult), abs);
}

void CorvaneSDK_WebRequest::Post(const std::string& serverURL, const Texts& lstformData,
                                 TextResult actionResult, bool abs) {
  post(serverURL, json_of(lstformData), {}, std::move(actionResult), abs);
}

void CorvaneSDK_WebRequest::Post(const std::string& serverURL, const Texts& lstformData,
                                 TextResult actionResult, const Texts& addHeader, bool abs) {
  post(serverURL, json_of(lstformData), addHeader, std::move(actionResult), abs);
}

void CorvaneSDK_WebRequest::post(const std::string& url, std::string body, const Texts& addHeader,
                                 TextResult actionResult, bool abs) {
  // Unlike in get, the callback runs unguarded here, and no id is kept, so RemoveGet cannot cancel
  // a post.
  send(prepared(eng::WebRequest::post(full_url(url, abs), std::move(body)), addHeader), abs,
       [actionResult = std::move(actionResult)](eng::Result<eng::WebResponse> reply) {
         Outcome result = outcome_of(reply);
         if (actionResult) actionResult(result.isErr, result.text);
       });
}

void CorvaneSDK_WebRequest::download(
    const std::string& url, bool abs,
    std::function<void(std::optional<std::string> error, std::string bytes)> done) {
  send(prepared(eng::WebRequest::get(full_url(url, abs))), abs,
       [done = std::move(done)](eng::Result<eng::WebResponse> reply) {
         Outcome result = outcome_of(reply);
         if (result.isErr) {
           done(std::move(result.text), {});
         } else {
           done(std::nullopt, std::move(result.body));
         }
       });
}

void CorvaneSDK_WebRequest::GetBytes(const std::string& url, BytesResult actionResult, bool abs) {
  download(url, abs, [actionResult = std::move(actionResult)](auto error, std::string bytes) {
    if (!actionResult) return;
    if (error) return actionResult(true, error, std::nullopt);
    actionResult(false, std::nullopt, std::move(bytes));
  });
}

void CorvaneSDK_WebRequest::GetTexture(const std::string& url, TextureResult actionResult,
                                       bool abs) {
  eng::Ref<CorvaneSDK_WebRequest> self = this;
  download(
      url, abs, [self, url, actionResult = std::move(actionResult)](auto error, std::string bytes) {
        eng::Sprite picture;
        // The reply may come after this component is destroyed, and decoding needs it for the file
        // path, so a finished download still ends as an error when self is gone.
        if (!error && self) {
          std::string why;
          picture = eng::picture_from_png(bytes, self->next_picture_file().string(), url, &why);
          if (!picture) error = why;
        } else if (!error) {
          error = "the web client is gone";
        }
        if (actionResult) actionResult(error.has_value(), error, std::move(picture));
      });
}

void CorvaneSDK_WebRequest::GetAssetBundle(const std::string& url, BundleResult actionResult,
                                           bool abs) {
  download(url, abs, [url, actionResult = std::move(actionResult)](auto error, std::string bytes) {
    std::shared_ptr<eng::Bundle> bundle;
    if (!error) {
      eng::Result<eng::Bundle> opened = eng::Bundle::from_bytes(std::move(bytes), url);
      if (opened) {
        bundle = std::make_shared<eng::Bundle>(std::move(opened).value());
      } else {
        error = opened.error();
      }
    }
    if (actionResult) actionResult(error.has_value(), error, std::move(bundle));
  });
}

void CorvaneSDK_WebRequest::GetAudioClip(const std::string& url, ClipResult actionResult,
                                         bool abs) {
  download(url, abs, [url, actionResult = std::move(actionResult)](auto error, std::string bytes) {
    std::shared_ptr<const eng::AudioClip> clip;
    if (!error) {
      // The span only views bytes, which stays alive until the lambda ends, so decoding has to
      // finish here.
      auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      eng::Result<eng::PcmAudio> pcm = eng::decode_wav(data);
      if (pcm) {
        clip = std::make_shared<const eng::AudioClip>(url, *pcm, eng::Mixer::current().rate());
      } else {
        error = pcm.error();
      }
    }
    if (actionResult) actionResult(error.has_value(), error, std::move(clip));
  });
}

void CorvaneSDK_WebRequest::UploadByPut(const std::string& url, const std::string& contentBytes,
                                        TextResult actionResult, bool abs) {
  // Goes round prepared, so the shared identity headers and _contenttype are not added; only the
  // content type below and the timeout are set.
  eng::WebRequest request = eng::WebRequest::put(full_url(url, abs), contentBytes);
  request.headers.emplace_back("Content-Type", std::string(kPutContentType));
  request.timeout = std::chrono::milliseconds(_timeout);
  send(std::move(request), abs,
       [actionResult = std::move(actionResult)](eng::Result<eng::WebResponse> reply) {
         Outcome result = outcome_of(reply);
         // The body rather than text is used, so what the server wrote with an error status is
         // logged and returned.
         eng::log::info("_UploadByPut---result:", eng::log::excerpt(result.body));
         if (actionResult) actionResult(!result.isErr, result.body);
       });
}

std::filesystem::path CorvaneSDK_WebRequest::next_picture_file() {
  if (pictureDir_.empty()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tavoro-pictures-XXXXXX").string();
    // mkdtemp writes the chosen name over the X letters in pattern itself, so pattern holds the
    // real path only after it succeeds.
    if (mkdtemp(pattern.data())) pictureDir_ = pattern;
    if (pictureDir_.empty()) return {};  // no folder: the picture fails to be written
  }
  // The counter goes up before use, giving picture-1.png, then picture-2.png, so each picture gets
  // its own file.
  return pictureDir_ / ("picture-" + std::to_string(++pictureCount_) + ".png");
}

void CorvaneSDK_WebRequest::on_destroy() {
  if (pictureDir_.empty()) return;
  std::error_code ignored;  // a folder that cannot be removed is left to the system's cleaning
  std::filesystem::remove_all(pictureDir_, ignored);
}
