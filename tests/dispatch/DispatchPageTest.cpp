// Private messages, profile capture, own status, automatic replies and remote keywords.
#include <gtest/gtest.h>

#include "Sjis.h"
#include "Transcript.h"
#include "settings/GenRegist.h"

namespace corvel {
namespace {
using test::Sj;
using test::TTranscript;

const std::string kSend = "  ABC12345  のユーザーからのメッセージです－";
// A job page: job １２ from column 11, the ID at column 26.
const std::string kJobPage = "   JOB    １２           ABC12345";

TEST(DispatchPage, SendHeaderThenBody) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.ids.Put("ABC12345", Sj("はな"));
  t.Recv(kSend);
  const std::string notice = "☆ABC12345(はな)からのメッセージを受信しました[10:00:00]";
  EXPECT_TRUE(
      t.Is({"input.RetrievePage(2,ABC12345,,はな)", "main.DrawLine(ABC12345,,0,,A,ABC12345,はな)",
            "ids.UpdateDate(ABC12345)", "log.Page: " + notice, "etc2: " + notice, "post.Restore"}));
  EXPECT_EQ(t.input.ResendTarget, "ABC12345");
  EXPECT_EQ(t.input.LastSender, "ABC12345");
  t.Recv("hello there");
  EXPECT_TRUE(t.Is({"pages.DrawLine(,ABC12345,hello there,はな)", "users.AddCommonList(ABC12345)",
                    "log.Page: hello there", "etc2: hello there"}));
  EXPECT_EQ(t.input.ListingState, 0);
  t.Recv("after the body");  // the window has closed: ordinary text again
  EXPECT_TRUE(t.Is({"log.Etc: after the body", "etc0: after the body"}));
}

TEST(DispatchPage, JobPageRepliesByJobAndOpensReplyWindow) {
  TTranscript t;
  t.mainState.AutoReplyPage = true;
  t.Recv(kJobPage);
  EXPECT_TRUE(t.Has({"etc2: ☆JOB 12 (ABC12345：ABC12345)からのメッセージを受信しました[10:00:00]",
                     "post.EnterChat"}));
  EXPECT_EQ(t.input.ResendTarget, "12");
  t.Recv("hi");
  EXPECT_TRUE(t.Has({"repage.Post(ABC12345,12,,hi)", "pages.DrawLine(12,ABC12345,hi,)"}));
}

TEST(DispatchPage, BodyWindowEndsAfterFourLines) {
  TTranscript t;
  t.Recv(kSend);
  t.input.ListingState = 0;  // a command reply in between reset the listing state
  t.Recv("(3,x)talk");
  t.Recv("(3,x)talk");
  t.Mark();
  t.Recv("late text");  // the fourth line: window still open
  EXPECT_TRUE(t.Has({"pages.DrawLine(,ABC12345,late text,)"}));
  t.Recv(kSend);
  for (int i = 0; i < 4; ++i) t.Recv("(3,x)talk");
  t.Mark();
  t.Recv("too late");
  EXPECT_TRUE(t.Is({"log.Etc: too late", "etc0: too late"}));
}

TEST(DispatchPage, NoPageSenderIsNeitherShownNorLoggedButNotified) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.input.NoPageList = {"ABC12345"};
  t.input.NoPageNotice = true;
  t.input.NoPageMessage = Sj("ただいま受け付けていません");
  t.Recv(kSend);
  t.Recv("buy now");
  EXPECT_TRUE(t.Has({"send: /send ABC12345 ただいま受け付けていません"}));
  EXPECT_TRUE(t.HasNo("etc"));
  EXPECT_TRUE(t.HasNo("log.Page"));
  EXPECT_TRUE(t.HasNo("ids.UpdateDate"));
  EXPECT_TRUE(t.HasNo("pages.DrawLine"));
}

