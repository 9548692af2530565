// The base platform: what a platform without native services answers, and the region
// check against a studio server on 127.0.0.1.
#include "src/sdk/sdk_base.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "android_util_fake.h"
#include "engine/services/web.h"

namespace sdk_test {
namespace {

using namespace std::chrono_literals;

// A studio server on 127.0.0.1 that answers every request with one reply and keeps the
// request lines it got.
class StudioServer {
 public:
  // Port 0 lets the kernel pick a free port; getsockname then writes the chosen port back into
  // address, and host() hands it out. Servers of several tests or cases therefore cannot clash
  // over a fixed number.
  StudioServer(int status, std::string body) : status_(status), body_(std::move(body)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("cannot listen on loopback");
    port_ = ntohs(address.sin_port);
    // The thread starts last, when listener_ and port_ are set. thread_ is also the last member
    // declared, so the mutex, the flag and the list that serve() uses exist before it runs.
    thread_ = std::thread([this] { serve(); });
  }
  ~StudioServer() {
    // The order matters: the flag ends the loop, join waits for it (an idle loop wakes within 20
    // ms), and closing the listener comes after that, so serve() does not poll a closed
    // descriptor.
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::vector<std::string> request_lines() const {
    // The serving thread may append while the test reads, so the list is copied out under the
    // lock.
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd wait{listener_, POLLIN, 0};
      // The short timeout brings the loop back to the stop flag when nobody connects; a timeout
      // and a poll error are handled alike.
      if (::poll(&wait, 1, 20) <= 0) continue;
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string head;
      char chunk[1024];
      // The head may arrive in several pieces, so reading goes on to the blank line that ends it.
      // A peer that closes early ends the loop with whatever came.
      while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        head.append(chunk, got);
      }
      {
        // The line is recorded before the reply is sent, so a client that has its answer will also
        // find its request in request_lines().
        std::lock_guard lock(mutex_);
        lines_.push_back(head.substr(0, head.find("\r\n")));
      }
      // size() counts bytes, as Content-Length requires: each Chinese character in a body counts
      // as three.
      std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                          " Canned\r\nContent-Length: " + std::to_string(body_.size()) +
                          "\r\nConnection: close\r\n\r\n" + body_;
      // With MSG_NOSIGNAL a client that has hung up causes an error return instead of a SIGPIPE
      // that would end the test program.
      send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(fd);
    }
  }

  int status_;
  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::thread thread_;
};

class SdkBaseTest : public BridgeTest {
 protected:
  SdkBaseTest() {
    eng::Device::instance().set_platform(eng::Platform::Desktop);
    eng::Device::instance().set_language_override("ChineseSimplified");
  }

  // Runs the region check and polls the web like the frame loop until it is answered.
  void check(const StudioServer* server) {
    // The host is set on every call, so a null server stores an empty host and does not leave an
    // earlier server's address in place.
    eng::config::set("sdk.studioHost", server ? server->host() : "");
    base.checkIsChina();
    // The deadline turns a request that is never answered into failed expectations instead of a
    // hanging test. When no request was made, pending() is 0 and the loop is skipped.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (eng::Web::instance().pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      eng::Web::instance().poll();
      std::this_thread::sleep_for(1ms);
    }
  }

  // This initializer runs after the BridgeTest base has built h but before the constructor body,
  // so the component is added before the platform and language are set.
  CorvaneSDKBase& base = *h.world().create_root("platform")->add_component<CorvaneSDKBase>();
};

TEST_F(SdkBaseTest, AReplyFromChinaSetsTheRegionAndIsKept) {
  StudioServer server(
      200, R"({"msg": "ok", "code": 0, "data": {"country": "中国", "city": "杭州", "id": 7}})");
  // Cleared first, so that a true afterwards can come only from the reply.
  base.ipFromChina = false;
  check(&server);
  EXPECT_EQ(server.request_lines(), (std::vector<std::string>{"GET /api/other/getAddr HTTP/1.1"}));
  EXPECT_TRUE(base.ipFromChina);
  EXPECT_EQ(base.addrCache.msg, "ok");
  EXPECT_EQ(base.addrCache.data.at("city"), "杭州");
  // The reply holds the number 7; the cache keeps it as text.
  EXPECT_EQ(base.addrCache.data.at("id"), "7");
}

TEST_F(SdkBaseTest, OnlyAReadableReplyFromChinaSetsTheRegion) {
  struct Case {
    int status;
    const char* body;
    const char* cached_country;  // "" when the reply must not be kept
  };
  // The first body would name China but comes with status 500, the second is not JSON, and the
  // third is readable but names another country, so it is cached without setting the region.
  const Case cases[] = {{500, R"({"data": {"country": "中国"}})", ""},
                        {200, "<html>", ""},
                        {200, R"({"data": {"country": "日本"}})", "日本"}};
  for (const Case& c : cases) {
    StudioServer server(c.status, c.body);
    base.ipFromChina = false;
    // Emptied for each case, so that a country cached earlier cannot pass for this reply's.
    base.addrCache = {};
    check(&server);
    EXPECT_EQ(server.request_lines().size(), 1u) << c.body;
    EXPECT_FALSE(base.ipFromChina) << c.body;
    auto country = base.addrCache.data.find("country");
    EXPECT_EQ(country == base.addrCache.data.end() ? "" : country->second, c.cached_country)
        << c.body;
  }
}

TEST_F(SdkBaseTest, OtherLanguagesAreNotInChinaWithoutARequest) {
  StudioServer server(200, R"({"data": {"country": "中国"}})");
  for (const char* language : {"English", "japanese", "Unknown"}) {
    eng::Device::instance().set_language_override(language);
    // Set to true in each round, so the false below must come from the check itself, although the
    // server would have answered China.
    base.ipFromChina = true;
    check(&server);
    EXPECT_FALSE(base.ipFromChina) << language;
  }
  EXPECT_TRUE(server.request_lines().empty());
}

TEST_F(SdkBaseTest, WithoutAStudioHostNothingIsAsked) {
  // Called directly because check() would write the host setting. The fixture's language is the
  // one that does ask, so the missing host alone stops the request.
  base.checkIsChina();
  EXPECT_EQ(eng::Web::instance().pending(), 0u);
  EXPECT_TRUE(base.ipFromChina);
}

TEST_F(SdkBaseTest, ThePlatformWithoutNativeServicesAnswersAtOnce) {
  base.Init();
  EXPECT_EQ(base.GetIsbnTest(), CorvaneSDKBase::kIsbnPlaceholder);
  EXPECT_EQ(CorvaneSDK_ConfigData::corvane_AgeAppropriate, 1);
  EXPECT_EQ(base.platform(), "1");
  EXPECT_EQ(base.getABTestValue("any"), 1);

  // The list records order as well as calls. It is compared without stepping a frame, so each
  // callback must run inside its call, and "failed" must not appear.
  std::vector<std::string> seen;
  base.showRewardVideo([&] { seen.push_back("video"); }, [&] { seen.push_back("failed"); });
  base.readCloudData([&] { seen.push_back("read"); }, true);
  base.setCloudData([&] { seen.push_back("set"); });
  base.shareTo("share", "lifes", true, [&] { seen.push_back("shared"); });
  base.queryInviteData([&](bool ok, const CorvaneSDKBase::inviteDataListRespon& respon) {
    ASSERT_TRUE(ok);
    ASSERT_EQ(respon.data.size(), 2u);
    for (const auto& entry : respon.data) seen.push_back(entry.location);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"video", "read", "set", "shared", "lifes", "lifes"}));
}

}  // namespace
}  // namespace sdk_test
