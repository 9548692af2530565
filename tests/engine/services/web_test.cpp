#include "engine/services/web.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"

namespace eng {
namespace {

using namespace std::chrono_literals;

// A listening socket on 127.0.0.1 with a free port.
int listen_on_loopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("cannot listen on loopback");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// A port on which nothing listens (it was free a moment ago).
int closed_port() {
  int port = 0;
  close(listen_on_loopback(port));
  return port;
}

// A tiny HTTP server on a thread: answers every request with one canned reply and keeps
// what it received; a silent server accepts connections and never answers.
class TinyServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool silent = false;
  };

  explicit TinyServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = listen_on_loopback(port_);
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd wait{listener_, POLLIN, 0};
      if (::poll(&wait, 1, 20) <= 0) continue;
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      if (reply_.silent) {
        held_.push_back(fd);
        continue;
      }
      std::string request = read_request(fd);
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      std::string answer = "HTTP/1.1 " + std::to_string(reply_.status) +
                           " Canned\r\nContent-Length: " + std::to_string(reply_.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + reply_.body;
      send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(fd);
    }
  }

  // The head and, when it announces one, the body of a request.
  static std::string read_request(int fd) {
    std::string data;
    char chunk[4096];
    std::size_t wanted = std::string::npos;
    while (data.size() < wanted) {
      ssize_t got = recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      data.append(chunk, got);
      std::size_t head_end = data.find("\r\n\r\n");
      if (head_end != std::string::npos && wanted == std::string::npos) {
        std::size_t length_at = data.find("Content-Length: ");
        std::size_t length = length_at < head_end ? std::stoul(data.substr(length_at + 16)) : 0;
        wanted = head_end + 4 + length;
      }
    }
    return data;
  }

  Reply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

class WebTest : public ::testing::Test {
 protected:
  // Sends a request and polls like the frame loop until its callback has run.
  Result<WebResponse> fetch(WebRequest request) {
    std::optional<Result<WebResponse>> result;
    web.send(std::move(request), [&](Result<WebResponse> r) { result = std::move(r); });
    EXPECT_FALSE(result) << "called back inside send";
    poll_until([&] { return result.has_value(); });
    return result ? *result : Result<WebResponse>(Error{"no callback in time"});
  }

  template <class Done>
  void poll_until(Done done) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      web.poll();
      std::this_thread::sleep_for(1ms);
    }
  }

  Web web;
};

TEST_F(WebTest, GetReturnsStatusAndBodyAndSendsHeaders) {
  TinyServer server({200, "你好 body"});
  WebRequest request = WebRequest::get(server.url("/api/other/getAddr"));
  request.headers = {{"umid", "u-1"}};
  Result<WebResponse> reply = fetch(request);
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "你好 body");
  ASSERT_EQ(server.requests().size(), 1u);
  std::string received = server.requests()[0];
  EXPECT_EQ(received.rfind("GET /api/other/getAddr HTTP/1.1\r\n", 0), 0u) << received;
  EXPECT_NE(received.find("\r\numid: u-1\r\n"), std::string::npos) << received;
  EXPECT_EQ(web.pending(), 0u);
}

TEST_F(WebTest, PostAndPutSendTheirBody) {
  for (auto [make, line] : {std::pair{&WebRequest::post, "POST /up HTTP/1.1\r\n"},
                            std::pair{&WebRequest::put, "PUT /up HTTP/1.1\r\n"}}) {
    TinyServer server({201, "made"});
    WebRequest request = make(server.url("/up"), R"({"a":"值"})");
    request.headers = {{"Content-Type", "application/json"}};
    Result<WebResponse> reply = fetch(request);
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->status, 201);
    ASSERT_EQ(server.requests().size(), 1u);
    std::string received = server.requests()[0];
    EXPECT_EQ(received.rfind(line, 0), 0u) << received;
    EXPECT_NE(received.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_TRUE(received.ends_with("\r\n\r\n{\"a\":\"值\"}")) << received;
  }
}

TEST_F(WebTest, HttpErrorStatusIsStillAReply) {
  TinyServer server({404, "no such page"});
  Result<WebResponse> reply = fetch(WebRequest::get(server.url("/missing")));
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ(reply->status, 404);
  EXPECT_EQ(reply->body, "no such page");
}

TEST_F(WebTest, RequestsWithoutAReplyFailOnALaterPoll) {
  const std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(closed_port()) + "/",  // nothing listens
      "file:///etc/hostname",                                     // not a web scheme
      "not a url at all",
  };
  for (const std::string& url : urls) {
    Result<WebResponse> reply = fetch(WebRequest::get(url));
    EXPECT_FALSE(reply) << url;
    EXPECT_FALSE(reply.error().empty()) << url;
  }
}

TEST_F(WebTest, SilentServerTimesOut) {
  TinyServer server({.status = 0, .body = "", .silent = true});
  auto started = std::chrono::steady_clock::now();
  WebRequest request = WebRequest::get(server.url("/"));
  request.timeout = 200ms;
  Result<WebResponse> reply = fetch(request);
  EXPECT_FALSE(reply);
  EXPECT_NE(reply.error().find("timed out"), std::string::npos) << reply.error();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(WebTest, CancelReportsOnceOnTheNextPoll) {
  TinyServer server({.status = 0, .body = "", .silent = true});
  int calls = 0;
  std::string error;
  WebRequestId id = web.send(WebRequest::get(server.url("/")), [&](Result<WebResponse> r) {
    ++calls;
    error = r.error();
  });
  web.poll();
  web.cancel(id);
  EXPECT_EQ(calls, 0);
  web.poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(error, "cancelled");
  web.cancel(id);  // already finished: nothing happens
  web.poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(web.pending(), 0u);
}

TEST_F(WebTest, CallbacksMaySendAndAThrowingOneDoesNotStopTheOthers) {
  TinyServer server({200, "second"});
  std::string nowhere = "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
  std::optional<Result<WebResponse>> chained;
  int plain_calls = 0;
  web.send(WebRequest::get(nowhere), [&](Result<WebResponse>) {
    web.send(WebRequest::get(server.url("/next")),
             [&](Result<WebResponse> r) { chained = std::move(r); });
    throw std::runtime_error("callback failed");
  });
  web.send(WebRequest::get(nowhere), [&](Result<WebResponse>) { ++plain_calls; });

  test::LogCapture log;
  poll_until([&] { return chained.has_value() && plain_calls > 0; });
  EXPECT_EQ(plain_calls, 1);
  ASSERT_TRUE(chained && *chained) << (chained ? chained->error() : "no reply");
  EXPECT_EQ((*chained)->body, "second");
  EXPECT_TRUE(log.contains("callback failed"));
}

}  // namespace
}  // namespace eng
