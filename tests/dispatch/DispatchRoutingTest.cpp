// Where each kind of host line ends up: views and display kinds, logs, pick lists, requests.
#include <gtest/gtest.h>

#include "HostForms.h"
#include "Sjis.h"
#include "Transcript.h"

namespace corvel {
namespace {
using test::Sj;
using test::TTranscript;

const std::string kRow = "  5    12 ABC12345 hana";  // job 5, channel 12
const std::string kHeader = " JOB   CH  ID       HANDLE";

TEST(DispatchRouting, TalkOfCurrentMonitoredAndOtherChannels) {
  TTranscript t;
  t.input.CurrentChannel = 12;
  t.input.MonitorChannel = 7;
  t.Recv("(12,ABC12345,hana)hello");
  EXPECT_TRUE(
      t.Is({"main.DrawLine(ABC12345,,0, 12, ,hana,)", "input.SetHandleToF(hana,ABC12345,1)",
            "log.Main: (12,ABC12345,hana)hello", "main: (12,ABC12345,hana)hello", "post.Restore"}));
  t.Recv("(7,hana)psst");
  EXPECT_TRUE(t.Is({"log.Main: (7,hana)psst", "monitor: (7,hana)psst", "post.Restore"}));
  t.Recv("(3,DEF67890,x)elsewhere");
  EXPECT_TRUE(t.Is({"main.DrawLine(DEF67890,,0,  3, ,x,)", "log.Main: (3,DEF67890,x)elsewhere",
                    "main: (3,DEF67890,x)elsewhere", "post.Restore"}));
  EXPECT_NE(t.LogFile().find("(7,hana)psst\r\n"), std::string::npos);
}

TEST(DispatchRouting, TalkAtThePromptAsksToEnterChat) {
  TTranscript t;
  t.Recv("(TALK,hana)hi");
  EXPECT_TRUE(
      t.Is({"log.Main: (TALK,hana)hi", "main: (TALK,hana)hi", "post.EnterChat", "post.Restore"}));
}

TEST(DispatchRouting, OrdinaryTextAndEmptyNotification) {
  TTranscript t;
  t.input.CurrentChannel = 1;
  t.Recv("just text");
  EXPECT_TRUE(t.Is({"log.Etc: just text", "etc0: just text"}));
  t.Recv("/Notification null");
  EXPECT_TRUE(t.Is({"log.Etc: ", "etc0: "}));
}

TEST(DispatchRouting, RepairedLineShownAfterTheNoticeAndTheLineAsReceived) {
  TTranscript t;
  std::string broken = "ab\xFD" + Sj("あ") + "c\xFF";
  t.RecvBytes(broken);
  EXPECT_TRUE(t.Is({"log.Etc: ab" + std::string("あ") + "c\xEF\xBF\xBD",
                    "etc4: ☆文字化けと思われる文字列を矯正しました。(元のデータ)",
                    "etc4: " + test::Utf(broken), "etc0: abあc\xEF\xBF\xBD"}));
  // A stray lead byte before "(" goes too, and the talk line is recognised.
  t.RecvBytes("\x81(12,hana)x");
  EXPECT_TRUE(t.Has({"log.Main: (12,hana)x", "main: (12,hana)x"}));
  // The last byte is kept whatever it is.
  t.RecvBytes("ab\xFD");
  EXPECT_TRUE(t.Is({"log.Etc: ab\xEF\xBF\xBD", "etc0: ab\xEF\xBF\xBD"}));
}

TEST(DispatchRouting, ListingRowsByListingState) {
  struct TCase {
    int users, command, who;  // reply windows before the header
    int state;                // ListingState the header sets
    bool inEtc;               // rows shown in the auxiliary view
    bool inUserLog;
  } cases[] = {{0, 0, 0, 0, true, false},
               {1, 0, 0, 0, true, false},  // the window closes on the header's own line
               {5, 0, 0, 2, false, true},
               {0, 0, 5, 3, false, false},
               {0, 5, 0, 4, false, false}};
  for (const TCase& c : cases) {
    TTranscript t;
    t.input.CurrentChannel = 3;
    t.input.UsersReplyWindow = c.users;
    t.input.CommandReplyWindow = c.command;
    t.input.WhoReplyWindow = c.who;
    t.Recv(kHeader);
    EXPECT_EQ(t.input.ListingState, c.state);
    EXPECT_EQ(t.input.UsersReplyWindow + t.input.CommandReplyWindow + t.input.WhoReplyWindow, 0);
    t.Recv(kRow);
    std::vector<std::string> got = t.Since();
    auto has = [&](const std::string& e) {
      return std::find(got.begin(), got.end(), e) != got.end();
    };
    EXPECT_EQ(has("etc1: " + kHeader), c.inEtc) << t.Dump();
    EXPECT_EQ(has("etc1: " + kRow), c.inEtc) << t.Dump();
    EXPECT_EQ(has("log.Etc: " + kRow), c.inEtc) << t.Dump();
    EXPECT_EQ(has("log.User: " + kHeader), c.inUserLog) << t.Dump();
    EXPECT_EQ(has("log.User: " + kRow), c.inUserLog) << t.Dump();
    // Every row tells the slots, the pick list and the page queue, whatever the state.
    EXPECT_TRUE(has("input.RetrieveHandle(12,hana,ABC12345)")) << t.Dump();
    EXPECT_TRUE(has("main.DrawLine(ABC12345,  5,0, 12, ,hana,)")) << t.Dump();
    EXPECT_TRUE(has("queue.OnWhoAnswer(5,ABC12345)")) << t.Dump();
    EXPECT_EQ(has("post.Restore"), c.state != 4) << t.Dump();
  }
}

TEST(DispatchRouting, PickListsShowJobsAndChannelsInThreeColumns) {
  struct TCase {
    const char *job, *channel, *shownJob, *shownChannel;
  } cases[] = {{"1", "999S", "  1", "999S"},
               {"123", "999", "123", "999"},
               {"999", "1", "999", "  1"},
               {"7", "TALK", "  7", "TALK"},
               {"12", "5", " 12", "  5"}};
  for (const TCase& c : cases) {
    TTranscript t;
    t.Recv(test::ListRow(" ", c.job, c.channel, "ABC12345", "hana"));
    EXPECT_TRUE(t.Has({"main.DrawLine(ABC12345," + std::string(c.shownJob) + ",0," +
                       c.shownChannel + ", ,hana,)"}))
        << c.channel;
  }
}

TEST(DispatchRouting, RegisteredRowIsRewrittenWithGroupAndHandle) {
  TTranscript t;
  t.ids.Put("ABC12345", {Sj("はな"), "", "", "C", false, true});
  t.Recv(kRow);
  EXPECT_TRUE(t.Has({"input.RetrievePage(1,ABC12345,5,はな)",
                     "main.DrawLine(ABC12345,  5,1, 12,C,hana,はな)",
                     "etc1: " + kRow + std::string(40 - kRow.size(), ' ') + " C はな"}));
}

TEST(DispatchRouting, AutoGetRegistersNewIdsOfListings) {
  TTranscript t;
  t.mainState.AutoGet = true;
  t.mainState.AutoGetGroup = "B";
  t.windows.retrievePageAnswer = false;
  t.Recv(kRow);
  EXPECT_TRUE(
      t.Has({"input.RetrievePage(1,ABC12345,5,hana)", "input.PopSFunction(ABC12345,1,0)",
             "ids.AddData(ABC12345,hana,B)", "main.DrawLine(ABC12345,  5,0, 12,B,hana,hana)"}));
  // Talk does not register.
  t.Recv("(12,DEF67890,x)y");
  EXPECT_TRUE(t.HasNo("ids.AddData"));
}

TEST(DispatchRouting, WhoRowsAndHeader) {
  TTranscript t;
  t.input.CurrentChannel = 2;
  t.ids.Put("ABC12345", {Sj("はな"), "", "", "A"});
  t.Recv("ID        Name (handle)    Send");
  EXPECT_TRUE(t.Is({"log.User: ID        Name (handle)    Send",
                    "etc1: ID        Name (handle)    Send Group 登録Handle"}));
  t.Recv("ABC12345  hana");
  EXPECT_TRUE(t.Is({"users.AddUSTList(ABC12345  hana)",
                    "etc1: ABC12345  hana" + std::string(16, ' ') + "   (A)  はな"}));
  t.input.UsersRunning = true;
  t.Recv("DEF67890  momo");
  EXPECT_TRUE(t.Is({"users.AddUSTList(DEF67890  momo)", "log.User: DEF67890  momo"}));
  t.Recv("◆入力データエラー◆");
  EXPECT_TRUE(t.Is({"etc4: ☆/uコマンド終了", "post.UserListRefresh"}));
  EXPECT_FALSE(t.input.UsersRunning);
  t.Recv("◆入力データエラー◆");  // without a listing running: nowhere
  EXPECT_TRUE(t.Is({}));
}

TEST(DispatchRouting, ModeBannersSwitchTheChatMode) {
  struct TCase {
    const char* line;
    int mode;
  } cases[] = {{"*Welcome to CB Band A", 0},
               {"－リアルタイム会議開始 (終了:/E)－", 1},
               {"「ロビー」に入りました", 2}};
  for (const TCase& c : cases) {
    TTranscript t;
    t.mainState.ChatMode = 1 - c.mode % 2;
    t.Recv(c.line);
    EXPECT_EQ(t.mainState.ChatMode, c.mode) << c.line;
    EXPECT_TRUE(t.Is({"input.SwitchCBMode", "log.Etc: " + std::string(c.line),
                      "etc0: " + std::string(c.line), "post.EnterChat"}));
  }
}

TEST(DispatchRouting, RoomNoticesOnlyActInChatRooms) {
  std::string enter = "－ No.１「はな(ABC12345)」が入室しました－";
  std::string leave = "－ No.１「はな(ABC12345)」が退室しました－";
  TTranscript t;
  t.Recv(enter);
  t.Recv(leave);
  EXPECT_TRUE(t.Is({}));  // outside CR mode: nowhere
  t.mainState.ChatMode = 2;
  t.Recv(enter);
  EXPECT_TRUE(t.Is({"input.SetHandleToF(はな,ABC12345,1)", "log.Etc: " + enter, "etc0: " + enter}));
  t.Recv(leave);
  EXPECT_TRUE(t.Is({"main.ClearUser(ABC12345)", "log.Etc: " + leave, "etc0: " + leave}));
}

TEST(DispatchRouting, ConferenceListingAndMorePrompt) {
  TTranscript t;
  std::string header = "番号　　開始日時　ID　　　　題名　　　　　　　　　　　　　　　人数";
  t.Recv(header);
  EXPECT_TRUE(t.Is({"post.ChannelSelect"}));
  std::string row = "  12 12/24 10:00  ABC12345 " + std::string(39, 'x');
  ASSERT_EQ(row.size(), 66u);
  t.Recv(row);
  EXPECT_TRUE(t.Is({}));  // no selection window yet
  t.windows.selectionExists = true;
  t.Recv(row);
  EXPECT_TRUE(t.Is({"select.AddRow(" + row + ")"}));
  t.Recv("続き (改行で表示　E:終了)");
  EXPECT_TRUE(t.Is({"input.Deferred()", "log.Etc: 続き (改行で表示　E:終了)",
                    "etc0: 続き (改行で表示　E:終了)"}));
}

TEST(DispatchRouting, ChargeRowsFeedTheChargeTable) {
  auto row = [](const char* word, const char* amount) {
    std::string r = Sj(word);
    r.resize(25, ' ');
    r += "|";
    r.resize(43, ' ');
    r += "|";
    r.resize(61, ' ');
    r += "|";
    r.resize(69, ' ');
    r += amount;
    r.resize(80, ' ');
    return r;
  };
  TTranscript t;
  t.windows.chargeType = 2;
  t.RecvBytes(row("利用分数", "001,234"));
  t.RecvBytes(row("接続料金", "012,000"));
  t.RecvBytes(row("使用権対象追加料金", "000,050"));
  EXPECT_TRUE(
      t.Has({"charge.MonthMinutes(1234)", "etc0: " + test::Utf(row("利用分数", "001,234")),
             "charge.MonthCharge(12000)", "charge.AdditionalCharge(50)", "charge.Initialize(2)"}));
}

TEST(DispatchRouting, UsageTimeSetsTheConnectionStart) {
  TTranscript t;
  t.Recv("  ご利用時間 75分 30秒");
  // 10:00:00 minus 1 h 15 min 30 s.
  EXPECT_EQ(t.input.ConnectStart, ToDateTime(2026, 12, 24, 8, 44, 30));
  EXPECT_TRUE(
      t.Is({"log.Etc: " + std::string("  ご利用時間 75分 30秒"), "etc0:   ご利用時間 75分 30秒"}));
}

}  // namespace
}  // namespace corvel
