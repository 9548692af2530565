// The SDK's HTTP client against servers on 127.0.0.1: identifying headers, failures, aborts,
// bodies, uploads and typed downloads.
#include "src/sdk/web/web_request.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "engine/testing/temp_folder.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/config_data.h"
#include "tests/sdk/bundle_files.h"
#include "tests/sdk/harness_fixture.h"
#include "tests/sdk/web_poll.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using tavoro_test::LoopbackServer;

// Sends requests to loopback servers and checks both what arrives there and what comes back to the
// caller. A test queues its calls, poll_web runs frames until none is pending, and the callbacks
// made by record() append to answers in the order the requests end. That order is fixed only where
// a test polls between its calls, so the others count answers or look requests up by their first
// line. The client is a singleton that keeps its headers between requests, so a test that changes
// the identity has to rebuild them.
struct Answer {
  bool isErr = false;
  std::string text;
};

// The line breaks on both sides make this a match of a whole header line: "openid: late" is not
// found in "openid: later". The request line is not matched, since no break precedes it.
bool has_header(const std::string& request, const std::string& line) {
  return request.find("\r\n" + line + "\r\n") != std::string::npos;
}

class WebRequestTest : public sdk_test::HarnessTest {
 protected:
  // Fills in the sources of the identifying headers. This has to come before a test's first
  // request, because the headers are built then and kept.
  WebRequestTest() {
    CorvaneSDKManager& facade = CorvaneSDKManager::GetInstance();
    facade.platformString = "taptap";
    facade.platform = "1";
    CorvaneSDK_ConfigData::getOnlineDataId() = "0123456789abcdef01234567";
    CorvaneSDK_ConfigData::openid_uuid = "Device32";
  }

  // A callback that records every answer.
  CorvaneSDK_WebRequest::TextResult record() {
    // The lambda holds the fixture's pointer and copies the text, so a test polls its requests to
    // their end before it reads answers.
    return [this](bool isErr, const std::string& text) { answers.push_back({isErr, text}); };
  }

  CorvaneSDK_WebRequest& web = CorvaneSDK_WebRequest::GetInstance();
  std::vector<Answer> answers;
};

TEST_F(WebRequestTest, EveryRequestCarriesTheIdentifyingHeaders) {
  // The empty id checks that the header is left out altogether, not sent with an empty value.
  for (const char* openid : {"player-7", ""}) {
    CorvaneSDKManager::GetInstance().openid = openid;
    // Needed in both rounds: a changed openid does not reach headers that are already built.
    web.setHeader();
    LoopbackServer server({200, "ok"});
    web.Get(server.url("/a"), record(), true);
    web.Post(server.url("/b"), CorvaneSDK_WebRequest::Texts{{"k", "v"}}, record(), true);
    // An empty callback is allowed; the request still goes out and is counted below.
    web.GetBytes(server.url("/c"), {}, true);
    sdk_test::poll_web(h);
    ASSERT_EQ(server.requests().size(), 3u) << openid;
    for (const std::string& request : server.requests()) {
      for (
          const char* line :
          {"channel: taptap", "platform: 1", "umid: 0123456789abcdef01234567", "uuid: Device32",
           "Content-Type: application/json",
           R"(device: {"sdkVersion":"","platformVersion":"","androidVersion":"","model":"","networkType":""})"})
        EXPECT_TRUE(has_header(request, line)) << line << "\n" << request;
      EXPECT_EQ(has_header(request, "openid: player-7"), *openid != '\0') << request;
      // Looks for the bare name as well, which would catch an "openid:" header without a value
      // that the whole-line check above misses.
      EXPECT_EQ(request.find("openid:") != std::string::npos, *openid != '\0') << request;
    }
  }
  EXPECT_TRUE(logged(eng::log::Level::Info, "head:umid   value:0123456789abcdef01234567"));
}

