#include "HostServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "HostSession.h"
#include "HostText.h"
#include "LineReader.h"

namespace corvel::host {

class THostServer::TConnection : public THostOutput {
 public:
  TConnection(THostServer& server, std::uint64_t id, int fd)
      : server_(server),
        id_(id),
        fd_(fd),
        reader_(server.limits_.maxLine),
        session_(server.world_, *this) {}
  ~TConnection() override {
    if (watch_) server_.loop_.Unwatch(watch_);
    if (retry_) server_.loop_.StopTimer(retry_);
    if (logOnTimer_) server_.loop_.StopTimer(logOnTimer_);
    close(fd_);
  }

  void Begin() {
    lastProgress_ = server_.loop_.TickCount();
    if (!server_.congested_) SetReading(true);
    session_.Start();
    std::weak_ptr<bool> alive = server_.alive_;
    THostServer* server = &server_;
    std::uint64_t id = id_;
    logOnTimer_ = server_.loop_.SingleShot(
        static_cast<std::uint32_t>(server_.limits_.logOnTimeoutMs), [alive, server, id] {
          if (alive.expired()) return;
          auto it = server->connections_.find(id);
          if (it == server->connections_.end()) return;
          it->second->logOnTimer_ = 0;
          if (!it->second->session_.LoggedOn()) it->second->Drop();
        });
  }

  bool LoggedOn() const { return session_.LoggedOn(); }
  bool Dead() const { return dead_; }
  size_t Backlog() const { return output_.size() - sent_; }
  // Ticks since the client last took any of its output (0 with nothing waiting).
  std::uint32_t Stalled() const {
    return Backlog() == 0 ? 0 : server_.loop_.TickCount() - lastProgress_;
  }
  void SetReading(bool on) {
    if (dead_ || on == (watch_ != 0)) return;
    if (on) {
      watch_ = server_.loop_.WatchReadable(fd_, [this] { OnReadable(); });
    } else {
      server_.loop_.Unwatch(watch_);
      watch_ = 0;
    }
  }
  void Overflow() {
    ++server_.overflows_;
    Drop(false);
  }

  void SendLine(std::string_view line) override {
    if (dead_) return;
    if (Backlog() == 0) lastProgress_ = server_.loop_.TickCount();
    output_.append(line);
    output_ += "\r\n";
    if (Backlog() > server_.limits_.maxOutput) {
      // This runs inside someone's delivery, often a loop over the world's users: the session
      // leaves the world later, from the loop, never from under that loop.
      Overflow();
      return;
    }
    if (Backlog() > server_.SlowMark()) server_.Congested();
    ScheduleFlush();
  }

  void Close() override {
    closing_ = true;
    ScheduleFlush();
  }

 private:
  void OnReadable() {
    if (dead_) return;
    char buffer[16384];
    for (int round = 0; round < 16 && !dead_ && watch_; ++round) {
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        if (closing_) continue;  // the session is over; what still comes is dropped
        reader_.Feed(
            std::string_view(buffer, static_cast<size_t>(n)),
            [this](std::string_view line) {
              if (dead_ || closing_) return;
              const bool before = session_.LoggedOn();
              session_.OnLine(line);
              if (!before && session_.LoggedOn()) loggedOnNow_ = true;
            },
            [this] {
              if (!dead_ && !closing_) session_.OnOverlongLine();
            });
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (n < 0 && errno == EINTR) continue;
      Drop();  // hung up (a line not ended is dropped with it) or failed
      return;
    }
    if (loggedOnNow_) {
      loggedOnNow_ = false;
      server_.ResumeAccepting();  // may add connections: nothing of this one is used after
    }
  }

  void ScheduleFlush() {
    if (flushPosted_ || retry_) return;
    flushPosted_ = true;
    std::weak_ptr<bool> alive = server_.alive_;
    std::uint64_t id = id_;
    THostServer* server = &server_;
    server_.loop_.Post([alive, server, id] {
      if (alive.expired()) return;
      auto it = server->connections_.find(id);
      if (it == server->connections_.end()) return;
      it->second->flushPosted_ = false;
      it->second->Flush();
    });
  }

