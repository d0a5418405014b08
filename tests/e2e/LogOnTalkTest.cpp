// Log-on through each of the four engines, navigation into a CB band channel, and talk both
// ways with another member of the host.
#include <gtest/gtest.h>

#include "E2eText.h"

namespace corvel::e2e {
namespace {

class LogOnTalk : public ::testing::TestWithParam<int> {};

TEST_P(LogOnTalk, LogsOnThroughTheEngineEntersTheBandAndTalksBothWays) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TRawMember bob(world.Port(), "BOB00002", "bob");
  ASSERT_TRUE(bob.LogOn()) << bob.Transcript();
  ASSERT_TRUE(bob.EnterBand("BANDA", 1)) << bob.Transcript();

  TCorvelRun& c = *world.Start();
  ASSERT_TRUE(world.LogOnToBand(GetParam())) << c.Transcript();
  c.Type("こんばんは、みなさん");
  EXPECT_TRUE(bob.WaitFor("(1,taro) こんばんは、みなさん")) << bob.Transcript();
  // The user's own words come back from the host like everyone's.
  EXPECT_TRUE(c.WaitFor("[main] (1,ABC12345,taro) こんばんは、みなさん")) << c.Transcript();
  bob.Send("やあ、たろうさん");
  EXPECT_TRUE(c.WaitFor("[main] (1,BOB00002,bob) やあ、たろうさん")) << c.Transcript();
  c.Type(":state");
  ASSERT_TRUE(c.WaitFor("[state end]")) << c.Transcript();
  EXPECT_EQ(c.Quit(), 0) << c.Transcript();

  EXPECT_EQ(StateValue(c, "CurrentChannel"), "1");
  EXPECT_EQ(StateValue(c, "OwnHandle"), "taro");
  // Talk shown in the main view reaches the log view too.
  EXPECT_TRUE(Contains(c.Tagged("log"), "(1,BOB00002,bob) やあ、たろうさん"));
  EXPECT_TRUE(Contains(c.Tagged("log"), "(1,ABC12345,taro) こんばんは、みなさん"));
  const auto sent = c.Tagged("send");
  EXPECT_TRUE(Contains(sent, "do BANDA/taro/1"));
  EXPECT_TRUE(Contains(sent, "こんばんは、みなさん"));
  // The engine answered the log-on; the password never shows.
  EXPECT_EQ(c.Transcript().find(TE2eWorld::kPassword), std::string::npos);
  EXPECT_TRUE(Contains(c.Tagged("etc 4"), "☆通信エンジンと接続しました。")) << c.Transcript();
}

std::string EngineName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"EmTerm", "HideTerm", "MopTerm", "Tessaro"};
  return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Engines, LogOnTalk, ::testing::Range(0, 4), EngineName);

}  // namespace
}  // namespace corvel::e2e
