// The host going away, or not there at all, seen through each engine: what the engine's
// protocol tells of its line reaches the program, which reports it, leaves the chat and stops
// the connection time and charge. MopTerm ("#P") and Tessaro (WM_USER+1 to the receiver) tell
// it at once; HideTerm has no notice of its own, its "query online" answers 0 and the next line
// sent reports the engine lost. EmTerm's protocol has nothing to tell it (not tested here).
#include <gtest/gtest.h>

#include "E2eText.h"

namespace corvel::e2e {
namespace {

struct TEngineCase {
  int engine;
  const char* notice;
};
const TEngineCase kCases[] = {{1, "[etc 4] ☆通信エンジンとの接続が切れました。"},
                              {2, "[etc 4] ☆回線が切断されました。"},
                              {3, "[etc 4] ☆回線が切断されました。"}};

TEST(LineLost, TheHostHangingUpIsReportedTheChatLeftAndTheChargeStopped) {
  for (const TEngineCase& e : kCases) {
    SCOPED_TRACE(e.engine);
    TE2eWorld world;
    ASSERT_TRUE(world.Ready());
    TCorvelRun& c = *world.Start();
    ASSERT_TRUE(world.LogOnToBand(e.engine)) << c.Transcript();
    c.Type("/time");
    ASSERT_TRUE(c.WaitFor("ご利用時間")) << c.Transcript();
    world.KillHost();
    c.Type("もしもし");
    EXPECT_TRUE(c.WaitFor(e.notice)) << c.Transcript();
    c.Type(":state");
    ASSERT_TRUE(c.WaitFor("[state end]")) << c.Transcript();
    EXPECT_EQ(StateValue(c, "CurrentChannel"), "0");
    EXPECT_EQ(c.Quit(), 0) << c.Transcript();
    // The caption's clocks stopping is a change of more than digits: it is printed at once.
    const auto captions = c.Tagged("caption");
    ASSERT_FALSE(captions.empty());
    EXPECT_NE(captions.back().find("(--:--/"), std::string::npos) << captions.back();
  }
}

TEST(LineLost, ALineThatCannotBeOpenedIsReported) {
  for (const TEngineCase& e : kCases) {
    SCOPED_TRACE(e.engine);
    TE2eWorld world;
    ASSERT_TRUE(world.Ready());
    world.KillHost();
    TCorvelRun& c = *world.Start();
    c.Type(":firstrun IDEdit=ABC12345 Kakin=0 Band=BandA Handlename=taro");
    c.Type(":engine " + std::to_string(e.engine));
    c.Type(
        ":navigate ExeCuted=1 ForumName=BandA GoHandle=1 HandleName=taro GoChannel=1 "
        "ChannelCode=1");
    ASSERT_TRUE(c.WaitFor("[etc 4] ☆通信エンジンと接続しました。")) << c.Transcript();
    c.Type(":wait 500");
    c.Type("もしもし");
    EXPECT_TRUE(c.WaitFor(e.notice)) << c.Transcript();
    EXPECT_EQ(c.Quit(), 0) << c.Transcript();
  }
}

}  // namespace
}  // namespace corvel::e2e
