/*
 * Runs HTTP transfers without blocking, on one libcurl multi handle. A request becomes a heap-held
 * Transfer in a table keyed by id; poll() lets libcurl move data, takes the ended transfers out of
 * the table and then runs their callbacks. Set-up errors, cancels and oversized replies are noted
 * in the Transfer and leave by the same path as libcurl's own results. libcurl keeps raw pointers
 * into a Transfer, so it must stay at one address until its easy handle has left the multi handle.
 */
#include "engine/services/web.h"
#include "engine/core/run.h"

#include <curl/curl.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;
using Multi = std::unique_ptr<CURLM, MultiCleanup>;
using HeaderList = std::unique_ptr<curl_slist, ListFree>;

CURLM* new_multi() {
  // The static makes libcurl's global set-up run once per process and remembers the result; after
  // a failure each call returns null, which start() turns into a failed request.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready ? curl_multi_init() : nullptr;
}

// The phone's trusted authorities: the updatable ones (Android 14 on), else the system's.
std::vector<std::string> default_certificate_folders() {
#ifdef __ANDROID__
  return {"/apex/com.android.conscrypt/cacerts", "/system/etc/security/cacerts"};
#else
  return {};
#endif
}

// The PEM certificates of the first folder that has any, one after another ("" when none).
std::string certificates_of(const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  for (const std::string& folder : folders) {
    std::string pem;
    std::error_code ec;
    // With ec the iterator of a folder that cannot be opened starts at its end instead of
    // throwing, so a missing folder counts as empty and the next one is tried.
    for (const fs::directory_entry& file : fs::directory_iterator(folder, ec)) {
      if (!file.is_regular_file(ec)) continue;
      std::ifstream in(file.path(), std::ios::binary);
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (text.find("-----BEGIN CERTIFICATE-----") != std::string::npos) pem += text + "\n";
    }
    if (!pem.empty()) return pem;
  }
  if (!folders.empty()) {
    std::string names;
    for (const std::string& folder : folders) names += (names.empty() ? "" : ", ") + folder;
    log::error("web: no certificates in ", names, "; secure requests will fail");
  }
  return "";
}

// One request from send() until its callback has run.
struct Transfer {
  Web::Callback callback;
  std::string request_body;  // libcurl reads it in place while sending
  std::string received;
  std::size_t max_received = 0;
  HeaderList headers;
  // Declared after the body and the headers it points to, so it is destroyed before them.
  Easy easy;
  char error_text[CURL_ERROR_SIZE] = {};
  bool running = false;          // added to the multi handle
  std::optional<Error> failure;  // known before the transfer ends: set-up error or cancel
};

void append(HeaderList& list, const std::string& line) {
  // On success the returned list contains the old nodes, so the old pointer is released rather
  // than freed; on null the old list is untouched and stays owned.
  if (curl_slist* longer = curl_slist_append(list.get(), line.c_str())) {
    list.release();
    list.reset(longer);
  }
}

std::size_t receive(char* data, std::size_t size, std::size_t count, void* transfer) {
  auto& t = *static_cast<Transfer*>(transfer);
  std::size_t bytes = size * count;
  // Written as a subtraction so that no sum can overflow; received never exceeds max_received, so
  // it cannot wrap either. With a limit of 100 and 90 bytes held, a piece of 10 is taken and one
  // of 11 fails the request. The bytes arrive already decoded, so the limit applies to the
  // unpacked reply.
  if (bytes > t.max_received - t.received.size()) {
    t.failure = Error{"the reply is longer than " + std::to_string(t.max_received) + " bytes"};
    return 0;  // anything but bytes ends the transfer
  }
  t.received.append(data, bytes);
  return bytes;
}

// Sets every option of the request; the first one refused fails the request.
CURLcode configure(Transfer& t, const WebRequest& request, const std::string& certificates) {
  CURL* easy = t.easy.get();
  for (const auto& [name, value] : request.headers) append(t.headers, name + ": " + value);
  // A name with nothing after the colon makes libcurl leave out the header it would otherwise add.
  append(t.headers, "Expect:");  // no "100 Continue" round trip before a body
  CURLcode code = CURLE_OK;
  // curl_easy_setopt is variadic and converts nothing, so each value must be passed with the exact
  // type its option expects: hence 1L rather than 1, and the casts.
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_URL, request.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, kProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!certificates.empty()) {
    // CURL_BLOB_COPY gives libcurl its own copy, so the cached text may be replaced while requests
    // are running.
    curl_blob blob{const_cast<char*>(certificates.data()), certificates.size(), CURL_BLOB_COPY};
    set(CURLOPT_CAINFO_BLOB, &blob);
  }
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  set(CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can decode
  set(CURLOPT_HTTPHEADER, t.headers.get());
  set(CURLOPT_WRITEFUNCTION, &receive);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
  set(CURLOPT_ERRORBUFFER, t.error_text);
  set(CURLOPT_PRIVATE, static_cast<void*>(&t));
  if (request.method == HttpMethod::Get) {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    set(CURLOPT_POSTFIELDS, t.request_body.c_str());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request_body.size()));
    // A PUT is set up as a POST with another method word, so both send the body from the same
    // buffer with an explicit size, which lets it contain zero bytes.
    if (request.method == HttpMethod::Put) set(CURLOPT_CUSTOMREQUEST, "PUT");
  }
  return code;
}

Error transfer_error(const Transfer& t, CURLcode code) {
  // libcurl does not fill the buffer for every error; when it is empty, the general text for the
  // code is used.
  return Error{t.error_text[0] ? t.error_text : curl_easy_strerror(code)};
}

