// Arbitrary bytes from a client of the host: split into lines as the server splits them and
// played against a session, with two more users in a band and a chat room to receive what it
// sends. An odd first byte logs the session on first, so that the commands are reached.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/HostConfig.h"
#include "host/HostSession.h"
#include "host/HostWorld.h"
#include "host/LineReader.h"
#include "platform/FakeEventLoop.h"

namespace {

using namespace corvel;

struct TSink : host::THostOutput {
  size_t lines = 0;
  bool closed = false;
  void SendLine(std::string_view line) override {
    if (line.find_first_of("\r\n") != std::string_view::npos) std::abort();  // one line each
    ++lines;
  }
  void Close() override { closed = true; }
};

void LogOn(host::THostSession& s, std::string_view id, std::string_view path) {
  s.Start();
  s.OnLine(id);
  s.OnLine("x");
  if (!path.empty()) s.OnLine(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FakeEventLoop loop;
  host::THostConfig config;
  config.forums = host::DefaultForums();
  config.pageRows = 3;
  host::THostWorld world(loop, config);
  TSink bandOut, roomOut, out;
  host::THostSession band(world, bandOut), room(world, roomOut);
  LogOn(band, "BBB00002", "do BANDA//1");
  LogOn(room, "CCC00003", "do cr/2/2/room/1/1//");
  {
    host::THostSession session(world, out);
    if (data[0] & 1) {
      LogOn(session, "AAA00001", "");
    } else {
      session.Start();
    }
    host::TLineReader reader(512);
    reader.Feed(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
        [&](std::string_view line) { session.OnLine(line); }, [&] { session.OnOverlongLine(); });
    loop.Advance(60000);
    if (reader.Pending() > 512) std::abort();
  }
  // The session left the world with everything it held.
  if (world.Sessions().size() != 2) std::abort();
  return 0;
}
