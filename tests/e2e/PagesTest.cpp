// Pages between the program and another member of the host: shown and answered, the answer to
// a job number that changed hands, away mode's automatic answer and the remote keywords.
#include <gtest/gtest.h>

#include "E2eText.h"

namespace corvel::e2e {
namespace {

constexpr int kEngine = 3;  // any engine does; each has its own log-on test

// The program in channel 1 of band A with bob, who is there first.
class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Ready());
    ASSERT_TRUE(bob->LogOn()) << bob->Transcript();
    ASSERT_TRUE(bob->EnterBand("BANDA", 1)) << bob->Transcript();
    c = world.Start();
    ASSERT_TRUE(world.LogOnToBand(kEngine)) << c->Transcript();
    ownJob = std::to_string(world.OwnJob());
    ASSERT_NE(ownJob, "0");
  }
  void Page(TRawMember& from, const std::string& text) {
    from.Send("/page " + ownJob + " " + text);
    ASSERT_TRUE(from.WaitFor("－送信しました－")) << from.Transcript();
  }

  TE2eWorld world;
  std::unique_ptr<TRawMember> bob = std::make_unique<TRawMember>(world.Port(), "BOB00002", "bob");
  TCorvelRun* c = nullptr;
  std::string ownJob;
};

TEST_F(PagesTest, APageIsShownAndAnsweredThroughTheFunctionKeyOfItsSender) {
  const std::string bobJob = std::to_string(bob->Job());
  Page(*bob, "ねえ、たろうさん");
  ASSERT_TRUE(c->WaitFor("[etc 2] ☆JOB " + bobJob + " (BOB00002")) << c->Transcript();
  ASSERT_TRUE(c->WaitFor("[etc 2] ねえ、たろうさん")) << c->Transcript();
  // The page list: the partner with their last page (JOB, ID, TIME, HANDLE, MESSAGE).
  c->Type(":pages");
  ASSERT_TRUE(c->WaitFor("[pages end]")) << c->Transcript();
  const auto pages = c->Tagged("pages");
  ASSERT_EQ(pages.size(), 1u) << c->Transcript();
  EXPECT_EQ(pages[0].rfind(bobJob + "\tBOB00002\t", 0), 0u) << pages[0];
  EXPECT_NE(pages[0].find("\tねえ、たろうさん"), std::string::npos) << pages[0];

  c->Type(":fkey F1");  // the sender's page slot prepares the page in the input box
  c->Type("はい、何でしょう");
  EXPECT_TRUE(bob->WaitFor("** JOB No.")) << bob->Transcript();
  EXPECT_TRUE(bob->WaitFor("(Page:taro) はい、何でしょう")) << bob->Transcript();
  EXPECT_TRUE(c->WaitFor("[panel reply] Page(" + bobJob + ")")) << c->Transcript();
  c->Type(":state");
  ASSERT_TRUE(c->WaitFor("[state end]"));
  // The page slot's pair is remembered for the answer's job check.
  EXPECT_EQ(StateValue(*c, "RememberedJob"), bobJob);
  EXPECT_EQ(StateValue(*c, "RememberedID"), "BOB00002");
  EXPECT_EQ(StateValue(*c, "LastPageTarget"), bobJob);
  EXPECT_EQ(c->Quit(), 0);
  EXPECT_TRUE(Contains(c->Tagged("send"), "/page " + bobJob + " (Page:taro) はい、何でしょう"))
      << c->Transcript();
}

TEST_F(PagesTest, AnAnswerToAJobThatChangedHandsGoesToTheSendersNewJob) {
  const std::string oldJob = std::to_string(bob->Job());
  Page(*bob, "あとで返事ください");
  ASSERT_TRUE(c->WaitFor("[etc 2] あとで返事ください")) << c->Transcript();

  // Bob leaves; carol gets his job number; bob comes back under another.
  bob->Send("/off");
  ASSERT_TRUE(bob->WaitFor("接続を終了します"));
  bob.reset();
  TRawMember carol(world.Port(), "CAR00003", "carol");
  ASSERT_TRUE(carol.LogOn());
  ASSERT_EQ(std::to_string(carol.Job()), oldJob) << "the freed job number goes to the next";
  ASSERT_TRUE(carol.EnterBand("BANDA", 1));
  TRawMember bobAgain(world.Port(), "BOB00002", "bob");
  ASSERT_TRUE(bobAgain.LogOn());
  ASSERT_TRUE(bobAgain.EnterBand("BANDA", 1));
  const std::string newJob = std::to_string(bobAgain.Job());

  c->Type(":fkey F1");
  c->Type("お返事です");
  EXPECT_TRUE(bobAgain.WaitFor("(Page:taro) お返事です")) << c->Transcript();
  carol.Send("/time");  // whatever carol was sent arrives before the answer to this
  ASSERT_TRUE(carol.WaitFor("ご利用時間"));
  EXPECT_EQ(carol.Transcript().find("お返事です"), std::string::npos);
  EXPECT_EQ(c->Quit(), 0);
  const auto sent = c->Tagged("send");
  EXPECT_TRUE(Contains(sent, "/who BOB00002"));
  EXPECT_TRUE(Contains(sent, "/page " + newJob + " (Page:taro) お返事です")) << c->Transcript();
  EXPECT_FALSE(Contains(sent, "/page " + oldJob + " (Page:taro) お返事です"));
}

