// What another process may write to the program's windows: frames built from the input (any
// message number, parameter and payload, to the DDE server, the MopTerm conversation and the
// two adapters with windows of their own), followed by the input's tail as raw bytes.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/DDEClient.h"
#include "engine/DDEServer.h"
#include "engine/WrappedHideTerm.h"
#include "engine/WrappedTessaro.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace {

using namespace corvel;

struct TWorld {
  std::string folder;
  FakeEventLoop loop;
  std::unique_ptr<TIpcHub> hub;
  std::unique_ptr<THive> hive;
  TScriptedUiServices ui;
  std::unique_ptr<TEngineEnv> env;
  std::unique_ptr<TDDEServer> server;
  std::unique_ptr<TDdeServerEndpoint> mopterm;
  std::unique_ptr<TEXDDEClient> client;
  std::unique_ptr<TWrappedHideTerm> hideterm;
  std::unique_ptr<TWrappedTessaro> tessaro;
  std::vector<std::string> sockets;

  TWorld() {
    char base[] = "/tmp/corvel-fuzz-ipc-XXXXXX";
    folder = mkdtemp(base);
    hub = std::make_unique<TIpcHub>(loop, folder);
    hive = std::make_unique<THive>(folder + "/registry.reg");
    env = std::make_unique<TEngineEnv>(TEngineEnv{loop, *hub, *hive, ui, folder});
    server = std::make_unique<TDDEServer>(*hub, [](const std::string&) {});
    mopterm = std::make_unique<TDdeServerEndpoint>(*hub, "Mopterm", [](const TDdeRequest& r) {
      return TDdeAnswer{r.type != TDdeType::WildConnect, {}};
    });
    client = std::make_unique<TEXDDEClient>(
        *hub, [](const std::string&) {}, [] {});
    hideterm = std::make_unique<TWrappedHideTerm>(*env);
    tessaro = std::make_unique<TWrappedTessaro>(*env);
    for (auto& w : hub->EnumWindows()) {
      char name[40];
      std::snprintf(name, sizeof name, "/%016llx.sock", static_cast<unsigned long long>(w.handle));
      sockets.push_back(folder + name);
    }
  }
};

TWorld& World() {
  static TWorld* world = new TWorld;  // lives as long as the fuzzer
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TWorld& w = World();
  if (size < 1 || w.sockets.empty()) return 0;
  const std::string& path = w.sockets[data[0] % w.sockets.size()];
  // Frames: kind/number byte, parameter byte, payload length byte, payload.
  std::string bytes;
  size_t at = 1;
  while (at + 3 <= size && data[at] != 0xFF) {
    const std::uint8_t code = data[at];
    const auto kind = (code & 0x80) ? ipcframe::kSend : ipcframe::kPost;
    const std::uint32_t msg = (code & 0x40) ? 0x7E01 + (code & 0x0F) : 1024 + (code & 0x7F);
    const std::int64_t param = static_cast<std::int8_t>(data[at + 1]);
    const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
    bytes += ipcframe::Encode(kind, msg, param, param,
                              std::string(reinterpret_cast<const char*>(data) + at + 3, length));
    at += 3 + length;
  }
  if (at < size) bytes.append(reinterpret_cast<const char*>(data) + at, size - at);

  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), std::min(path.size(), sizeof addr.sun_path - 1));
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    ssize_t ignored = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)ignored;
    shutdown(fd, SHUT_WR);
    for (int i = 0; i < 4; ++i) w.loop.ProcessPending();
  }
  close(fd);
  w.loop.ProcessPending();
  return 0;
}
