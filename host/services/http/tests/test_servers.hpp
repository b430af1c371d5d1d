#pragma once
// Local servers for the HTTP client's tests: cpp-httplib for well-formed
// answers, and a raw socket server that writes exactly the bytes a test
// gives it (answers without a reason phrase, bodies cut short, servers that
// stall or never answer).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace http_test {

// cpp-httplib on a free loopback port, serving on its own thread.
class LocalServer {
 public:
  LocalServer() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    server.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  httplib::Server server;

 private:
  int port_ = 0;
  std::thread thread_;
};

// Answers every connection with one script: pieces of bytes, each written
// after its pause. After the last piece the connection is closed, unless
// `hold` keeps it open (silent) until the server stops.
class RawServer {
 public:
  struct Piece {
    std::string bytes;
    std::chrono::milliseconds pause{0};
  };

  explicit RawServer(std::vector<Piece> script, bool hold = false) : script_(std::move(script)), hold_(hold) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    accepter_ = std::thread([this] { accept_loop(); });
  }

  ~RawServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    accepter_.join();
    for (auto& t : connections_) t.join();
    ::close(listener_);
  }

  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void accept_loop() {
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
      }
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      connections_.emplace_back([this, fd] { serve(fd); });
    }
  }

  // Waits `pause`; false when the server is stopping.
  bool wait(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, pause, [this] { return stopping_; });
  }

  void serve(int fd) {
    char request[4096];
    (void)::recv(fd, request, sizeof request, 0);  // the request is not looked at
    for (const auto& piece : script_) {
      if (!wait(piece.pause)) break;
      (void)::send(fd, piece.bytes.data(), piece.bytes.size(), MSG_NOSIGNAL);
    }
    if (hold_) wait(std::chrono::hours(1));
    ::close(fd);
  }

  std::vector<Piece> script_;
  bool hold_;
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<std::thread> connections_;  // accepter thread only, joined after it
  std::thread accepter_;
};

}  // namespace http_test
