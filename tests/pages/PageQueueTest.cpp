#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Sjis.h"
#include "TempDir.h"
#include "pages/PageQueue.h"
#include "platform/FakeEventLoop.h"

namespace corvel {
namespace {
using test::Sj;

// The input window's send path, the page log and the page list, in one journal.
class TRecorder : public IPageSendPath, public IChatLog, public IPageList {
 public:
  std::vector<std::string> calls;
  int channel = 3;
  int whoWindow = 0;
  std::function<void()> duringHistory;  // what runs while AddHistory shows a box
  void AddHistory(const std::string& t) override {
    calls.push_back("history " + t);
    if (auto f = std::exchange(duringHistory, nullptr)) f();
  }
  void SendLine(const std::string& t) override { calls.push_back("line " + t); }
  int CurrentChannel() const override { return channel; }
  void SetWhoReplyWindow(int n) override { whoWindow = n; }
  void EtcViewerAddLine(const std::string& t, int kind) override {
    calls.push_back("etc" + std::to_string(kind) + " " + t);
  }
  void WriteLog(std::string_view) override {}
  void WriteUserLog(std::string_view) override {}
  void WriteCommandLog(std::string_view) override {}
  void WriteEtcLog(std::string_view) override {}
  void WritePageLog(std::string_view l) override { calls.push_back("log " + std::string(l)); }
  void DrawLine(const std::string& job, const std::string& id, const std::string& message,
                const std::string&) override {
    calls.push_back("list " + job + "|" + id + "|" + message);
  }
};

class PageQueue : public ::testing::Test {
 protected:
  FakeEventLoop loop;
  TRecorder r;
  TPageQueue queue{loop, r, r, r};
};

TEST_F(PageQueue, PagesWithoutAKnownIdGoAtOnce) {
  queue.Add("12", "", "hello", "");
  queue.Add("", "ABC12345", "by id", "");
  r.channel = 0;
  queue.Add("", "ABC12345", "outside", "");
  EXPECT_EQ(r.calls, (std::vector<std::string>{
                         "list 12||hello", "history /page 12 hello", "log /page 12 hello",
                         "list |ABC12345|by id", "history /send ABC12345 by id",
                         "log /send ABC12345 by id", "list |ABC12345|outside",
                         "history send ABC12345 outside", "log send ABC12345 outside"}));
  EXPECT_FALSE(queue.TimerActive());
}

TEST_F(PageQueue, DisabledQueueSendsEvenWithAKnownId) {
  queue.Enabled = false;
  queue.Add("12", "ABC12345", "hello", "");
  EXPECT_EQ(r.calls[1], "history /page 12 hello");
  EXPECT_TRUE(queue.Pending().empty());
}

TEST_F(PageQueue, HeldPagesGoToTheJobOfTheAnswerAfterOneWho) {
  queue.Add("12", "ABC12345", "one", "");
  loop.Advance(3000);
  queue.Add("12", "ABC12345", "two", "");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"line /who ABC12345", "line /who ABC12345"}));
  EXPECT_EQ(r.whoWindow, 5);
  ASSERT_EQ(queue.Pending().size(), 1u);
  EXPECT_EQ(queue.Pending().front().created, 0u);  // the first page's time holds
  r.calls.clear();
  queue.OnWhoAnswer("40", "XYZ00001");  // another user: ignored
  queue.OnWhoAnswer("15", "ABC12345");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"history /page 15 one", "log /page 15 one",
                                               "list 15|ABC12345|one", "history /page 15 two",
                                               "log /page 15 two", "list 15|ABC12345|two"}));
  EXPECT_TRUE(queue.Pending().empty());
  EXPECT_TRUE(queue.Messages().empty());
  EXPECT_FALSE(queue.TimerActive());
  r.calls.clear();
  queue.OnWhoAnswer("15", "ABC12345");  // no longer pending
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(PageQueue, AnOverLongPageIsRefusedAndNeitherLoggedNorListed) {
  const std::string text(250, 'x');  // "/page 12 " makes it 259 bytes
  queue.Add("12", "", text, "");
  EXPECT_EQ(r.calls, std::vector<std::string>{"history /page 12 " + text});
  queue.Add("12", "ABC12345", text, "");
  queue.Add("12", "ABC12345", "ok", "");
  r.calls.clear();
  queue.OnWhoAnswer("15", "ABC12345");
  EXPECT_EQ(r.calls, (std::vector<std::string>{"history /page 15 " + text, "history /page 15 ok",
                                               "log /page 15 ok", "list 15|ABC12345|ok"}));
  queue.Add("", "ABC12345", std::string(249, 'y'), "");  // "/send ABC12345 " + 249: 264 bytes
  EXPECT_EQ(r.calls.size(), 5u);
}

