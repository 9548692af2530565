#include "engine/services/web.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/temp_folder.h"
#include "log_capture.h"
#include "tests/support/loopback_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace eng {
namespace {

using namespace std::chrono_literals;

using tavoro_test::closed_port;
using tavoro_test::LoopbackServer;

// A TLS server on 127.0.0.1 with a fresh self-signed certificate for "127.0.0.1", which no
// trusted authority vouches for (unless a test trusts it): it counts the handshakes that
// completed.
class UntrustedTlsServer {
 public:
  UntrustedTlsServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid for 3600 seconds, one hour from now, so the certificate cannot run out during a test.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(cert, name);
    // Comes after all the fields are set, because the signature covers them.
    X509_sign(cert, key, EVP_sha256());
    BIO* pem = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(pem, cert);
    char* text = nullptr;
    long length = BIO_get_mem_data(pem, &text);
    // text points into the memory of the BIO, so it is copied before the BIO is freed.
    certificate_pem_.assign(text, static_cast<std::size_t>(length));
    BIO_free(pem);
    context_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context_, cert);
    SSL_CTX_use_PrivateKey(context_, key);
    // The context holds its own references to the certificate and the key, so these two can be
    // released here.
    X509_free(cert);
    EVP_PKEY_free(key);
    listener_ = tavoro_test::listen_on_loopback(port_);
    // Started last, because serve uses the context and the listener from its first round on.
    thread_ = std::thread([this] { serve(); });
  }
  ~UntrustedTlsServer() {
    // The thread uses the listener and the context until it ends, so it is stopped and joined
    // before either is released.
    stop_ = true;
    thread_.join();
    close(listener_);
    SSL_CTX_free(context_);
  }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
  int handshakes() const { return handshakes_; }
  const std::string& certificate_pem() const { return certificate_pem_; }

 private:
  void serve() {
    while (!stop_) {
      pollfd wait{listener_, POLLIN, 0};
      // Waits at most 20 ms, so that stop_ is looked at again soon. A timeout and an error both
      // just start the next round.
      if (::poll(&wait, 1, 20) <= 0) continue;
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      // A client that connects and then says nothing can block a read for two seconds at most, so
      // the destructor's join does not hang on it.
      timeval limit{2, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      SSL* ssl = SSL_new(context_);
      SSL_set_fd(ssl, fd);
      // 1 means a completed handshake. A client that rejects the certificate breaks off before
      // that and is not counted.
      if (SSL_accept(ssl) == 1) {
        ++handshakes_;
        read_request(ssl);
        const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        // The -1 leaves out the literal's closing zero byte, which is not part of the answer.
        SSL_write(ssl, answer, sizeof answer - 1);
        SSL_shutdown(ssl);
      }
      SSL_free(ssl);
      close(fd);
    }
  }

  // Reads the request's head: closing with it unread would reset the connection, and the
  // client could lose the answer.
  static void read_request(SSL* ssl) {
    std::string head;
    char chunk[512];
    // Searches all that has arrived so far, so a blank line split between two reads is still
    // found.
    while (head.find("\r\n\r\n") == std::string::npos) {
      int got = SSL_read(ssl, chunk, sizeof chunk);
      // Covers a closed connection as well as the read timeout.
      if (got <= 0) return;
      head.append(chunk, static_cast<std::size_t>(got));
    }
  }

  SSL_CTX* context_ = nullptr;
  std::string certificate_pem_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  // Atomic because the server's thread counts while the test's thread reads.
  std::atomic<int> handshakes_{0};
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
    // Without a callback the caller gets an error of its own, so a lost reply shows as a failed
    // test and not as a hang.
    return result ? *result : Result<WebResponse>(Error{"no callback in time"});
  }

  // Gives up after ten seconds without saying so; the caller has to check its condition again.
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
  LoopbackServer server({200, "你好 body"});
  WebRequest request = WebRequest::get(server.url("/api/other/getAddr"));
  request.headers = {{"umid", "u-1"}};
  Result<WebResponse> reply = fetch(request);
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "你好 body");
  ASSERT_EQ(server.requests().size(), 1u);
  std::string received = server.requests()[0];
  // rfind with position 0 can match at the very start alone, so this checks how the request
  // begins.
  EXPECT_EQ(received.rfind("GET /api/other/getAddr HTTP/1.1\r\n", 0), 0u) << received;
  // The line breaks on both sides make sure that the whole header line matches and not a part of a
  // longer one.
  EXPECT_NE(received.find("\r\numid: u-1\r\n"), std::string::npos) << received;
  EXPECT_EQ(web.pending(), 0u);
}

