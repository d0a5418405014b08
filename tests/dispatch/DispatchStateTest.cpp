// What the settings and running behaviours change in the dispatch: the auto-pilot, the who query
// after a page, and the random order of the automatic replies.
#include <gtest/gtest.h>

#include "Sjis.h"
#include "Transcript.h"

namespace corvel {
namespace {
using test::TTranscript;

const std::string kSend = "  ABC12345  のユーザーからのメッセージです－";

TEST(DispatchState, WhileTheAutoPilotRunsLinesGoToItsMatcherUninterpreted) {
  TTranscript t;
  t.input.CurrentChannel = 12;
  t.windows.autoPilotEnabled = true;
  t.Recv("(12,ABC12345,hana)hi");
  EXPECT_TRUE(t.Is({"pilot.ProcessLine((12,ABC12345,hana)hi)", "post.Restore"}));
  // A page header is neither shown nor logged, and opens no body window.
  t.Recv(kSend);
  EXPECT_TRUE(t.Is({"input.RetrievePage(2,ABC12345,,ABC12345)", "pilot.ProcessLine(" + kSend + ")",
                    "post.Restore"}));
  t.Recv("plain text");
  EXPECT_TRUE(t.Is({"log.Etc: plain text", "pilot.ProcessLine(plain text)", "etc0: plain text"}));
  // The more prompt is answered at once instead of being matched.
  t.Recv("続き (改行で表示　E:終了)");
  EXPECT_TRUE(t.Is({"input.Deferred()", "log.Etc: 続き (改行で表示　E:終了)",
                    "send: ", "etc0: 続き (改行で表示　E:終了)"}));
}

TEST(DispatchState, APageAsksWhoTheSenderIsWhereTheHostAnswersIt) {
  struct TCase {
    int mode, channel;
    bool asks;
  } cases[] = {{0, 3, true}, {0, 0, true}, {1, 3, true}, {1, 0, false}, {2, 3, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " channel " << c.channel);
    TTranscript t;
    t.mainState.ChatMode = c.mode;
    t.input.CurrentChannel = c.channel;
    t.input.AutoPageWho = true;
    t.input.NoViewWho = true;
    t.Recv(kSend);
    std::vector<std::string> got = t.Since();
    EXPECT_EQ(std::count(got.begin(), got.end(), "send: /who ABC12345"), c.asks ? 1 : 0)
        << t.Dump();
    EXPECT_EQ(t.input.WhoReplyWindow, c.asks ? 5 : 0);
    // With the who query on, the pick lists hear of the sender from its answer instead.
    EXPECT_TRUE(t.HasNo("main.DrawLine"));
  }
}

TEST(DispatchState, RandomRepliesDrawADifferentMessageAtMostTenTimes) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.input.AwayMode = true;
  t.input.Randomized = true;
  t.input.AutoPageMessages = {"a", "b", "c"};
  auto replies = [&] {
    std::vector<std::string> out;
    for (const std::string& e : t.Since())
      if (e.rfind("queue.Add", 0) == 0) out.push_back(e);
    t.Mark();
    return out;
  };
  // Pages a minute apart, each answered after its body.
  auto page = [&] {
    t.Recv(kSend);
    t.Recv("hi");
    t.loop.Advance(60000);
  };
  t.randomAnswers = {0, 0, 2};  // the same index twice, then another
  page();
  EXPECT_EQ(replies(), std::vector<std::string>{"queue.Add(,ABC12345,(%p:%h)a,)"});
  EXPECT_TRUE(t.randomAnswers.empty());
  t.randomAnswers = std::vector<int>(10, 2);  // never another: the tenth draw is kept
  page();
  page();
  EXPECT_EQ(replies(), (std::vector<std::string>{"queue.Add(,ABC12345,(%p:%h)c,)",
                                                 "queue.Add(,ABC12345,(%p:%h)c,)"}));
}

}  // namespace
}  // namespace corvel
