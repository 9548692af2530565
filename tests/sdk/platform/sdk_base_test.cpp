// The base platform: what a platform without native services answers, and the region
// check against a studio server on 127.0.0.1.
#include "src/sdk/platform/sdk_base.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/web.h"
#include "src/sdk/web/web_request.h"
#include "tests/sdk/android_util_fake.h"
#include "tests/sdk/web_poll.h"
#include "tests/support/loopback_server.h"

namespace sdk_test {
namespace {

using StudioServer = tavoro_test::LoopbackServer;

// Runs the base platform component in a desktop world whose language is ChineseSimplified, the
// setting under which a region check sends a request. Region tests start a loopback server with a
// fixed reply. check() then puts its host into the config, starts the request and polls until it
// is answered, so the assertions can read ipFromChina and addrCache straight away. The last test
// calls the service methods directly instead and compares the order in which their callbacks run.
class SdkBaseTest : public BridgeTest {
 protected:
  SdkBaseTest() {
    eng::Device::instance().set_platform(eng::Platform::Desktop);
    eng::Device::instance().set_language_override("ChineseSimplified");
  }

  // Runs the region check and polls the web like the frame loop until it is answered.
  void check(const StudioServer* server) {
    eng::config::set("sdk.studioHost", server ? server->host() : "");
    base.checkIsChina();
    poll_web(h);
  }

  CorvaneSDKBase& base = *h.world().create_root("platform")->add_component<CorvaneSDKBase>();
};

TEST_F(SdkBaseTest, AReplyFromChinaSetsTheRegionAndIsKept) {
  StudioServer server(
      {200, R"({"msg": "ok", "code": 0, "data": {"country": "中国", "city": "杭州", "id": 7}})"});
  // Starts from false so that the true below has to come from the reply; without a request the
  // field reads true, as WithoutAStudioHostNothingIsAsked shows.
  base.ipFromChina = false;
  check(&server);
  EXPECT_EQ(server.request_lines(), (std::vector<std::string>{"GET /api/other/getAddr HTTP/1.1"}));
  EXPECT_TRUE(base.ipFromChina);
  EXPECT_EQ(base.addrCache.msg, "ok");
  EXPECT_EQ(base.addrCache.data.at("city"), "杭州");
  // The id arrives as the JSON number 7 and is kept as text like the other entries.
  EXPECT_EQ(base.addrCache.data.at("id"), "7");
}

TEST_F(SdkBaseTest, OnlyAReadableReplyFromChinaSetsTheRegion) {
  struct Case {
    int status;
    const char* body;
    const char* cached_country;  // "" when the reply must not be kept
  };
  // The 500 is refused although its body names 中国, and the array in the last row is not taken for
  // a country. The codes 1e30 and 2147483648, one above the largest 32-bit int, do not fit and
  // leave code at 0.
  const Case cases[] = {{500, R"({"data": {"country": "中国"}})", ""},
                        {200, "<html>", ""},
                        {200, R"({"data": {"country": "日本"}})", "日本"},
                        // Members that do not read keep their defaults; the rest is kept.
                        {200, R"({"code": 1e30, "msg": 5, "data": {"country": "日本"}})", "日本"},
                        {200, R"({"code": 2147483648, "data": ["中国"]})", ""}};
  for (const Case& c : cases) {
    StudioServer server({c.status, c.body});
    base.ipFromChina = false;
    // All rows share one component, so a country cached by an earlier row would otherwise show up
    // in the next.
    base.addrCache = {};
    check(&server);
    EXPECT_EQ(server.request_lines().size(), 1u) << c.body;
    EXPECT_FALSE(base.ipFromChina) << c.body;
    auto country = base.addrCache.data.find("country");
    EXPECT_EQ(country == base.addrCache.data.end() ? "" : country->second, c.cached_country)
        << c.body;
    EXPECT_EQ(base.addrCache.code, 0) << c.body;
  }
  // Two members fail to read in the fourth row, code and msg, and two in the fifth, code and data,
  // which makes 4.
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "which does not read"), 4);
}

TEST_F(SdkBaseTest, ALongOrRawReplyIsLoggedAsAShortPrintableExcerpt) {
  StudioServer server({200, "<html>\x01" + std::string(20000, 'x') + "</html>"});
  check(&server);
  std::vector<std::string> lines = h.logged(eng::log::Level::Warning);
  ASSERT_EQ(lines.size(), 1u);
  // The excerpt is 60 printed characters: 6 for the tag, 4 for the escaped control byte and 50 of
  // x. The size counts the raw body instead: 6 + 1 + 20000 + 7 = 20014.
  EXPECT_EQ(lines[0], "checkIsChina: unreadable address reply: <html>\\x01" + std::string(50, 'x') +
                          "... (20014 bytes)");
}

TEST_F(SdkBaseTest, OtherLanguagesAreNotInChinaWithoutARequest) {
  StudioServer server({200, R"({"data": {"country": "中国"}})"});
  for (const char* language : {"English", "japanese", "Unknown"}) {
    eng::Device::instance().set_language_override(language);
    // Set to true before each language so that the false below must have been written by the check
    // itself. The waiting reply names 中国, so a request would also show in the result.
    base.ipFromChina = true;
    check(&server);
    EXPECT_FALSE(base.ipFromChina) << language;
  }
  EXPECT_TRUE(server.request_lines().empty());
}

TEST_F(SdkBaseTest, WithoutAStudioHostNothingIsAsked) {
  base.checkIsChina();
  EXPECT_EQ(eng::Web::instance().pending(), 0u);
  EXPECT_EQ(CorvaneSDK_WebRequest::existing(), nullptr);
  EXPECT_TRUE(base.ipFromChina);
}

TEST_F(SdkBaseTest, ThePlatformWithoutNativeServicesAnswersAtOnce) {
  base.Init();
  EXPECT_EQ(base.GetIsbnTest(), CorvaneSDKBase::kIsbnPlaceholder);
  EXPECT_EQ(CorvaneSDK_ConfigData::corvane_AgeAppropriate, 1);
  EXPECT_EQ(base.platform(), "1");
  EXPECT_EQ(base.getABTestValue("any"), 1);

  std::vector<std::string> seen;
  base.showRewardVideo([&] { seen.push_back("video"); }, [&] { seen.push_back("failed"); });
  base.readCloudData([&] { seen.push_back("read"); }, true);
  base.setCloudData([&] { seen.push_back("set"); });
  base.shareTo("share", "lifes", true, [&] { seen.push_back("shared"); });
  base.queryInviteData([&](bool ok, const CorvaneSDKBase::inviteDataListRespon& respon) {
    // A failed ASSERT leaves only this lambda, not the test; the missing locations then fail the
    // comparison of seen below.
    ASSERT_TRUE(ok);
    ASSERT_EQ(respon.data.size(), 2u);
    for (const auto& entry : respon.data) seen.push_back(entry.location);
  });
  // No frame is stepped before this line, so each callback has to run inside the call that
  // received it. The failure callable of the video stays unused, and the last two entries are the
  // locations of the two invite records.
  EXPECT_EQ(seen, (std::vector<std::string>{"video", "read", "set", "shared", "lifes", "lifes"}));
}

}  // namespace
}  // namespace sdk_test
