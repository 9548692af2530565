// CorvaneSDK_WebRequest: the SDK's HTTP client for the studio's server, on a persistent
// object of its own. Every operation returns at once; its one callback runs on a later
// frame, on the main thread, with an error flag and the reply (or the error's text).
//
//   CorvaneSDK_WebRequest::GetInstance().Get("api/other/getAddr",
//       [](bool isErr, const std::string& text) { ... }, false);
//
// A URL with abs false is a path on the studio's server: getUrl() followed by it. Without
// a studio host (the setting "sdk.studioHost" empty) such requests are not sent: they fail
// on the next frame with kNoServer. Every request but UploadByPut carries the identifying
// headers, built once (setHeader) before the first one.
//
// A request fails when there is no reply (no connection, time-out, abort) or the reply has
// an HTTP error status (400 and above); nothing is retried. `_timeout` counts milliseconds
// and bounds the whole transfer.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/texture.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/run.h"
#include "engine/services/bundle.h"
#include "engine/services/web.h"
#include "src/sdk/runtime/singleton_auto_mono.h"

class CorvaneSDK_WebRequest : public CorvaneSDK_SingletonAutoMono<CorvaneSDK_WebRequest> {
 public:
  using Texts = std::map<std::string, std::string>;
  // isErr, then the reply body or the error's text.
  using TextResult = std::function<void(bool isErr, const std::string& text)>;
  // isErr, the error's text (none on success), the download (none on failure).
  template <class T>
  using TypedResult =
      std::function<void(bool isErr, const std::optional<std::string>& errorText, T value)>;
  using BytesResult = TypedResult<std::optional<std::string>>;
  using TextureResult = TypedResult<eng::Sprite>;
  using BundleResult = TypedResult<std::shared_ptr<eng::Bundle>>;
  using ClipResult = TypedResult<std::shared_ptr<const eng::AudioClip>>;

  // The facade's part of the identifying headers: "channel", "platform" and "openid".
  struct Identity {
    std::string channel, platform, openid;
  };
  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::function<Identity()> identity{};
  };
  // Where the headers take the facade's part from. The client sits below the facade, so the
  // facade (CorvaneSDKManager) sets this when it is made; until then the three are empty.
  static inline std::function<Identity()>& identity = eng::RunFields<Fields>::get().identity;

  // The device part of the identifying headers, sent as the JSON text of "device".
  struct headerJson {
    std::string sdkVersion, platformVersion, androidVersion, model, networkType;
  };

  // What a path request answers when the build has no studio server.
  static constexpr std::string_view kNoServer = "no studio server in this build";
  // The second answer of a GET whose reply could not be handled.
  static constexpr std::string_view kGetFailed = " get请求出现异常";

  Texts _headers;                // sent with every request
  std::int32_t _timeout = 5000;  // milliseconds for the whole transfer
  bool checking = false;         // _headers have been built
  std::string _contenttype = "application/json";
  std::map<std::string, eng::WebRequestId> gettingUrlDic;  // full URL -> its last GET

  // The studio's host followed by "mini"; the host alone ("" without a studio server).
  static std::string getUrl();
  static std::string getUrlNoMini();

  void Get(const std::string& url, TextResult actionResult, bool abs);
  // A GET with extra headers (those with empty values are logged and left out);
  // lstformData is not sent.
  void Get(const std::string& serverURL, const Texts& lstformData, TextResult actionResult,
           const Texts& addHeader, bool abs);
  // Aborts the running GET of the URL (its callback then reports the failure); an unknown
  // or finished URL is left alone.
  void RemoveGet(const std::string& url, bool abs);
  // A POST of the text as it is (UTF-8).
  void Post(const std::string& serverURL, const std::string& lstformData, TextResult actionResult,
            bool abs);
  // A POST of the texts as one JSON object ("{}" when there are none).
  void Post(const std::string& serverURL, const Texts& lstformData, TextResult actionResult,
            bool abs);
  void Post(const std::string& serverURL, const Texts& lstformData, TextResult actionResult,
            const Texts& addHeader, bool abs);
  void GetBytes(const std::string& url, BytesResult actionResult, bool abs);
  // A PNG picture, checked whole before it is handed out.
  void GetTexture(const std::string& url, TextureResult actionResult, bool abs);
  // A zip bundle of assets, held in memory.
  void GetAssetBundle(const std::string& url, BundleResult actionResult, bool abs);
  // A WAV sound, decoded for the current mixer.
  void GetAudioClip(const std::string& url, ClipResult actionResult, bool abs);
  // A PUT of the bytes as "text/json;charset=utf-8", without the identifying headers.
  // Note the flag: actionResult gets true when the request succeeded, and the reply body
  // either way.
  void UploadByPut(const std::string& url, const std::string& contentBytes, TextResult actionResult,
                   bool abs);

  // Builds the identifying headers from the facade and the SDK configuration (logged).
  void setHeader();
  // Builds them when not yet built.
  void checkHttp();
  // Sets "openid" to the facade's open id.
  void SetOpenID();

 protected:
  void on_destroy() override;

 private:
  using Done = std::function<void(eng::Result<eng::WebResponse>)>;

  // The full URL of a request.
  static std::string full_url(const std::string& url, bool abs);
  // The request with the identifying headers, the content type, the extra headers and the
  // time-out set.
  eng::WebRequest prepared(eng::WebRequest request, const Texts& addHeader = {});
  // Sends the request, or fails it on the next frame when it has no server to go to.
  eng::WebRequestId send(eng::WebRequest request, bool abs, Done done);
  void get(const std::string& url, const Texts& addHeader, TextResult actionResult, bool abs);
  void post(const std::string& url, std::string body, const Texts& addHeader,
            TextResult actionResult, bool abs);
  // A GET whose reply body goes to done (the error's text, or none, first).
  void download(const std::string& url, bool abs,
                std::function<void(std::optional<std::string> error, std::string bytes)> done);
  // A new file for a downloaded picture, in a folder of this client's own.
  std::filesystem::path next_picture_file();

  std::filesystem::path pictureDir_;
  int pictureCount_ = 0;
};
