#pragma once
// A small HTTP server on 127.0.0.1 for the download tests, on its own thread. It
// answers one request per connection from a table of paths; "/stall" holds the
// connection open without an answer until the server stops or the client goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace async_test {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string location;  // for redirects
  };

  LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe(wake_) != 0) throw std::runtime_error("no pipe");
    thread_ = std::thread([this] { Run(); });
  }
  ~LoopbackHttpServer() {
    stopping_ = true;
    char c = 0;
    (void)!::write(wake_[1], &c, 1);
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
  }

  void Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }
  // Paths requested so far, in order.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Blocks until the path has been requested (true) or the timeout passed.
  bool WaitForRequest(const std::string& path, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return requested_.wait_for(lock, timeout, [&] {
      for (const auto& r : requests_)
        if (r == path) return true;
      return false;
    });
  }
  // Blocks until a stalled client has closed its connection (true) or the timeout passed.
  bool WaitForStalledClientToLeave(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return requested_.wait_for(lock, timeout, [&] { return stalledClientLeft_; });
  }

 private:
  // Waits until the descriptor is readable or the server stops; false on stop.
  bool WaitReadable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (!stopping_) {
      int n = ::poll(fds, 2, -1);
      if (n < 0) continue;
      if (fds[1].revents) return false;
      if (fds[0].revents) return true;
    }
    return false;
  }

  void Run() {
    while (WaitReadable(listener_)) {
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }

  void Handle(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      if (!WaitReadable(client)) return;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    auto start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(path);
      requested_.notify_all();
      auto it = replies_.find(path);
      if (path == "/stall") {
        reply.status = 0;
      } else if (it == replies_.end()) {
        reply.status = 404;
        reply.body = "not here";
      } else {
        reply = it->second;
      }
    }
    if (reply.status == 0) {
      // Holds on until the client gives up (a read of 0) or the server stops.
      if (WaitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) <= 0) {
        std::lock_guard lock(mutex_);
        stalledClientLeft_ = true;
        requested_.notify_all();
      }
      return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                       " X\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    std::string response = head + "\r\n" + reply.body;
    ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
  }

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  bool stalledClientLeft_ = false;
  mutable std::mutex mutex_;
  mutable std::condition_variable requested_;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace async_test
