// Each engine stand-in against the simulated host on loopback: it logs on by itself with the
// ID and password it was installed with, and the program sees the host's log-on notice.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineWorld.h"
#include "engine/LinkEngine.h"
#include "host/HostServer.h"
#include "host/HostText.h"
#include "log/Trace.h"

namespace corvel {
namespace {

class HostEndToEndTest : public ::testing::TestWithParam<int> {};

TEST_P(HostEndToEndTest, EngineLogsOnAndTheProgramSeesTheHostsNotice) {
  const int index = GetParam();
  test::TEngineWorld world;
  Tracer().SetProgramFolder(world.dir.File("home"));
  Tracer().StartTrace("L");
  host::THostConfig config;
  config.forums = host::DefaultForums();
  host::THostWorld hostWorld(world.loop, config);
  host::THostServer server(world.loop, hostWorld);
  std::string error;
  ASSERT_TRUE(server.Listen("127.0.0.1", 0, error)) << error;
  ASSERT_TRUE(world.Install("127.0.0.1:" + std::to_string(server.Port()), "ABC12345", "Pa55-w0rd"));

  TEngineLink link(world.env);
  std::vector<std::string> received;
  link.OnReceive = [&](const std::string& l) { received.push_back(l); };
  link.SetRegRoot("Software\\Tav\\Corvel");
  link.SetEngineIndex(index);
  std::vector<std::string> targets;
  link.GetAccessList(targets);
  ASSERT_FALSE(targets.empty());
  link.SetSelect(targets[0]);  // the ready target comes first
  ASSERT_TRUE(link.ExecuteEngine());
  if (index == 0) {
    ASSERT_TRUE(world.WaitUntil([&] { return link.CoonnectEngine(); }));
  }
  auto loggedOn = [&] {
    for (auto& l : received)
      if (l.rfind(host::text::kLoggedOnPrefix, 0) == 0) return true;
    return false;
  };
  ASSERT_TRUE(world.WaitUntil(loggedOn)) << received.size() << " lines";
  EXPECT_NE(std::find(received.begin(), received.end(), std::string(host::text::kEnterUserId)),
            received.end());
  EXPECT_NE(std::find(received.begin(), received.end(), std::string(host::text::kEnterPassword)),
            received.end());
  EXPECT_EQ(test::ReadFile(Tracer().FilePath()).find("Pa55-w0rd"), std::string::npos);
}

std::string EngineName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"EmTerm", "HideTerm", "MopTerm", "Tessaro"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Engines, HostEndToEndTest, ::testing::Range(0, 4), EngineName);

}  // namespace
}  // namespace corvel