TEST_F(WebRequestTest, HeadersAreBuiltOnceAndTheOpenIdIsSetLater) {
  LoopbackServer server({200, "ok"});
  // Builds the headers while no openid is set, so the second request goes out without it too,
  // although the facade has one by then.
  web.Get(server.url("/first"), record(), true);
  CorvaneSDKManager::GetInstance().openid = "late";
  web.Get(server.url("/second"), record(), true);
  // Both early requests must be over before SetOpenID. The third then surely arrives last, and the
  // order of the first two does not matter, as both lack the id.
  sdk_test::poll_web(h);
  web.SetOpenID();
  web.Get(server.url("/third"), record(), true);
  sdk_test::poll_web(h);
  std::vector<std::string> requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  std::vector<bool> carried;
  for (const std::string& request : requests)
    carried.push_back(has_header(request, "openid: late"));
  EXPECT_EQ(carried, (std::vector<bool>{false, false, true}));
}

// The client sits below the facade: without the facade's part the headers go out without it.
TEST_F(WebRequestTest, WithoutTheFacadesPartTheHeadersLeaveItOut) {
  // Both setHeader and SetOpenID have to cope with a null identity. The uuid stays in the headers
  // because it comes from the config data, not from the facade.
  CorvaneSDK_WebRequest::identity = nullptr;
  web.setHeader();
  web.SetOpenID();
  LoopbackServer server({200, "ok"});
  web.Get(server.url("/a"), record(), true);
  sdk_test::poll_web(h);
  ASSERT_EQ(server.requests().size(), 1u);
  const std::string request = server.requests().front();
  EXPECT_TRUE(has_header(request, "uuid: Device32")) << request;
  for (const char* name : {"channel: taptap", "platform: 1", "openid: "})
    EXPECT_EQ(request.find(name), std::string::npos) << name << "\n" << request;
}

TEST_F(WebRequestTest, FailuresComeWithTheirDescriptionAndSuccessWithTheBody) {
  LoopbackServer missing({404, "no such page"});
  LoopbackServer fine({200, "你好"});
  // Nothing listens on this port, so the connection itself fails and there is no HTTP status,
  // unlike the 404 cases.
  std::string nowhere = "http://127.0.0.1:" + std::to_string(tavoro_test::closed_port()) + "/";
  web.Get(nowhere, record(), true);
  web.Get(missing.url("/x"), record(), true);
  web.Post(missing.url("/x"), std::string("text"), record(), true);
  web.Get(fine.url("/y"), record(), true);
  // Callbacks never run inside Get or Post, so a caller can finish its own setup after the call.
  EXPECT_TRUE(answers.empty()) << "answered inside the call";
  sdk_test::poll_web(h);
  ASSERT_EQ(answers.size(), 4u);
  // Four requests to three places may end in any order, so the answers are counted: one refused
  // connection and two 404s make three errors.
  int errors = 0, bodies = 0;
  for (const Answer& answer : answers) {
    if (answer.isErr) {
      ++errors;
      EXPECT_FALSE(answer.text.empty());
      // The page sent with a 404 is not handed on; the text describes the failure instead.
      EXPECT_EQ(answer.text.find("no such page"), std::string::npos) << answer.text;
    } else {
      ++bodies;
      EXPECT_EQ(answer.text, "你好");
    }
  }
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(bodies, 1);
  EXPECT_TRUE(logged(eng::log::Level::Info, nowhere + "   请求完成"));
}

