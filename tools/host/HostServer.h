// The host on TCP: accepts clients on one address, gives each a session, and writes each
// client's output without ever blocking. A client whose unsent output passes the bound (one
// that stopped reading) is disconnected.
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

  TEventLoop& loop_;
  THostWorld& world_;
  THostLimits limits_;
  int listenFd_ = -1;
  int port_ = 0;
  TEventLoop::WatchId listenWatch_ = 0;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::unique_ptr<TConnection>> connections_;
  std::atomic<size_t> overflows_{0};  // read by other threads (tests)
  std::shared_ptr<bool> alive_;       // lets posted work see that the server is gone
};

// "127.0.0.1:8023" or "[::1]:8023" into address and port; false when it cannot be read.
bool ParseListenAddress(const std::string& text, std::string& address, int& port);

}  // namespace corvel::host
