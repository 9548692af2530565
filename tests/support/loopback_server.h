// A tiny HTTP server on 127.0.0.1 for tests of web requests, serving on its own thread.
// It answers every request with one canned reply and keeps what it received (head and
// body); a silent server accepts connections and never answers. It stops and closes every
// socket when it goes.
//
//   tavoro_test::LoopbackServer server({200, "body"});
//   web.send(eng::WebRequest::get(server.url("/path")), ...);
//   server.requests();  // "GET /path HTTP/1.1\r\n..."
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavoro_test {

// A listening socket on 127.0.0.1 with a free port.
inline int listen_on_loopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 8) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("cannot listen on loopback");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// A port on 127.0.0.1 on which nothing listens (it was free a moment ago).
inline int closed_port() {
  int port = 0;
  close(listen_on_loopback(port));
  return port;
}

class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool silent = false;
  };

  explicit LoopbackServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = listen_on_loopback(port_);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // The server's root, "http://127.0.0.1:PORT/".
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // A URL of this server; path starts with "/".
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Every request received so far, head and body.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // The first line of every request received so far.
  std::vector<std::string> request_lines() const {
    std::vector<std::string> lines;
    for (const std::string& request : requests())
      lines.push_back(request.substr(0, request.find("\r\n")));
    return lines;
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

}  // namespace tavoro_test