  void Flush() {
    while (!dead_ && sent_ < output_.size()) {
      ssize_t n = send(fd_, output_.data() + sent_, output_.size() - sent_, MSG_NOSIGNAL);
      if (n > 0) {
        sent_ += static_cast<size_t>(n);
        lastProgress_ = server_.loop_.TickCount();
        if (sent_ >= 65536 && sent_ < output_.size()) {
          output_.erase(0, sent_);
          sent_ = 0;
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // No writable watch on this loop: try again shortly.
        std::uint64_t id = id_;
        THostServer* server = &server_;
        std::weak_ptr<bool> alive = server_.alive_;
        retry_ = server_.loop_.SingleShot(5, [alive, server, id] {
          if (alive.expired()) return;
          auto it = server->connections_.find(id);
          if (it == server->connections_.end()) return;
          it->second->retry_ = 0;
          it->second->Flush();
        });
        return;
      }
      Drop();
      return;
    }
    if (dead_) return;
    output_.clear();
    sent_ = 0;
    if (closing_) {
      shutdown(fd_, SHUT_WR);
      Drop();
    }
  }

  // Ends the connection: nothing more is read or written; the session leaves the world now
  // (`leaveNow`) or with the object, which goes on the next round.
  void Drop(bool leaveNow = true) {
    if (dead_) return;
    dead_ = true;
    if (leaveNow) session_.HangUp();
    output_.clear();
    output_.shrink_to_fit();
    sent_ = 0;
    if (watch_) server_.loop_.Unwatch(watch_);
    watch_ = 0;
    std::weak_ptr<bool> alive = server_.alive_;
    THostServer* server = &server_;
    std::uint64_t id = id_;
    server_.loop_.Post([alive, server, id] {
      if (!alive.expired()) server->Remove(id);
    });
  }

  THostServer& server_;
  std::uint64_t id_;
  int fd_;
  TLineReader reader_;
  THostSession session_;
  TEventLoop::WatchId watch_ = 0;
  TEventLoop::TimerId retry_ = 0;
  TEventLoop::TimerId logOnTimer_ = 0;
  std::uint32_t lastProgress_ = 0;
  bool loggedOnNow_ = false;
  std::string output_;
  size_t sent_ = 0;
  bool flushPosted_ = false;
  bool closing_ = false;
  bool dead_ = false;
};

THostServer::THostServer(TEventLoop& loop, THostWorld& world, THostLimits limits)
    : loop_(loop), world_(world), limits_(limits), alive_(std::make_shared<bool>(true)) {}

THostServer::~THostServer() {
  if (congestionTimer_) loop_.StopTimer(congestionTimer_);
  alive_.reset();
  connections_.clear();
  if (listenWatch_) loop_.Unwatch(listenWatch_);
  if (listenFd_ >= 0) close(listenFd_);
}

bool THostServer::Listen(const std::string& address, int port, std::string& error) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_INET;
  if (auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
      inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in);
  } else if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
             inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in6);
  } else {
    error = "not an IP address: " + address;
    return false;
  }
  int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || listen(fd, 256) != 0) {
    error = address + ":" + std::to_string(port) + ": " + std::strerror(errno);
    close(fd);
    return false;
  }
  sockaddr_storage bound{};
  socklen_t boundLength = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
  port_ = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&bound)->sin_port
                                  : reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
  listenFd_ = fd;
  listenWatch_ = loop_.WatchReadable(fd, [this] { Accept(); });
  return true;
}

void THostServer::Accept() {
  for (int i = 0; i < 64; ++i) {
    size_t loggingOn = 0;
    for (auto& [cid, c] : connections_)
      if (!c->Dead() && !c->LoggedOn()) ++loggingOn;
    if (loggingOn >= limits_.maxLoggingOn) {
      if (accepting_) {
        accepting_ = false;
        loop_.Unwatch(listenWatch_);
        listenWatch_ = 0;
      }
      return;
    }
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (connections_.size() >= limits_.maxClients) {
      // Told why, as far as the socket takes it at once, and let go.
      std::string busy = std::string(text::kHostFull) + "\r\n";
      [[maybe_unused]] ssize_t n = send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
      close(fd);
      continue;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (limits_.sendBuffer > 0)
      setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &limits_.sendBuffer, sizeof limits_.sendBuffer);
    std::uint64_t id = nextId_++;
    auto connection = std::make_unique<TConnection>(*this, id, fd);
    TConnection* c = connection.get();
    connections_[id] = std::move(connection);
    c->Begin();
  }
}

void THostServer::ResumeAccepting() {
  if (accepting_ || listenFd_ < 0) return;
  accepting_ = true;
  listenWatch_ = loop_.WatchReadable(listenFd_, [this] { Accept(); });
  Accept();
}

void THostServer::Remove(std::uint64_t id) {
  connections_.erase(id);
  ResumeAccepting();
}

size_t THostServer::SlowMark() const {
  return std::min(limits_.slowOutput, limits_.maxOutput / 4);
}

void THostServer::Congested() {
  if (congested_) return;
  congested_ = true;
  for (auto& [id, c] : connections_) c->SetReading(false);
  congestionTimer_ = loop_.StartTimer(20, [this] { CheckCongestion(); });
}

void THostServer::CheckCongestion() {
  bool slow = false;
  for (auto& [id, c] : connections_) {
    if (c->Dead() || c->Backlog() <= SlowMark() / 2) continue;
    // A client that takes nothing holds the others up: it goes; one that reads is waited for.
    if (c->Stalled() >= static_cast<std::uint32_t>(limits_.stalledMs))
      c->Overflow();
    else
      slow = true;
  }
  if (slow) return;
  loop_.StopTimer(congestionTimer_);
  congestionTimer_ = 0;
  congested_ = false;
  for (auto& [id, c] : connections_) c->SetReading(true);
}

bool ParseListenAddress(const std::string& text, std::string& address, int& port) {
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon + 1 >= text.size() || text.size() - colon > 6)
    return false;
  address = text.substr(0, colon);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
    address = address.substr(1, address.size() - 2);
  if (address.empty()) return false;
  int p = 0;
  for (size_t i = colon + 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    p = p * 10 + (text[i] - '0');
  }
  if (p > 65535) return false;
  port = p;
  return true;
}

}  // namespace corvel::host