TEST_F(WebTest, PostAndPutSendTheirBody) {
  for (auto [make, line] : {std::pair{&WebRequest::post, "POST /up HTTP/1.1\r\n"},
                            std::pair{&WebRequest::put, "PUT /up HTTP/1.1\r\n"}}) {
    LoopbackServer server({201, "made"});
    WebRequest request = make(server.url("/up"), R"({"a":"值"})");
    request.headers = {{"Content-Type", "application/json"}};
    Result<WebResponse> reply = fetch(request);
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->status, 201);
    ASSERT_EQ(server.requests().size(), 1u);
    std::string received = server.requests()[0];
    EXPECT_EQ(received.rfind(line, 0), 0u) << received;
    EXPECT_NE(received.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    // The blank line directly before the body shows that the head ends there and that the UTF-8
    // text arrives unchanged with nothing after it.
    EXPECT_TRUE(received.ends_with("\r\n\r\n{\"a\":\"值\"}")) << received;
  }
}

TEST_F(WebTest, HttpErrorStatusIsStillAReply) {
  LoopbackServer server({404, "no such page"});
  Result<WebResponse> reply = fetch(WebRequest::get(server.url("/missing")));
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ(reply->status, 404);
  EXPECT_EQ(reply->body, "no such page");
}

TEST_F(WebTest, AReplyLongerThanItsLimitFailsTheRequest) {
  // The limit itself is still allowed: 100 bytes pass and 101 fail.
  for (auto [length, fits] : {std::pair{100, true}, std::pair{101, false}}) {
    LoopbackServer server({200, std::string(static_cast<std::size_t>(length), 'x')});
    WebRequest request = WebRequest::get(server.url("/big"));
    request.max_reply_bytes = 100;
    Result<WebResponse> reply = fetch(request);
    EXPECT_EQ(reply.ok(), fits) << length;
    if (fits) {
      EXPECT_EQ(reply->body.size(), 100u);
    } else {
      EXPECT_NE(reply.error().find("longer than 100 bytes"), std::string::npos) << reply.error();
    }
  }
  EXPECT_EQ(web.pending(), 0u);
}

TEST_F(WebTest, RequestsWithoutAReplyFailOnALaterPoll) {
  const std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(closed_port()) + "/",  // nothing listens
      "file:///etc/hostname",                                     // not a web scheme
      "not a url at all",
  };
  for (const std::string& url : urls) {
    // fetch also checks that send does not call back, so even an unusable URL has to be reported
    // from a poll.
    Result<WebResponse> reply = fetch(WebRequest::get(url));
    EXPECT_FALSE(reply) << url;
    EXPECT_FALSE(reply.error().empty()) << url;
  }
}

TEST_F(WebTest, AnUntrustedCertificateFailsTheRequest) {
  UntrustedTlsServer server;
  Result<WebResponse> reply = fetch(WebRequest::get(server.url()));
  ASSERT_FALSE(reply) << "a reply through an unverified peer: " << reply->body;
  EXPECT_NE(reply.error().find("certificate"), std::string::npos) << reply.error();
  // No completed handshake means that the client broke off before it sent any of its request.
  EXPECT_EQ(server.handshakes(), 0);
}