TEST(DispatchPage, AwayModeRepliesToPagesInTurn) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.input.AwayMode = true;
  t.input.AutoPageMessages = {Sj("離席中です"), Sj("まだ離席中")};
  t.Recv(kSend);
  EXPECT_TRUE(t.Has({"etc2: ☆ABC12345(ABC12345)からのメッセージを受信しました[10:00:00]"}));
  EXPECT_TRUE(t.HasNo("queue.Add"));  // the body comes first
  t.Recv("body");
  EXPECT_TRUE(t.Has(
      {"queue.Add(,ABC12345,(%p:%h)離席中です,)", "etc3: /send ABC12345 (%p:%h) 離席中です"}));
  t.loop.Advance(60000);
  t.Recv(kSend);
  t.Recv("body");
  EXPECT_TRUE(t.Has({"queue.Add(,ABC12345,(%p:%h)まだ離席中,)"}));
  EXPECT_EQ(t.input.PageReplyIndex, 0);  // wrapped
  t.loop.Advance(60000);
  t.input.AwayMode = false;
  t.Recv(kSend);
  t.Recv("body");
  EXPECT_TRUE(t.HasNo("queue.Add"));
}

TEST(DispatchPage, AwayModeAnswersTalkThatCallsTheUser) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.input.OwnHandle = Sj("たろう");
  t.input.AwayMode = true;
  t.input.AutoOpenMessages = {Sj("離席中")};
  t.Recv("(3,ABC12345,はな)＞たろう元気？");
  EXPECT_TRUE(t.Has({"send: 離席中＞はなさん"}));
  t.Recv("(3,ABC12345,はな)こんにちは");
  EXPECT_TRUE(t.HasNo("send"));
}

// Two programs away at once, or a partner who goes on: one automatic reply a minute per
// partner, page or talk, and none to an automatic reply.
TEST(DispatchPage, AwayRepliesAreAtMostOneAMinuteAndNeverToAnAutomaticReply) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.input.OwnHandle = Sj("たろう");
  t.input.AwayMode = true;
  t.input.AutoPageMessages = {Sj("ただいま離席してます。（自動返信）")};
  t.input.AutoOpenMessages = {Sj("ただいま離席してます。（自動応答）")};
  auto replies = [&] {
    int n = 0;
    for (const std::string& e : t.Since())
      if (e.rfind("queue.Add", 0) == 0 || e.rfind("send: ただいま", 0) == 0) ++n;
    t.Mark();
    return n;
  };
  t.Recv(kSend);
  t.Recv("(Page:hana) ねえ");
  EXPECT_EQ(replies(), 1);
  // Within the minute: neither another page nor talk calling the user gets one.
  t.loop.Advance(59000);
  t.Recv(kSend);
  t.Recv("(Page:hana) まだ？");
  t.Recv("(3,ABC12345,はな)＞たろう まだ？");
  EXPECT_EQ(replies(), 0);
  // Another partner is answered meanwhile.
  t.Recv("(3,BCD23456,じろう)＞たろう やあ");
  EXPECT_EQ(replies(), 1);
  // After the minute, but the page is an automatic reply: of this program's kind ...
  t.loop.Advance(1000);
  t.Recv(kSend);
  t.Recv("(Page:hana) ただいま離席してます。（自動返信）");
  t.Recv(kSend);
  t.Recv("【コルベルより】Ver1.39n13");
  t.Recv("(3,ABC12345,はな)＞たろう ただいま離席してます。（自動応答）");
  EXPECT_EQ(replies(), 0);
  // ... then an ordinary page is answered again.
  t.Recv(kSend);
  t.Recv("(Page:hana) もしもし");
  EXPECT_EQ(replies(), 1);
}

TEST(DispatchPage, ProfileCaptureAsksAndStores) {
  TTranscript t;
  t.ids.Put("ABC12345", "hana");
  t.input.ProfileWanted = true;
  t.input.ProfileID = "ABC12345";
  t.ui.QueueAnswer("OK");
  t.Recv("line one");
  t.Recv("line two");
  EXPECT_TRUE(t.Is({"etc5: line one", "etc5: line two"}));
  t.Recv("◆このコマンドはパラメーターが必要です◆");
  EXPECT_TRUE(
      t.Is({"box: ABC12345のﾌﾟﾛﾌｨｰﾙを登録／追加しますか？", "ids.AddProfileData(ABC12345,2)"}));
  EXPECT_FALSE(t.input.ProfileWanted);
  // Without a capture the notice is ordinary text.
  t.Recv("◆このコマンドはパラメーターが必要です◆");
  EXPECT_TRUE(t.Has({"etc0: ◆このコマンドはパラメーターが必要です◆"}));
}