TEST_F(WebRequestTest, PostBodiesAndExtraHeaders) {
  LoopbackServer server({200, "ok"});
  // An empty map is sent as the JSON object {}, not as an empty body.
  web.Post(server.url("/empty"), CorvaneSDK_WebRequest::Texts{}, record(), true);
  web.Post(server.url("/map"), CorvaneSDK_WebRequest::Texts{{"name", "小明"}, {"n", "1"}}, record(),
           true);
  web.Post(server.url("/text"), std::string("plain 文本"), record(), true);
  web.Post(server.url("/headers"), CorvaneSDK_WebRequest::Texts{}, record(),
           {{"token", "t-1"}, {"blank", ""}}, true);
  sdk_test::poll_web(h);
  ASSERT_EQ(answers.size(), 4u);
  // Keyed by the request line, since the four posts may arrive in any order.
  std::map<std::string, std::string> by_line;
  for (const std::string& request : server.requests())
    by_line[request.substr(0, request.find("\r\n"))] = request;
  EXPECT_TRUE(by_line["POST /empty HTTP/1.1"].ends_with("\r\n\r\n{}"));
  EXPECT_TRUE(by_line["POST /map HTTP/1.1"].ends_with(R"({"n":"1","name":"小明"})"))
      << by_line["POST /map HTTP/1.1"];
  EXPECT_TRUE(by_line["POST /text HTTP/1.1"].ends_with("\r\n\r\nplain 文本"));
  const std::string& withHeaders = by_line["POST /headers HTTP/1.1"];
  EXPECT_TRUE(has_header(withHeaders, "token: t-1")) << withHeaders;
  // A header with an empty value is dropped with a warning, while the other one of the same call
  // is still sent.
  EXPECT_EQ(withHeaders.find("blank"), std::string::npos) << withHeaders;
  EXPECT_TRUE(logged(eng::log::Level::Warning, "异常header:blank"));
}

TEST_F(WebRequestTest, RemoveGetAbortsOnlyARunningGet) {
  // This server never replies, so the request to it is still running when it is aborted.
  LoopbackServer silent({.status = 0, .body = "", .silent = true});
  LoopbackServer fine({200, "done"});
  // Removing an address that was never requested, or one that has finished, must neither call back
  // nor disturb the client. The count of two answers below proves it for both.
  web.RemoveGet(fine.url("/never"), true);  // never asked for
  web.Get(fine.url("/done"), record(), true);
  sdk_test::poll_web(h);
  web.RemoveGet(fine.url("/done"), true);  // already finished
  web.Get(silent.url("/hangs"), record(), true);
  h.step();
  web.RemoveGet(silent.url("/hangs"), true);
  sdk_test::poll_web(h);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[0].isErr);
  EXPECT_EQ(answers[0].text, "done");
  // An abort reaches the caller through the normal callback as an error, so whoever waits for the
  // answer is always told.
  EXPECT_TRUE(answers[1].isErr);
  EXPECT_EQ(answers[1].text, "cancelled");
  // A finished address stays in the dictionary, so finding it there does not mean that its request
  // is still running.
  EXPECT_TRUE(web.gettingUrlDic.contains(fine.url("/done")));
}

TEST_F(WebRequestTest, ARaisingGetCallbackIsCalledOnceMoreWithTheFailure) {
  LoopbackServer server({200, "ok"});
  // The first call succeeds and throws, and the client reports that by calling the same callback
  // again with isErr set. A Get callback must therefore bear two calls for one request.
  web.Get(
      server.url("/raise"),
      [this](bool isErr, const std::string& text) {
        answers.push_back({isErr, text});
        if (!isErr) throw std::runtime_error("bad reply");
      },
      true);
  // A Post callback that throws is not called again, so the count stays at one.
  int posts = 0;
  web.Post(
      server.url("/raise"), std::string(),
      [&](bool, const std::string&) {
        ++posts;
        throw std::runtime_error("bad post reply");
      },
      true);
  sdk_test::poll_web(h);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[0].isErr);
  EXPECT_TRUE(answers[1].isErr);
  EXPECT_EQ(answers[1].text, " get请求出现异常");
  EXPECT_EQ(posts, 1);
  EXPECT_TRUE(logged(eng::log::Level::Error, "bad reply"));
}