TEST_F(PageQueue, ATimeOutWhileTheAnswerIsSentKeepsTheRestOfTheAnswer) {
  queue.Add("12", "ABC12345", std::string(250, 'x'), "");
  queue.Add("12", "ABC12345", "ok", "");
  // The refusal box of the over-long page serves the loop, and the time-out tick drops the ID.
  r.duringHistory = [&] { loop.Advance(121000); };
  queue.OnWhoAnswer("15", "ABC12345");
  ASSERT_GE(r.calls.size(), 3u);
  EXPECT_EQ(
      std::vector<std::string>(r.calls.end() - 3, r.calls.end()),
      (std::vector<std::string>{"history /page 15 ok", "log /page 15 ok", "list 15|ABC12345|ok"}));
  EXPECT_TRUE(queue.Pending().empty());
  EXPECT_TRUE(queue.Messages().empty());
  EXPECT_FALSE(queue.TimerActive());
}

// The send path takes a line of 254 bytes and refuses one of 255.
TEST_F(PageQueue, APageOfExactlyTheLimitGoesAndOneByteMoreIsRefused) {
  const std::string fits(245, 'x');  // "/page 12 " + 245 = 254 bytes
  const std::string over(246, 'x');  // 255 bytes
  queue.Add("12", "", fits, "");
  queue.Add("12", "", over, "");
  EXPECT_EQ(r.calls,
            (std::vector<std::string>{"list 12||" + fits, "history /page 12 " + fits,
                                      "log /page 12 " + fits, "history /page 12 " + over}));
  r.calls.clear();
  queue.Add("12", "ABC12345", fits, "");
  queue.Add("12", "ABC12345", over, "");
  r.calls.clear();
  queue.OnWhoAnswer("15", "ABC12345");  // "/page 15 " is as long as "/page 12 "
  EXPECT_EQ(r.calls,
            (std::vector<std::string>{"history /page 15 " + fits, "log /page 15 " + fits,
                                      "list 15|ABC12345|" + fits, "history /page 15 " + over}));
}

TEST_F(PageQueue, UnansweredPageIsDroppedAfterTheTimeOut) {
  queue.Add("12", "ABC12345", "one", "");
  loop.Advance(60'000);
  queue.Add("20", "XYZ00001", "two", "");
  r.calls.clear();
  loop.Advance(60'000);
  EXPECT_TRUE(r.calls.empty());  // exactly 120 s is not past the time-out
  loop.Advance(1000);
  EXPECT_EQ(r.calls,
            std::vector<std::string>{Sj("etc4 ☆PAGE送信がTimeOut(120s)しました。[ABC12345:宛て]")});
  EXPECT_EQ(queue.Messages().size(), 1u);
  EXPECT_TRUE(queue.TimerActive());
  queue.OnWhoAnswer("12", "ABC12345");  // too late
  EXPECT_EQ(r.calls.size(), 1u);
  loop.Advance(60'000);
  EXPECT_FALSE(queue.TimerActive());
  EXPECT_TRUE(queue.Messages().empty());
}

TEST_F(PageQueue, RemoveDropsTheIdsPagesOnly) {
  queue.Add("12", "ABC12345", "one", "");
  queue.Add("20", "XYZ00001", "two", "");
  queue.Remove("ABC12345");
  ASSERT_EQ(queue.Messages().size(), 1u);
  EXPECT_EQ(queue.Messages().front().id, "XYZ00001");
  EXPECT_TRUE(queue.TimerActive());
}

TEST_F(PageQueue, SettingsGiveTheDefaultsForBadValues) {
  test::TTempDir dir;
  THive hive(dir.File("registry.reg"));
  TRegSettings reg(hive);
  reg.WriteRegString("Etc", "PageQueue", "0");
  reg.WriteRegString("Etc", "PageQueueInterval", "-5");
  queue.LoadSettings(reg);
  EXPECT_FALSE(queue.Enabled);
  EXPECT_EQ(queue.TimeoutSeconds, 120);
  reg.WriteRegString("Etc", "PageQueueInterval", "0");
  queue.LoadSettings(reg);
  EXPECT_EQ(queue.TimeoutSeconds, 120);
  queue.TimeoutSeconds = 30;
  queue.SaveSettings(reg);
  TPageQueue other(loop, r, r, r);
  other.LoadSettings(reg);
  EXPECT_EQ(other.TimeoutSeconds, 30);
}

}  // namespace
}  // namespace corvel
