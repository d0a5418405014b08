// Sequences as the simulated host sends them: two members in one channel, the host's answers to
// the user's commands and the other member's pages fed through the receive path as the engine
// hands them over, and the dispatcher's own sends typed back to the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "Sjis.h"
#include "Transcript.h"
#include "host/HostConfig.h"
#include "host/HostSession.h"
#include "host/HostWorld.h"

namespace corvel {
namespace {
using test::Sj;

// One member's line to the host; what the host sends is kept, or handed to a transcript.
class TMember : public host::THostOutput {
 public:
  TMember(host::THostWorld& world) : session_(world, *this) { session_.Start(); }
  void SendLine(std::string_view line) override {
    if (receiver_)
      receiver_->RecvBytes(line);
    else
      lines_.emplace_back(line);
  }
  void Close() override {}
  void Type(std::string_view utf8) { session_.OnLine(Sj(utf8)); }
  void TypeRaw(std::string_view sjis) { session_.OnLine(sjis); }
  int Enter(std::string_view id, std::string_view path) {
    Type(id);
    Type("secret");
    Type(std::string("do ") + std::string(path));
    lines_.clear();
    return session_.Job();
  }
  void ReceiveInto(test::TTranscript* t) { receiver_ = t; }
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  host::THostSession session_;
  std::vector<std::string> lines_;
  test::TTranscript* receiver_ = nullptr;
};

class DispatchHost : public ::testing::Test {
 protected:
  DispatchHost() {
    config.forums = host::DefaultForums();
    world = std::make_unique<host::THostWorld>(hostLoop, config);
    me = std::make_unique<TMember>(*world);
    other = std::make_unique<TMember>(*world);
    myJob = me->Enter("AAA00001", "BANDA/hana/12");
    otherJob = other->Enter("BBB00002", "BANDA/taro/12");
    t.input.CurrentChannel = 12;
    t.input.OwnHandle = "hana";
    t.windows.ownID = "AAA00001";
    me->ReceiveInto(&t);
    t.Mark();
  }
  // What the dispatcher sent among `entries`, typed to the host as the link does.
  void TypeSends(const std::vector<std::string>& entries) {
    for (const std::string& e : entries)
      if (e.rfind("send: ", 0) == 0) me->TypeRaw(Sj(e.substr(6)));
  }

  FakeEventLoop hostLoop;
  host::THostConfig config;
  std::unique_ptr<host::THostWorld> world;
  test::TTranscript t;
  std::unique_ptr<TMember> me, other;
  int myJob = 0, otherJob = 0;
};

size_t CountPrefix(const std::vector<std::string>& entries, std::string_view prefix) {
  size_t n = 0;
  for (const std::string& e : entries) n += e.rfind(prefix, 0) == 0;
  return n;
}

TEST_F(DispatchHost, AUsersListingGoesToTheUserLogAndEndsAtTheInvalidCommand) {
  // What the input window does around "/users": the reply window, then an invalid command.
  t.input.UsersReplyWindow = 5;
  t.input.UsersRunning = true;
  me->Type("/users");
  me->Type("/ec o");
  EXPECT_EQ(t.input.ListingState, 2);
  EXPECT_FALSE(t.input.UsersRunning);
  const std::vector<std::string> got = t.Since();
  EXPECT_EQ(CountPrefix(got, "log.User: "), 3u) << t.Dump();  // the header and two rows
  EXPECT_EQ(CountPrefix(got, "etc1: "), 0u) << t.Dump();
  char jobs[2][8];
  std::snprintf(jobs[0], sizeof jobs[0], "%3d", myJob);
  std::snprintf(jobs[1], sizeof jobs[1], "%3d", otherJob);
  EXPECT_TRUE(t.Has({"queue.OnWhoAnswer(" + std::to_string(myJob) + ",AAA00001)",
                     "main.DrawLine(AAA00001," + std::string(jobs[0]) + ",0, 12, ,hana,)",
                     "queue.OnWhoAnswer(" + std::to_string(otherJob) + ",BBB00002)",
                     "main.DrawLine(BBB00002," + std::string(jobs[1]) + ",0, 12, ,taro,)",
                     "etc4: ☆/uコマンド終了", "post.UserListRefresh"}));
}

TEST_F(DispatchHost, PagesFromTheHostAreShownAndRemoteQueriesAnsweredThroughIt) {
  other->Type("/page " + std::to_string(myJob) + " こんばんは");
  const std::string job = std::to_string(otherJob);
  EXPECT_TRUE(
      t.Has({"etc2: ☆JOB " + job + " (BBB00002：BBB00002)からのメッセージを受信しました[10:00:00]",
             "pages.DrawLine(" + job + ",BBB00002,こんばんは,)", "etc2: こんばんは"}));
  other->Take();
  other->Type("/send AAA00001 corvel_version");
  const std::vector<std::string> got = t.Since();
  EXPECT_TRUE(t.Has(
      {"send: /send BBB00002 【コルベルより】Ver1.39n13", "etc4: ☆バージョンの照会がありました"}));
  EXPECT_TRUE(t.HasNo("repage."));
  TypeSends(got);
  // The answer reaches the other member as a message from the user.
  const std::vector<std::string> back = other->Take();
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(test::Utf(back.back()), "【コルベルより】Ver1.39n13");
}

TEST_F(DispatchHost, TalkOfTheChannelReachesTheMainViewAndLog) {
  other->Type("みなさんこんばんは");
  const std::vector<std::string> got = t.Since();
  ASSERT_EQ(CountPrefix(got, "main: "), 1u) << t.Dump();
  EXPECT_EQ(CountPrefix(got, "log.Main: "), 1u) << t.Dump();
  EXPECT_NE(t.LogFile().find("みなさんこんばんは"), std::string::npos);
}

}  // namespace
}  // namespace corvel