TEST_F(WebRequestTest, UploadByPutReportsSuccessAsTrueWithTheBody) {
  for (auto [status, success] : {std::pair{200, true}, std::pair{500, false}}) {
    LoopbackServer server({status, "reply " + std::to_string(status)});
    answers.clear();
    web.UploadByPut(server.url("/save"), R"({"a":1})", record(), true);
    sdk_test::poll_web(h);
    ASSERT_EQ(answers.size(), 1u);
    // record() stores the first argument as isErr, but an upload passes success there: true for
    // 200 and false for 500. The server's body comes through in both cases, whereas a failed Get
    // brings a description.
    EXPECT_EQ(answers[0].isErr, success) << "the flag means success";
    EXPECT_EQ(answers[0].text, "reply " + std::to_string(status));
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(request.rfind("PUT /save HTTP/1.1\r\n", 0), 0u);
    EXPECT_TRUE(has_header(request, "Content-Type: text/json;charset=utf-8")) << request;
    EXPECT_EQ(request.find("umid:"), std::string::npos) << "no identifying headers";
    EXPECT_TRUE(request.ends_with(R"({"a":1})"));
  }
  EXPECT_TRUE(logged(eng::log::Level::Info, "_UploadByPut---result:reply 500"));
}

TEST_F(WebRequestTest, TypedDownloadsAndDamagedOnes) {
  std::string png = eng::testing::read_file(TAVORO_ASSETS_DIR "/G1_Tavoro/res/ui/album_cell.png");
  std::string damagedPng = png;
  // Changes one byte in the middle and leaves the signature and the length intact, so only
  // decoding the picture can reveal the damage.
  damagedPng[damagedPng.size() / 2] ^= 0x5a;
  sdk_test::make_zip(h.data_dir() / "b.zip", {{"texts/hello.txt", "你好"}});
  std::string zip = eng::testing::read_file(h.data_dir() / "b.zip");
  std::string wav = sdk_test::tiny_wav();

  enum Kind { Bytes, Picture, Bundle, Clip };
  struct Case {
    Kind kind;
    std::string body;
    bool good;
  };
  // The damaged bodies are cut short, altered inside or of the wrong format, such as a PNG offered
  // as a sound. All are served with status 200, so a failure here comes from reading the body and
  // not from HTTP.
  const std::vector<Case> cases = {
      {Bytes, "\x01\x02 raw", true},
      {Picture, png, true},
      {Picture, damagedPng, false},
      {Picture, png.substr(0, png.size() - 20), false},
      {Picture, "not a picture", false},
      {Bundle, zip, true},
      {Bundle, zip.substr(0, zip.size() / 2), false},
      {Clip, wav, true},
      {Clip, wav.substr(0, 20), false},
      {Clip, png, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    LoopbackServer server({200, c.body});
    // Left empty until the callback runs, which tells "never called" apart from "called with
    // false".
    std::optional<bool> isErr;
    std::optional<std::string> error;
    bool present = false;
    // Brings the four callback signatures down to one form, so the checks after the switch hold
    // for each kind.
    auto note = [&](bool e, const std::optional<std::string>& text, bool value) {
      isErr = e;
      error = text;
      present = value;
    };
    std::string url = server.url("/file");
    switch (c.kind) {
      case Bytes:
        web.GetBytes(
            url,
            [&](bool e, auto text, auto bytes) {
              note(e, text, bytes.has_value());
              EXPECT_EQ(bytes.value_or(""), c.body);
            },
            true);
        break;
      case Picture:
        web.GetTexture(
            url,
            [&](bool e, auto text, eng::Sprite picture) {
              note(e, text, static_cast<bool>(picture));
              if (picture) {
                EXPECT_GT(picture.size().x, 0);
              }
            },
            true);
        break;
      case Bundle:
        web.GetAssetBundle(
            url,
            [&](bool e, auto text, auto bundle) {
              note(e, text, bundle != nullptr);
              if (bundle) {
                EXPECT_EQ(bundle->read("texts/hello.txt").value_or(""), "你好");
              }
            },
            true);
        break;
      case Clip:
        web.GetAudioClip(
            url,
            [&](bool e, auto text, auto clip) {
              note(e, text, clip != nullptr);
              if (clip) {
                EXPECT_GT(clip->frames(), 0);
              }
            },
            true);
        break;
    }
    sdk_test::poll_web(h);
    ASSERT_TRUE(isErr.has_value()) << "case " << i;
    // Exactly one side is filled: a good body gives a value and no error text, a bad one gives an
    // error text and no value.
    EXPECT_EQ(*isErr, !c.good) << "case " << i;
    EXPECT_EQ(present, c.good) << "case " << i;
    EXPECT_EQ(error.has_value(), !c.good) << "case " << i;
    if (error) {
      EXPECT_FALSE(error->empty()) << "case " << i;
    }
  }
}

TEST_F(WebRequestTest, AnHttpErrorGivesNoDownload) {
  LoopbackServer server({503, "busy"});
  std::optional<std::string> error;
  // Starts with a value so that finding it empty afterwards proves the callback passed no bytes.
  std::optional<std::string> bytes = "unset";
  web.GetBytes(
      server.url("/f"), [&](bool, auto e, auto b) { error = e, bytes = b; }, true);
  sdk_test::poll_web(h);
  EXPECT_EQ(error.value_or(""), "HTTP error 503");
  EXPECT_FALSE(bytes.has_value());
}

TEST_F(WebRequestTest, TheTimeOutCountsMilliseconds) {
  LoopbackServer silent({.status = 0, .body = "", .silent = true});
  // Read as seconds, 200 would outlast the 10 s that poll_web waits, and no answer would be there
  // to check.
  web._timeout = 200;
  auto started = std::chrono::steady_clock::now();
  web.Get(silent.url("/hangs"), record(), true);
  sdk_test::poll_web(h);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].isErr);
  EXPECT_NE(answers[0].text.find("timed out"), std::string::npos) << answers[0].text;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(WebRequestTest, PathsGoBelowTheStudioHostAndWithoutOneNothingIsSent) {
  LoopbackServer server({200, "ok"});
  eng::config::set("sdk.studioHost", server.host());
  // The base ends in "mini" without a slash and the path is joined on directly, so "api/list" is
  // requested as /miniapi/list.
  EXPECT_EQ(CorvaneSDK_WebRequest::getUrl(), server.host() + "mini");
  // The last argument false marks a path below the studio host; the tests above pass true with a
  // full address.
  web.Get("api/list", record(), false);
  web.Post("api/save", CorvaneSDK_WebRequest::Texts{}, record(), false);
  sdk_test::poll_web(h);
  EXPECT_EQ(server.request_lines(), (std::vector<std::string>{"GET /miniapi/list HTTP/1.1",
                                                              "POST /miniapi/save HTTP/1.1"}));

  eng::config::set("sdk.studioHost", "");
  answers.clear();
  web.Get("api/list", record(), false);
  web.Post("api/save", std::string("x"), record(), false);
  web.UploadByPut("api/up", "x", record(), false);
  web.GetBytes(
      "api/file",
      [&](bool isErr, auto error, auto) {
        answers.push_back({isErr, *error});
      },
      false);
  // With no host the calls are refused before they become requests, so nothing is pending. The
  // refusal still waits for the next frame, which is why a single step is enough.
  EXPECT_EQ(eng::Web::instance().pending(), 0u);
  EXPECT_TRUE(answers.empty());
  h.step();
  ASSERT_EQ(answers.size(), 4u);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    // Relies on the answers coming in call order, which makes index 2 the upload.
    bool failed = i == 2 ? !answers[i].isErr : answers[i].isErr;  // the upload's flag is reversed
    EXPECT_TRUE(failed) << i;
  }
  EXPECT_EQ(answers[0].text, CorvaneSDK_WebRequest::kNoServer);
  // Still the two requests from the first half, so none of the four refused calls reached the
  // server.
  EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
