// Web: HTTP and HTTPS requests, advanced once a frame.
//
// send() only queues a request: transfers advance in poll(), which the frame loop calls once
// a frame, and every callback runs inside poll(), never inside send() (not even for a request
// that fails at once). A reply with an HTTP error status is still a reply; the callback gets
// an error only when there is no reply (bad URL, no connection, time-out, cancel).
// TLS certificates and host names are always verified; only http and https URLs are fetched.
// The trusted authorities are libcurl's default ones, or those of a certificate folder: on
// Android the system's (its libcurl has no default, and the folder's files are named in a
// way OpenSSL does not look up, so their certificates are handed over whole).
//
// Threads: main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/result.h"

namespace eng {

enum class HttpMethod { Get, Post, Put };

struct WebRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // name, value
  std::string body;                                          // sent by Post and Put only
  std::chrono::milliseconds timeout{30000};                  // the whole transfer; 0: none
  // A longer reply fails the request: a reply is held whole in memory.
  std::size_t max_reply_bytes = std::size_t{64} << 20;

  // A GET of url.
  static WebRequest get(std::string url) { return with(HttpMethod::Get, std::move(url), {}); }
  // A POST of body to url.
  static WebRequest post(std::string url, std::string body) {
    return with(HttpMethod::Post, std::move(url), std::move(body));
  }
  // A PUT of body to url.
  static WebRequest put(std::string url, std::string body) {
    return with(HttpMethod::Put, std::move(url), std::move(body));
  }

 private:
  static WebRequest with(HttpMethod method, std::string url, std::string body) {
    WebRequest request;
    request.method = method;
    request.url = std::move(url);
    request.body = std::move(body);
    return request;
  }
};

struct WebResponse {
  long status = 0;  // the HTTP status code
  std::string body;
};

// Names a request that has been sent; never 0.
using WebRequestId = std::uint64_t;

class Web {
 public:
  using Callback = std::function<void(Result<WebResponse>)>;

  Web();
  ~Web();
  Web(Web&&) noexcept;
  Web& operator=(Web&&) noexcept;

  // The run's client (eng::Run).
  static Web& instance();

  // Starts a request; its callback runs in a later poll().
  WebRequestId send(WebRequest request, Callback callback);
  // Aborts a request; its callback reports the cancel in the next poll(). Ids of finished
  // requests are ignored.
  void cancel(WebRequestId id);
  // Advances the transfers and runs the callbacks of those that ended; cheap when idle.
  void poll();
  // Requests whose callback has not run yet.
  std::size_t pending() const;
  // Trusts the certificates (PEM, in files of any name) of the first of these folders that
  // has any, in requests sent from now on; none found is logged, and TLS then fails.
  // Empty: libcurl's default authorities. On Android the system's folders are set at first.
  void set_certificate_folders(std::vector<std::string> folders);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