// Bob pages the program and leaves: an answer to his job is held by the page queue until the
// host says who has the job, which it never does now.
class PageQueueSettings : public ::testing::Test {
 protected:
  void PagedByBobWhoLeaves() {
    ASSERT_TRUE(world.Ready());
    TRawMember bob(world.Port(), "BOB00002", "bob");
    ASSERT_TRUE(bob.LogOn()) << bob.Transcript();
    ASSERT_TRUE(bob.EnterBand("BANDA", 1)) << bob.Transcript();
    c = world.Start();
    ASSERT_TRUE(world.LogOnToBand(kEngine)) << c->Transcript();
    bobJob = std::to_string(bob.Job());
    bob.Send("/page " + std::to_string(world.OwnJob()) + " ねえ");
    ASSERT_TRUE(c->WaitFor("[etc 2] ねえ")) << c->Transcript();
    bob.Send("/off");
    ASSERT_TRUE(bob.WaitFor("接続を終了します"));
  }
  TE2eWorld world;
  TCorvelRun* c = nullptr;
  std::string bobJob;
};

// Off, every page goes at once; a page sent is no received page, so the page the resend key
// answers stays the one received.
TEST_F(PageQueueSettings, WithTheQueueOffAPageGoesAtOnceAndLeavesTheLastReceivedPage) {
  world.SetSetting("Etc", "PageQueue", "0");
  PagedByBobWhoLeaves();
  c->Type(":fkey F1");
  c->Type("はい");
  EXPECT_TRUE(c->WaitFor("[send] /page " + bobJob + " (Page:taro) はい")) << c->Transcript();
  c->Type("/page 99 だれ？");
  ASSERT_TRUE(c->WaitFor("[send] /page 99")) << c->Transcript();
  c->Type(":state");
  ASSERT_TRUE(c->WaitFor("[state end]"));
  EXPECT_EQ(StateValue(*c, "LastReceivedJob"), bobJob) << c->Transcript();
  EXPECT_EQ(StateValue(*c, "LastReceivedID"), "BOB00002");
  EXPECT_EQ(c->Quit(), 0);
}

TEST_F(PageQueueSettings, TheHeldPageIsDroppedAfterTheTimeOutOfTheSettings) {
  world.SetSetting("Etc", "PageQueueInterval", "1");
  PagedByBobWhoLeaves();
  c->Type(":fkey F1");
  c->Type("はい");
  EXPECT_TRUE(c->WaitFor("[etc 4] ☆PAGE送信がTimeOut(1s)しました。[BOB00002:宛て]"))
      << c->Transcript();
  EXPECT_EQ(c->Quit(), 0);
  EXPECT_FALSE(Contains(c->Tagged("send"), "/page " + bobJob + " (Page:taro) はい"))
      << c->Transcript();
}

TEST_F(PagesTest, AwayModeAnswersAPageAndTheRemoteKeywordsAreAnswered) {
  c->Type("/be on");
  ASSERT_TRUE(c->WaitFor("[etc 4] ☆離席モードがセットされました。")) << c->Transcript();
  ASSERT_TRUE(c->WaitFor("[send] /handle 離席中：taro")) << c->Transcript();

  Page(*bob, "いますか？");
  EXPECT_TRUE(bob->WaitFor("ただいま離席してます。（自動返信）")) << c->Transcript();

  // Lower case and blanks around it: still the keyword.
  Page(*bob, " riseki_off ");
  EXPECT_TRUE(c->WaitFor("[etc 4] ☆遠隔操作により離席モードをＯＦＦにします")) << c->Transcript();
  EXPECT_TRUE(bob->WaitFor("【コルベルより】離席モードをＯＦＦにしました")) << bob->Transcript();
  Page(*bob, "CORVEL_VERSION");
  EXPECT_TRUE(c->WaitFor("[etc 4] ☆バージョンの照会がありました")) << c->Transcript();
  EXPECT_TRUE(bob->WaitFor("【コルベルより】Ver1.39n13")) << bob->Transcript();

  c->Type(":state");
  ASSERT_TRUE(c->WaitFor("[state end]"));
  EXPECT_EQ(StateValue(*c, "AwayMode"), "0");
  EXPECT_EQ(StateValue(*c, "OwnHandle"), "taro");
  EXPECT_EQ(c->Quit(), 0);
}

}  // namespace
}  // namespace corvel::e2e