// A phone's certificate folder: files named by a hash of the subject, the certificate's text
// before its PEM. The first folder with certificates is trusted, verification stays on, and
// no certificate at all is logged.
TEST_F(WebTest, TheCertificatesOfAFolderAreTrustedInsteadOfTheDefaultOnes) {
  // Both certificates carry the same name but different keys, so trusting one must not let the
  // other pass. The stranger is never contacted; it just supplies a certificate.
  UntrustedTlsServer server, stranger;
  eng::testing::TempFolder empty, system, other;
  auto android_style = [](const std::string& pem) { return "Certificate:\n    Data: ...\n" + pem; };
  eng::testing::write_file(system.path() / "3c58f906.0", android_style(server.certificate_pem()));
  // A file without a certificate must not spoil the rest of the folder.
  eng::testing::write_file(system.path() / "notes.txt", "no certificate here");
  eng::testing::write_file(other.path() / "9a5ba575.0", android_style(stranger.certificate_pem()));
  struct Case {
    const char* name;
    std::vector<std::string> folders;
    bool trusted;
  };
  // The second case also lists the right folder, but behind one that already holds a certificate,
  // so it must not be used.
  const Case cases[] = {
      {"the server's folder after an empty one",
       {empty.path().string(), system.path().string()},
       true},
      {"another authority's folder", {other.path().string(), system.path().string()}, false},
      {"no folder with certificates", {empty.path().string()}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    // The same client serves all the cases, so new folders have to take effect for the next
    // request.
    web.set_certificate_folders(c.folders);
    Result<WebResponse> reply = fetch(WebRequest::get(server.url()));
    ASSERT_EQ(static_cast<bool>(reply), c.trusted) << (reply ? reply->body : reply.error());
    if (reply) {
      EXPECT_EQ(reply->body, "ok");
    } else {
      EXPECT_NE(reply.error().find("certificate"), std::string::npos) << reply.error();
    }
    // The case without any certificate is the one with a single folder, so the size tells whether
    // the log line is due.
    EXPECT_EQ(log.contains("no certificates in"), c.folders.size() == 1);
  }
}

TEST_F(WebTest, SilentServerTimesOut) {
  LoopbackServer server({.status = 0, .body = "", .silent = true});
  auto started = std::chrono::steady_clock::now();
  WebRequest request = WebRequest::get(server.url("/"));
  request.timeout = 200ms;
  Result<WebResponse> reply = fetch(request);
  EXPECT_FALSE(reply);
  EXPECT_NE(reply.error().find("timed out"), std::string::npos) << reply.error();
  // Well below the ten seconds of poll_until, so the failure has to come from the request's own
  // 200 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(WebTest, CancelReportsOnceOnTheNextPoll) {
  LoopbackServer server({.status = 0, .body = "", .silent = true});
  int calls = 0;
  std::string error;
  WebRequestId id = web.send(WebRequest::get(server.url("/")), [&](Result<WebResponse> r) {
    ++calls;
    error = r.error();
  });
  // Polls once before the cancel, so that the request is dropped after the client has had a chance
  // to start it.
  web.poll();
  web.cancel(id);
  // cancel itself does not call back; the report waits for the next poll.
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
  LoopbackServer server({200, "second"});
  // Nothing listens on this port, so both requests fail quickly and their callbacks run.
  std::string nowhere = "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
  std::optional<Result<WebResponse>> chained;
  int plain_calls = 0;
  web.send(WebRequest::get(nowhere), [&](Result<WebResponse>) {
    web.send(WebRequest::get(server.url("/next")),
             [&](Result<WebResponse> r) { chained = std::move(r); });
    // Thrown after the inner send, so the new request must survive the failure of the callback
    // that started it.
    throw std::runtime_error("callback failed");
  });
  web.send(WebRequest::get(nowhere), [&](Result<WebResponse>) { ++plain_calls; });

  // In time although the requests are already sent, since callbacks run in poll alone.
  test::LogCapture log;
  poll_until([&] { return chained.has_value() && plain_calls > 0; });
  EXPECT_EQ(plain_calls, 1);
  ASSERT_TRUE(chained && *chained) << (chained ? chained->error() : "no reply");
  EXPECT_EQ((*chained)->body, "second");
  // The exception's text goes to the log instead of leaving poll.
  EXPECT_TRUE(log.contains("callback failed"));
}

}  // namespace
}  // namespace eng
