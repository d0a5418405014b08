#include "EngineWorld.h"

#include <arpa/inet.h>
#include <poll.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <set>

namespace corvel::test {
namespace {

std::string Prepare(const TTempDir& dir) {
  // Every folder the programs use is inside the test's own folder.
  mkdir(dir.File("run").c_str(), 0700);
  setenv("CORVEL_RUNTIME_DIR", dir.File("run").c_str(), 1);
  setenv("CORVEL_REGISTRY", dir.File("registry.reg").c_str(), 1);
  setenv("CORVEL_HOME", dir.File("home").c_str(), 1);
  setenv("CORVEL_WINDOWS_DIR", dir.File("Windows").c_str(), 1);
  return dir.File("run");
}

}  // namespace

TTestHost::TTestHost(TEventLoop& loop) : loop_(loop) {
  listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(listen_, 4) == 0 &&
      getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port_ = ntohs(addr.sin_port);
  listenWatch_ = loop_.WatchReadable(listen_, [this] { Accept(); });
}

TTestHost::~TTestHost() {
  Join();
  HangUp();
  loop_.Unwatch(listenWatch_);
  close(listen_);
}

void TTestHost::Accept() {
  int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return;
  HangUp();
  client_ = fd;
  clientWatch_ = loop_.WatchReadable(client_, [this] { Read(); });
}

void TTestHost::Read() {
  char buf[65536];
  ssize_t n = recv(client_, buf, sizeof buf, MSG_DONTWAIT);
  if (n <= 0) {
    if (n == 0) HangUp();
    return;
  }
  raw_.append(buf, static_cast<size_t>(n));
  for (ssize_t i = 0; i < n; ++i) {
    if (static_cast<unsigned char>(buf[i]) == 0xFF && i + 2 < n) {
      i += 2;  // a telnet answer is not part of a line
    } else if (buf[i] == '\r') {
      lines_.push_back(pending_);
      pending_.clear();
    } else {
      pending_ += buf[i];
    }
  }
}

void TTestHost::Write(const std::string& bytes) {
  if (client_ >= 0) {
    ssize_t ignored = send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    (void)ignored;
  }
}

void TTestHost::WriteInThread(std::string bytes) {
  Join();
  const int fd = client_;
  writer_ = std::thread([fd, bytes = std::move(bytes)] {
    size_t off = 0;
    while (off < bytes.size()) {
      ssize_t n = send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
      if (n > 0) {
        off += static_cast<size_t>(n);
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        pollfd p{fd, POLLOUT, 0};
        poll(&p, 1, 100);
      } else {
        return;
      }
    }
  });
}

void TTestHost::Join() {
  if (writer_.joinable()) writer_.join();
}

void TTestHost::HangUp() {
  if (client_ < 0) return;
  loop_.Unwatch(clientWatch_);
  close(client_);
  client_ = -1;
}

TEngineWorld::TEngineWorld()
    : hub(loop, Prepare(dir), TraceIpcFault),
      hive(dir.File("registry.reg")),
      env{loop, hub, hive, ui, dir.File("Windows")} {}

TEngineWorld::~TEngineWorld() { KillEngines(); }

void TEngineWorld::KillEngines() {
  std::set<pid_t> pids;
  for (auto& w : hub.EnumWindows())
    if (w.pid != getpid()) pids.insert(w.pid);
  for (pid_t p : pids) kill(p, SIGKILL);
}

bool TEngineWorld::Install(const std::string& address, const std::string& id,
                           const std::string& password) {
  std::string command = std::string("'") + CORVEL_ENGINE_BIN + "' install '" + EnginesFolder() +
                        "' --host " + address;
  if (!id.empty()) command += " --id " + id;
  if (!password.empty()) command += " --password " + password;
  command += " >/dev/null";
  return std::system(command.c_str()) == 0;
}

bool TEngineWorld::WaitUntil(const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    loop.Wait(10);
  }
  return true;
}

}  // namespace corvel::test
