// The host on TCP: accepts clients on one address, gives each a session, and writes each
// client's output without ever blocking. While a client's unsent output is large, nobody's
// input is read (the senders wait, as on a busy line); a client that takes nothing for a while
// then, or whose unsent output passes the bound, is disconnected. A connection that has not
// logged on within a minute is closed, and only so many may be logging on at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "HostWorld.h"
#include "platform/EventLoop.h"

namespace corvel::host {

struct THostLimits {
  size_t maxOutput = 1 << 20;  // unsent bytes held for one client
  size_t maxLine = 4096;       // longest line taken from a client
  int sendBuffer = 0;          // SO_SNDBUF of client sockets; 0 keeps the system's
  size_t maxClients = 1000;
  int logOnTimeoutMs = 60000;        // to log on in, from the connection
  size_t maxLoggingOn = 64;          // connections not logged on yet, at once
  size_t slowOutput = 256 * 1024;    // unsent bytes at which the senders wait
  int stalledMs = 5000;              // a client that takes nothing this long while they wait goes
};

class THostServer {
 public:
  THostServer(TEventLoop& loop, THostWorld& world, THostLimits limits = {});
  ~THostServer();
  THostServer(const THostServer&) = delete;
  THostServer& operator=(const THostServer&) = delete;

  // Listens on `address` ("127.0.0.1", "::1", ...) and `port` (0: any free port).
  bool Listen(const std::string& address, int port, std::string& error);
  int Port() const { return port_; }
  size_t ClientCount() const { return connections_.size(); }
  // Clients dropped because their output passed the bound.
  size_t Overflows() const { return overflows_.load(); }

 private:
  class TConnection;
  void Accept();
  void Remove(std::uint64_t id);
  size_t SlowMark() const;
  // A client's output passed the slow mark: stop reading everybody's input until it drains.
  void Congested();
  void CheckCongestion();
  // Accepting waits (the connections stay in the listen queue) while maxLoggingOn are logging
  // on; it goes on when one of them logs on or goes.
  void ResumeAccepting();
  bool accepting_ = true;

  TEventLoop& loop_;
  THostWorld& world_;
  THostLimits limits_;
  int listenFd_ = -1;
  int port_ = 0;
  TEventLoop::WatchId listenWatch_ = 0;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::unique_ptr<TConnection>> connections_;
  std::atomic<size_t> overflows_{0};  // read by other threads (tests)
  bool congested_ = false;
  TEventLoop::TimerId congestionTimer_ = 0;
  std::shared_ptr<bool> alive_;       // lets posted work see that the server is gone
};

// "127.0.0.1:8023" or "[::1]:8023" into address and port; false when it cannot be read.
bool ParseListenAddress(const std::string& text, std::string& address, int& port);

}  // namespace corvel::host