// What the callback of an ended transfer gets.
Result<WebResponse> outcome(Transfer& t, CURLcode code) {
  // Checked before the code: an oversized reply also ends with libcurl's less telling write error,
  // and a cancelled request comes here with CURLE_OK.
  if (t.failure) return *t.failure;
  if (code != CURLE_OK) return transfer_error(t, code);
  WebResponse response;
  curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(t.received);
  return response;
}

}  // namespace

struct Web::Impl {
  Multi multi{new_multi()};
  std::vector<std::string> certificate_folders = default_certificate_folders();
  std::optional<std::string> certificates;  // read from the folders on first use
  std::map<WebRequestId, std::unique_ptr<Transfer>> transfers;
  WebRequestId next_id = 1;

  ~Impl() {
    // Easy handles have to leave the multi handle before they are cleaned up. The callbacks of
    // requests still in the table are not run.
    for (auto& [id, transfer] : transfers) stop(*transfer);
  }

  void stop(Transfer& t) {
    if (t.running) curl_multi_remove_handle(multi.get(), t.easy.get());
    t.running = false;
  }

  // Reports nothing to its caller: an error is left in t.failure with running still false, and the
  // next take_ended() collects it.
  void start(Transfer& t, const WebRequest& request) {
    t.easy.reset(curl_easy_init());
    if (!multi || !t.easy) {
      t.failure = Error{"the network library could not start"};
      return;
    }
    // An empty string is a cached answer too, so folders without certificates are not searched
    // again for each request.
    if (!certificates) certificates = certificates_of(certificate_folders);
    if (CURLcode code = configure(t, request, *certificates); code != CURLE_OK) {
      t.failure = transfer_error(t, code);
      return;
    }
    if (CURLMcode code = curl_multi_add_handle(multi.get(), t.easy.get()); code != CURLM_OK) {
      t.failure = Error{curl_multi_strerror(code)};
      return;
    }
    t.running = true;
  }

  // Takes every transfer that has ended out of the table, with what its callback gets.
  std::vector<std::pair<Callback, Result<WebResponse>>> take_ended() {
    // Results are copied out first, because a message does not survive the removal of its handle.
    // The table is then walked as a whole, since set-up failures and cancels bring no message.
    std::map<Transfer*, CURLcode> done;
    int queued = 0;
    while (CURLMsg* message = multi ? curl_multi_info_read(multi.get(), &queued) : nullptr) {
      if (message->msg != CURLMSG_DONE) continue;
      void* transfer = nullptr;
      // Gives back the Transfer address that configure() stored under CURLOPT_PRIVATE.
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      done.emplace(static_cast<Transfer*>(transfer), message->data.result);
    }
    std::vector<std::pair<Callback, Result<WebResponse>>> ended;
    // The map is ordered by id, so callbacks that fall due in the same poll() run in the order
    // their requests were sent.
    for (auto it = transfers.begin(); it != transfers.end();) {
      Transfer& t = *it->second;
      auto found = done.find(&t);
      if (!t.failure && found == done.end()) {
        ++it;
        continue;
      }
      stop(t);
      ended.emplace_back(std::move(t.callback),
                         outcome(t, found == done.end() ? CURLE_OK : found->second));
      it = transfers.erase(it);
    }
    return ended;
  }
};

Web::Web() : impl_(std::make_unique<Impl>()) {}
Web::~Web() = default;
Web::Web(Web&&) noexcept = default;
Web& Web::operator=(Web&&) noexcept = default;

Web& Web::instance() { return Run::current().get<Web>(); }

WebRequestId Web::send(WebRequest request, Callback callback) {
  WebRequestId id = impl_->next_id++;
  auto transfer = std::make_unique<Transfer>();
  transfer->callback = std::move(callback);
  // Moved before start(), because libcurl does not copy the body and request is gone once send()
  // returns; it does copy strings such as the URL.
  transfer->request_body = std::move(request.body);
  transfer->max_received = request.max_reply_bytes;
  impl_->start(*transfer, request);
  impl_->transfers.emplace(id, std::move(transfer));
  return id;
}

// Leaves the transfer in the table, still counted by pending(), for poll() to report. A failure
// already noted is kept.
void Web::cancel(WebRequestId id) {
  auto found = impl_->transfers.find(id);
  if (found == impl_->transfers.end()) return;
  Transfer& t = *found->second;
  impl_->stop(t);
  if (!t.failure) t.failure = Error{"cancelled"};
}

void Web::poll() {
  if (impl_->transfers.empty()) return;
  if (impl_->multi) {
    int running = 0;
    curl_multi_perform(impl_->multi.get(), &running);
  }
  // Callbacks run after the table is settled, so that they may send or cancel requests.
  for (auto& [callback, result] : impl_->take_ended()) {
    if (!callback) continue;
    // Caught for each callback, so that one that throws does not cost the later ones their
    // results, which now exist only in this list.
    try {
      callback(std::move(result));
    } catch (const std::exception& e) {
      log::error("web: a request callback threw: ", e.what());
    } catch (...) {
      log::error("web: a request callback threw");
    }
  }
}

std::size_t Web::pending() const { return impl_->transfers.size(); }

void Web::set_certificate_folders(std::vector<std::string> folders) {
  impl_->certificate_folders = std::move(folders);
  // Makes the next start() read the new folders.
  impl_->certificates.reset();
}

}  // namespace eng