TEST(DispatchPage, NoProfileAnswerStoresNothingAndAsksNothing) {
  TTranscript t;
  t.ids.Put("ABC12345", "hana");
  t.input.ProfileWanted = true;
  t.input.ProfileID = "ABC12345";
  t.Recv("－該当する利用者のプロフィールはありません－");
  t.Recv("◆このコマンドはパラメーターが必要です◆");
  EXPECT_TRUE(t.HasNo("box"));
  EXPECT_TRUE(t.HasNo("ids.AddProfileData"));
  EXPECT_EQ(t.input.ProfileID, "");
}

TEST(DispatchPage, OwnListingRowSynchronisesOwnStatus) {
  TTranscript t;
  t.windows.ownID = "ABC12345";
  t.Recv("  5   12S ABC12345 newname");
  EXPECT_TRUE(t.Has({"input.Scramble(ｽｸﾗﾝﾌﾞﾙ中)", "terminal.SetOwnHandle(newname)",
                     "input.EnteredCB", "input.ShowChannel", "input.RebuildTalkFormat"}));
  EXPECT_EQ(t.input.CurrentChannel, 12);
  EXPECT_EQ(t.input.OwnHandle, "newname");
  t.Recv("  5    12 ABC12345 newname");
  EXPECT_TRUE(t.Is(
      {"input.RetrievePage(1,ABC12345,5,ABC12345)", "input.PopSFunction(ABC12345,0,1)",
       "input.RetrieveHandle(12,newname,ABC12345)", "input.Scramble()", "input.RebuildTalkFormat",
       "queue.OnWhoAnswer(5,ABC12345)", "main.DrawLine(ABC12345,  5,0, 12, ,newname,)",
       "log.Etc:   5    12 ABC12345 newname", "etc1:   5    12 ABC12345 newname", "post.Restore"}));
  // Channel 999 is the last one the own row moves the program to.
  t.Recv("  5   999 ABC12345 newname");
  EXPECT_EQ(t.input.CurrentChannel, 999);
}

TEST(DispatchPage, ListingOfAnotherOwnIdSwitchesToIt) {
  TTranscript t;
  t.windows.ownID = "AAA00001";
  t.windows.ownIDs = {"AAA00001", "ABC12345"};
  t.input.CommandReplyWindow = 3;
  t.Recv(" JOB   CH  ID       HANDLE");
  t.Recv("  5    12 ABC12345 hana");
  EXPECT_TRUE(t.Has({"datasets.SelectID(ABC12345)", "input.Deferred(/j)"}));
  EXPECT_EQ(t.input.CommandReplyWindow, 10);
}

struct TRemoteCase {
  const char* body;
  const char* group;  // the sender's group, "" for unregistered
  bool away;
  std::vector<std::string> expected;
  bool autoOff = false;  // automatic disconnection already on, with a limit of 60 minutes
};

class DispatchRemote : public ::testing::TestWithParam<TRemoteCase> {};

