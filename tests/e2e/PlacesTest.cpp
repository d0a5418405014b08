// The other chat places against the simulated host: a forum's real-time conference, the chat
// rooms, and the monitor view of a second CB channel.
#include <gtest/gtest.h>

#include "E2eText.h"

namespace corvel::e2e {
namespace {

constexpr int kEngine = 1;  // any engine does; each has its own log-on test

class PlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Ready());
    ASSERT_TRUE(bob.LogOn()) << bob.Transcript();
    c = world.Start();
  }
  void FirstRun(const std::string& place) {
    c->Type(":firstrun IDEdit=ABC12345 Kakin=0 " + place + " Handlename=taro");
    c->Type(":engine " + std::to_string(kEngine));
  }

  TE2eWorld world;
  TRawMember bob{world.Port(), "BOB00002", "bob"};
  TCorvelRun* c = nullptr;
};

TEST_F(PlacesTest, TheForumConferenceIsEnteredTalksBothWaysAndCarriesASendAndItsAnswer) {
  bob.Send("do FCORVEL/rtc/1");
  ASSERT_TRUE(bob.WaitFor("－リアルタイム会議開始 (終了:/E)－")) << bob.Transcript();
  bob.Send("/handle bob");
  ASSERT_TRUE(bob.WaitFor("ハンドルを変更しました: bob")) << bob.Transcript();

  FirstRun("Forum=FCORVEL");
  c->Type(":navigate ExeCuted=1 ForumName=FCORVEL GoHandle=1 HandleName=taro GoChannel=1 "
          "ChannelCode=1");
  ASSERT_TRUE(c->WaitFor("[etc 0] －リアルタイム会議開始 (終了:/E)－")) << c->Transcript();
  // The last answer of the commands the program sends on arrival.
  ASSERT_TRUE(c->WaitFor("ＩＤ表示を開始します")) << c->Transcript();

  c->Type("会議室のみなさん、こんにちは");
  EXPECT_TRUE(bob.WaitFor("(1,taro) 会議室のみなさん、こんにちは")) << bob.Transcript();
  bob.Send("ようこそ、たろうさん");
  EXPECT_TRUE(c->WaitFor("[main] (1,BOB00002,bob) ようこそ、たろうさん")) << c->Transcript();

  c->Type("/send BOB00002 あとで少しいいですか");
  EXPECT_TRUE(bob.WaitFor("ABC12345")) << bob.Transcript();
  EXPECT_TRUE(bob.WaitFor("あとで少しいいですか")) << bob.Transcript();
  bob.Send("/send ABC12345 もちろんです");
  EXPECT_TRUE(c->WaitFor("[etc 2] ☆BOB00002(")) << c->Transcript();
  EXPECT_TRUE(c->WaitFor("[etc 2] もちろんです")) << c->Transcript();

  // The conference path carries no handle: the own row of a listing after the handle command
  // is what tells the program its handle there.
  c->Type("/job");
  ASSERT_TRUE(c->WaitFor(" 1 ABC12345 taro")) << c->Transcript();
  c->Type(":state");
  ASSERT_TRUE(c->WaitFor("[state end]")) << c->Transcript();
  EXPECT_EQ(c->Quit(), 0) << c->Transcript();
  EXPECT_EQ(StateValue(*c, "CurrentChannel"), "1");
  EXPECT_EQ(StateValue(*c, "OwnHandle"), "taro");
  const auto sent = c->Tagged("send");
  EXPECT_TRUE(Contains(sent, "do FCORVEL/rtc/1")) << c->Transcript();
  EXPECT_TRUE(Contains(sent, "/handle taro"));
  EXPECT_TRUE(Contains(sent, "/send BOB00002 あとで少しいいですか"));
}