TEST_P(DispatchRemote, NoticeAndAnswer) {
  const TRemoteCase& c = GetParam();
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.input.AwayMode = c.away;
  t.input.AutoOffEnabled = c.autoOff;
  t.input.AutoOffMinutes = 60;
  if (*c.group) t.ids.Put("ABC12345", "hana", c.group);
  t.Recv(kSend);
  t.Mark();
  t.Recv(c.body);
  EXPECT_TRUE(t.Has(c.expected));
  EXPECT_TRUE(t.HasNo("repage"));
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, DispatchRemote,
    ::testing::Values(
        TRemoteCase{" corvel_check ",
                    "A",
                    false,
                    {"send: /send ABC12345 【コルベルより】リモートオフの権限があります",
                     "etc4: ☆リモートオフ権限の照会がありました"}},
        TRemoteCase{"　corvel_check　",
                    "A",
                    false,
                    {"send: /send ABC12345 【コルベルより】リモートオフの権限があります"}},
        TRemoteCase{"CORVEL_CHECK",
                    "E",
                    false,
                    {"send: /send ABC12345 【コルベルより】リモートオフの権限がありません"}},
        TRemoteCase{"CORVEL_OFF",
                    "",
                    false,
                    {"send: /send ABC12345 【コルベルより】リモートオフの権限がありません",
                     "etc4: ☆遠隔操作の自動切断をキャンセルしました。（権限なし）"}},
        TRemoteCase{"CORVEL_OFF",
                    "B",
                    false,
                    {"input.ShowAutoOff",
                     "send: /send ABC12345 【コルベルより】自動切断が5分にセットされました",
                     "etc4: ☆自動切断（5分）が遠隔操作によりセットされました。"}},
        TRemoteCase{"CORVEL_OFF",
                    "A",
                    false,
                    {"input.ShowAutoOff",
                     "send: /send ABC12345 【コルベルより】自動切断が5分にセットされました"},
                    true},
        TRemoteCase{"RISEKI_OFF",
                    "",
                    true,
                    {"input.SetRisekiMode(0)",
                     "send: /send ABC12345 【コルベルより】離席モードをＯＦＦにしました",
                     "etc4: ☆遠隔操作により離席モードをＯＦＦにします"}},
        TRemoteCase{
            "RISEKI_OFF",
            "",
            false,
            {"send: /send ABC12345 【コルベルより】離席モードはすでにＯＦＦになっています"}},
        TRemoteCase{"corvel_version",
                    "",
                    false,
                    {"send: /send ABC12345 【コルベルより】Ver1.39n13",
                     "etc4: ☆バージョンの照会がありました"}}));

TEST(DispatchRemoteKeywords, OffWithShorterActiveLimitChangesNothing) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.input.AutoOffEnabled = true;
  t.input.AutoOffMinutes = 3;
  t.ids.Put("ABC12345", "hana", "A");
  t.Recv(kSend);
  t.Recv("CORVEL_OFF");
  EXPECT_TRUE(
      t.Has({"send: /send ABC12345 【コルベルより】自動切断機能はすでにＯＮになっています。（3分）",
             "etc4: ☆遠隔操作による自動切断をキャンセルしました。"}));
  EXPECT_EQ(t.input.AutoOffMinutes, 3);
}

TEST(DispatchRemoteKeywords, DisconnectOnlyForThePrivilegedId) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.mainState.AutoReplyPage = true;
  t.Recv(kSend);
  t.Recv("CORVEL_DISCONNECT");  // an ordinary body from anyone else
  EXPECT_TRUE(t.Has({"repage.Post(ABC12345,,,CORVEL_DISCONNECT)"}));
  EXPECT_TRUE(t.HasNo("send"));
  t.Recv("  CVL00001  のユーザーからのメッセージです－");
  t.Recv("corvel_disconnect");
  EXPECT_TRUE(
      t.Has({"send: /send CVL00001 【コルベルより】特別権限により切断しました。", "input.ExitCB",
             "send: /OFF", "send: OFF", "etc4: ☆「たばる」特別権限により切断されました。"}));
  EXPECT_TRUE(t.HasNo("repage"));
}

TEST(DispatchRemoteKeywords, BodyWithOtherTextMatchesNothing) {
  TTranscript t;
  t.input.CurrentChannel = 3;
  t.Recv(kSend);
  t.Recv("CORVEL_CHECK please");
  EXPECT_TRUE(t.HasNo("send"));
}

TEST(DispatchRemoteKeywords, PrivilegedIdComesFromTheSettings) {
  test::TTempDir dir;
  THive hive(dir.File("registry.reg"));
  TRegSettings reg(hive);
  EXPECT_EQ(TRemoteKeywords::ReadPrivilegedID(reg), "CVL00001");
  reg.WriteRegString("Etc", "PrivilegedID", "XYZ99999");
  EXPECT_EQ(TRemoteKeywords::ReadPrivilegedID(reg), "XYZ99999");
}

}  // namespace
}  // namespace corvel