TEST_F(PlacesTest, AChatRoomIsCreatedJoinedByAnotherMemberTalkedInAndLeft) {
  FirstRun("Band=BandA");
  c->Type(":navigate ExeCuted=1 ForumName=CR GoHandle=1 HandleName=taro CreateRoom=1 "
          "RoomTitle=\"夜の部屋\"");
  ASSERT_TRUE(c->WaitFor("[etc 0] 「夜の部屋」に入りました")) << c->Transcript();

  bob.Send("do CR/2/1/1/bob/");
  ASSERT_TRUE(bob.WaitFor("「夜の部屋」に入りました")) << bob.Transcript();
  EXPECT_TRUE(c->WaitFor("「bob(BOB00002)」が入室しました－")) << c->Transcript();

  c->Type("いらっしゃい");
  EXPECT_TRUE(bob.WaitFor("いらっしゃい")) << bob.Transcript();
  bob.Send("おじゃまします");
  EXPECT_TRUE(c->WaitFor("[main] (1,bob) おじゃまします")) << c->Transcript();
  bob.Send("/e");
  EXPECT_TRUE(c->WaitFor("「bob(BOB00002)」が退室しました－")) << c->Transcript();

  EXPECT_EQ(c->Quit(), 0) << c->Transcript();
  const auto sent = c->Tagged("send");
  EXPECT_TRUE(Contains(sent, "do CR/2/2/夜の部屋/1/1/taro/")) << c->Transcript();
  EXPECT_TRUE(Contains(sent, "いらっしゃい"));
  // Room notices are shown, never taken for talk.
  EXPECT_FALSE(Contains(c->Tagged("main"), "－ No.１「bob(BOB00002)」が退室しました－"));
}

TEST_F(PlacesTest, AChatRoomOfAnotherMemberIsEnteredByItsNumber) {
  bob.Send("do CR/2/2/昼の部屋/1/1/bob/");
  ASSERT_TRUE(bob.WaitFor("「昼の部屋」に入りました")) << bob.Transcript();

  FirstRun("Band=BandA");
  c->Type(":navigate ExeCuted=1 ForumName=CR GoHandle=1 HandleName=taro GoChannel=1 "
          "ChannelCode=1");
  ASSERT_TRUE(c->WaitFor("[etc 0] 「昼の部屋」に入りました")) << c->Transcript();
  EXPECT_TRUE(bob.WaitFor("「taro(ABC12345)」が入室しました－")) << bob.Transcript();
  bob.Send("どうぞごゆっくり");
  EXPECT_TRUE(c->WaitFor("[main] (1,bob) どうぞごゆっくり")) << c->Transcript();
  c->Type("ありがとう");
  EXPECT_TRUE(bob.WaitFor("(1,taro) ありがとう")) << bob.Transcript();

  EXPECT_EQ(c->Quit(), 0) << c->Transcript();
  EXPECT_TRUE(Contains(c->Tagged("send"), "do CR/2/1/1/taro/")) << c->Transcript();
}

TEST_F(PlacesTest, TheMonitorViewShowsTheTalkOfTheMonitoredChannel) {
  ASSERT_TRUE(bob.EnterBand("BANDA", 2)) << bob.Transcript();
  ASSERT_TRUE(world.LogOnToBand(kEngine, 1)) << c->Transcript();
  c->Type("/mon 2");
  EXPECT_TRUE(c->WaitFor("[monitor] ☆モニタを開始します(2)")) << c->Transcript();
  ASSERT_TRUE(c->WaitFor("[etc 0] －モニタを開始しました: 2－")) << c->Transcript();
  bob.Send("二番からこんばんは");
  EXPECT_TRUE(c->WaitFor("[monitor] (2,BOB00002,bob) 二番からこんばんは")) << c->Transcript();
  c->Type(":state");
  ASSERT_TRUE(c->WaitFor("[state end]")) << c->Transcript();
  EXPECT_EQ(StateValue(*c, "MonitorChannel"), "2");

  c->Type("/unmon");
  EXPECT_TRUE(c->WaitFor("[monitor] ☆モニタを解除します")) << c->Transcript();
  c->Type(":state");
  ASSERT_TRUE(c->WaitFor("[state end]")) << c->Transcript();
  EXPECT_EQ(c->Quit(), 0) << c->Transcript();
  EXPECT_EQ(StateValue(*c, "MonitorChannel"), "0");
  // Talk of the monitored channel stays out of the main view.
  EXPECT_FALSE(Contains(c->Tagged("main"), "(2,BOB00002,bob) 二番からこんばんは"));
}

}  // namespace
}  // namespace corvel::e2e
