#include <fstream>

#include "InputFormFixture.h"

namespace corvel::test {
namespace {

struct TLineCase {
  int mode;     // chat mode
  int channel;  // current channel before the line
  const char* line;
  std::vector<std::string> sent;  // what reaches the engine within one second, in order
  std::vector<std::string> queued;
};

class TypedLine : public InputFormTest, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(TypedLine, SendsWhatTheCommandExpandsTo) {
  const TLineCase& c = GetParam();
  mainState.ChatMode = c.mode;
  Open();
  form->State().CurrentChannel = c.channel;
  Type(Sj(c.line));
  loop.Advance(1000);
  std::vector<std::string> sent;
  for (const auto& s : w.Sent()) sent.push_back(Utf(s));
  EXPECT_EQ(sent, c.sent) << c.line;
  EXPECT_EQ(w.Of("queue "), c.queued) << c.line;
  EXPECT_TRUE(form->Box().Text().empty()) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TypedLine,
    ::testing::Values(
        TLineCase{0, 3, "/c 5", {"/channel 5", "/job"}, {}},
        TLineCase{0, 3, "/c 999", {"/channel 999", "/job"}, {}},
        TLineCase{0, 3, "/u 999", {"/users 999", "/ec o"}, {}},
        TLineCase{2, 3, "/c 5", {"/change 5", "/now"}, {}},
        TLineCase{0, 3, "/c talk", {"/c talk"}, {}}, TLineCase{0, 3, "/m", {"/mchk"}, {}},
        TLineCase{0, 3, "/mchk all", {"/mchk"}, {}}, TLineCase{0, 3, "/t", {"/t"}, {}},
        TLineCase{0, 3, "/p 12 hello", {}, {"12||hello"}},
        TLineCase{1, 3, "/p ABC12345 hi there", {}, {"|ABC12345|hi there"}},
        TLineCase{0, 3, "/nopage", {"/nopage"}, {}}, TLineCase{0, 3, "/nopage ABC12345", {}, {}},
        TLineCase{0, 3, "/nopage what", {}, {}}, TLineCase{0, 3, "/mon 7", {"/mon 7"}, {}},
        TLineCase{0, 3, "/mon 1000", {}, {}}, TLineCase{0, 3, "/id maybe", {}, {}},
        TLineCase{0, 3, "/id on", {"/id on"}, {}}, TLineCase{0, 3, "/j", {"/job"}, {}},
        TLineCase{2, 3, "/now", {"/now"}, {}}, TLineCase{0, 3, "/u", {"/users", "/ec o"}, {}},
        TLineCase{2, 3, "/u", {"/users all", "/ec o"}, {}},
        TLineCase{0, 3, "/u 3", {"/users 3", "/ec o"}, {}},
        TLineCase{0, 3, "/u talk", {"/users talk", "/ec o"}, {}},
        TLineCase{0, 3, "/ust2", {"/ust2", "/ec o"}, {}}, TLineCase{0, 0, "ust2", {"ust2"}, {}},
        TLineCase{0, 0, "users", {"/users", "/ec o"}, {}}, TLineCase{0, 3, "hello", {"hello"}, {}},
        TLineCase{0, 3, "/status", {"/status"}, {}},
        TLineCase{0, 3, "/handle foo bar", {"/handle foo bar", "/job"}, {}},
        TLineCase{2, 3, "/name foo", {"/name foo", "/now"}, {}},
        TLineCase{0, 3, "/profile abc12345", {"/profile ABC12345", "/who"}, {}},
        TLineCase{0, 0, "/profile abc12345", {}, {}}, TLineCase{0, 3, "/profile abc", {}, {}},
        TLineCase{0, 3, "/sc 1234", {"/scramble 1234", "/job"}, {}},
        TLineCase{0, 3, "/unsc", {"/unscramble", "/job"}, {}},
        TLineCase{0, 3, "/unm", {"/unm"}, {}}, TLineCase{0, 3, "/talk", {"/talk"}, {}},
        TLineCase{0, 3, "/start", {"/echo off", "/time", "/job"}, {}},
        TLineCase{0, 3, "/be on", {"/handle 離席中：", "/job"}, {}},
        TLineCase{0, 3, "/center", {}, {}}, TLineCase{0, 3, "/list", {"/list"}, {}}));

TEST_F(InputFormTest, ChannelChangeShowsTheMoveNoticeAndPanel) {
  mainState.ChatMode = 2;
  Open();
  form->State().CurrentChannel = 3;
  Type("/c 5");
  EXPECT_EQ(w.Of("main "), std::vector<std::string>{Sj("☆部屋を移動します(5)")});
  EXPECT_EQ(form->Panels().activeCH, "5ch");
  EXPECT_EQ(form->State().CurrentChannel, 5);
  EXPECT_EQ(form->State().CommandReplyWindow, 5);
  // The job command waits for the deferred timer.
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/change 5"});
  loop.Advance(499);
  EXPECT_EQ(w.Sent().size(), 1u);
  loop.Advance(1);
  EXPECT_EQ(w.Sent().back(), "/now");
}

TEST_F(InputFormTest, ExitClassCommandResetsTheChannelState) {
  Open();
  form->State().CurrentChannel = 3;
  form->State().MonitorChannel = 7;
  form->State().UsersRunning = true;
  Type("/t");
  EXPECT_EQ(form->State().CurrentChannel, 0);
  EXPECT_EQ(form->State().MonitorChannel, 0);
  EXPECT_FALSE(form->State().UsersRunning);
  EXPECT_EQ(form->State().ExitGuardWindow, 3);
  EXPECT_EQ(form->Panels().activeCH, "0ch");
  EXPECT_NE(std::find(w.calls.begin(), w.calls.end(), "clearChannelData 3"), w.calls.end());
}

TEST_F(InputFormTest, TalkAndBreakMoveTheChannelAndItsPanels) {
  Open();
  form->State().CurrentChannel = 3;  // entered as the host reported it
  Type("/b");                        // not in TALK: the channel stays
  EXPECT_EQ(form->State().CurrentChannel, 3);
  Type("/c 12");
  Type("/ta");
  EXPECT_EQ(form->State().CurrentChannel, -5);
  EXPECT_EQ(form->Panels().activeCH, "TALK");
  EXPECT_EQ(form->Panels().handle, "(TALK,)");
  Type("/b");
  EXPECT_EQ(form->State().CurrentChannel, 12);
  EXPECT_EQ(form->Panels().activeCH, "12ch");
  EXPECT_EQ(form->Panels().handle, "(12,)");
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/b", "/channel 12", "/ta", "/b"}));
}

TEST_F(InputFormTest, SendLimitHoldsAt254Bytes) {
  Open();
  form->State().CurrentChannel = 3;
  form->AddHistory(std::string(254, 'a'));
  form->AddHistory(std::string(255, 'b'));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{std::string(254, 'a')});
  EXPECT_EQ(w.Of("etc4 "),
            std::vector<std::string>{Sj("☆送信文字列が長すぎるので送信しませんでした")});
  // A long typed line is refused the same way and the box still empties.
  Type(std::string(300, 'x'));
  EXPECT_EQ(w.Sent().size(), 1u);
  EXPECT_TRUE(form->Box().Text().empty());
}

TEST_F(InputFormTest, CommandsAreEchoedAndLoggedTalkIsNot) {
  Open();
  form->State().CurrentChannel = 3;
  form->AddHistory("/job");
  form->AddHistory("hello");
  form->AddHistory("/");
  EXPECT_EQ(w.Of("etc3 "), std::vector<std::string>{"/job"});
  EXPECT_EQ(w.Of("commandLog "), std::vector<std::string>{"/job"});
}

TEST_F(InputFormTest, TypedPageAloneIsPreparedInTheBox) {
  Open();
  form->State().CurrentChannel = 3;
  Type("/p ABC12345");
  EXPECT_EQ(form->Box().Text(), "/send ABC12345 (Send:) ");
  form->State().CurrentChannel = 0;
  Type("/p ABC12345");
  EXPECT_EQ(form->Box().Text(), "send ABC12345 (Send:) ");
  form->State().CurrentChannel = 3;
  Type("/p 12");
  EXPECT_EQ(form->Box().Text(), "/page 12 (Page:) ");
  Type("/p 12345");
  EXPECT_EQ(form->Box().Text(), "");
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_TRUE(w.Of("queue ").empty());
}

TEST_F(InputFormTest, TypedPageShowsTheReplyPanelAndAddsTheFooter) {
  Open();
  forums.dataSets.SetPFooter(" [%H:%M]");
  form->State().CurrentChannel = 3;
  Type("/p 12 hello  world");
  EXPECT_EQ(w.Of("queue "), std::vector<std::string>{"12||hello  world [10:00]"});
  EXPECT_EQ(form->Panels().reply, "Page(12)");
  EXPECT_EQ(form->Panels().replyWidth, 63);
  EXPECT_EQ(form->LastPageTarget(), "12");
  Type("/p ABC12345 yo");
  EXPECT_EQ(form->Panels().reply, "Send(ABC12345)");
  EXPECT_EQ(form->Panels().replyWidth, 90);
}

TEST_F(InputFormTest, TypedPageKeepsTheIdOfARememberedJob) {
  Open();
  form->State().CurrentChannel = 3;
  form->SendPage("/page ", "12", false, "ABC12345");  // from the page list
  form->Box().Clear();
  Type("/p 12 again");
  Type("/p 15 other");
  EXPECT_EQ(w.Of("queue "), (std::vector<std::string>{"12|ABC12345|again", "15||other"}));
}

TEST_F(InputFormTest, NoPageListInRt) {
  mainState.ChatMode = 1;
  Open();
  form->State().CurrentChannel = 3;
  Type(Sj("/nopage あいうえ"));  // eight bytes, but not an ID
  EXPECT_TRUE(form->State().NoPageList.empty());
  Type("/nopage ABC12345");
  Type("/nopage list");
  EXPECT_EQ(form->Panels().noPage, "NOSEND" + Sj("中"));
  Type("/nopage off ABC12345");
  Type("/nopage list");
  EXPECT_EQ(w.Of("etc4 "),
            (std::vector<std::string>{Sj("☆\"ABC12345\"をNOSEND状態にしました"),
                                      Sj("☆現在+NOSENDになっているID"), "    ABC12345",
                                      Sj("☆\"ABC12345\"のNOSEND状態を解除しました"),
                                      Sj("☆現在NOSENDになっているIDはありません")}));
  EXPECT_EQ(form->Panels().noPage, "");
  EXPECT_EQ(form->Panels().memo, "ABC12345");
  EXPECT_TRUE(w.Sent().empty());
  Type("/nopage ABC12345");
  Type("/nopage off");
  EXPECT_TRUE(form->State().NoPageList.empty());
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/nopage off"});
}

TEST_F(InputFormTest, CentringAndRightAlignment) {
  Open();
  form->Settings().terminalColumn = 80;
  form->State().OwnHandle = "abc";
  form->State().CurrentChannel = 12;
  Type("/center abc12");
  form->Box().SetText("  abc12 ");
  form->SendAligned(false);
  form->Box().SetText("   ");
  form->SendAligned(true);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{std::string(33, ' ') + "abc12",
                                                std::string(67, ' ') + "abc12"}));
  EXPECT_EQ(form->History().Lines().back(), std::string(67, ' ') + "abc12");
  w.idMode = true;
  form->State().CurrentChannel = -5;
  Type("/right " + std::string(70, 'x'));
  EXPECT_EQ(w.Sent().back(), std::string(70, 'x'));
}

TEST_F(InputFormTest, TransformedSends) {
  Open();
  form->State().CurrentChannel = 3;
  form->Box().SetText("hi");
  form->SendTransformed();
  form->Box().SetText("hm");
  form->SendSoliloquy();
  form->Box().SetText("kept");
  form->PushInputText();
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"\xfbhi", "(hm)" + Sj("ﾎﾞｿｯ")}));
  EXPECT_EQ(form->History().Lines(),
            (std::vector<std::string>{"\xfbhi", "(hm)" + Sj("ﾎﾞｿｯ"), "kept"}));
  EXPECT_TRUE(form->Box().Text().empty());
}

TEST_F(InputFormTest, StatusReportWithoutConnection) {
  Open();
  form->State().CurrentChannel = 3;
  form->SetScrambleStatus(Sj("ｽｸﾗﾝﾌﾞﾙ中"));
  form->SetRisekiMode(true);
  w.calls.clear();
  Type("/selfstatus");
  EXPECT_EQ(
      w.Of("etc4 "),
      (std::vector<std::string>{
          Sj("☆現在2026/12/24 10:00:00のステータスは以下の通りです。"),
          Sj("    ・接続時間(NIFTY SERVE)  = 不明"), Sj("    ・定額料金枠残り時間     = 不明"),
          Sj("    ・課金                   = 不明"), Sj("    ・会話参加中のチャンネル = 3"),
          Sj("    ・モニタ  中のチャンネル = なし"), Sj("    ・スクランブルコード     = (不明)"),
          Sj("    ・離席モードになっています。")}));
}

TEST_F(InputFormTest, UploadSendsUpToFiftyLines) {
  Open();
  form->State().CurrentChannel = 3;
  auto write = [&](const std::string& name, int lines) {
    std::ofstream out(dir.File(name), std::ios::binary);
    for (int i = 0; i < lines; ++i) out << "line " << i << "\r\n";
  };
  write("fifty.txt", 50);
  write("many.txt", 51);
  Type("/upload fifty.txt");
  EXPECT_EQ(w.Sent().size(), 50u);
  EXPECT_EQ(w.Sent().back(), "line 49");
  EXPECT_TRUE(w.Of("commandLog ").empty());
  Type("/upload many.txt");
  Type("/upload missing.txt");
  Type("/upload " + dir.Path());
  Type("/upload /dev/null");  // no plain file
  EXPECT_EQ(w.Sent().size(), 50u);
  EXPECT_EQ(ui.BoxTexts(),
            (std::vector<std::string>{Sj("ファイルが長すぎます。"),
                                      Sj("\"missing.txt\"が見つかりません。"),
                                      "\"" + dir.Path() + Sj("\"から読み込めません。"),
                                      Sj("\"/dev/null\"から読み込めません。")}));
}

TEST_F(InputFormTest, UploadWithoutNameAsksForTheFile) {
  Open();
  std::ofstream(dir.File("one.txt")) << "only\n";
  ui.QueueAnswer(dir.File("one.txt"));
  Type("/upload");
  ASSERT_EQ(ui.Records().size(), 1u);
  EXPECT_EQ(ui.Records()[0].caption, Sj("ファイルを開く"));
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"only"});
}

TEST_F(InputFormTest, OwnIdIsAddedAfterConfirmation) {
  Open();
  form->State().CurrentChannel = 3;
  ui.QueueAnswer("No");
  Type("/iam xyz99999");
  EXPECT_EQ(forums.ids.IndexOf("XYZ99999"), -1);
  ui.QueueAnswer("Yes");
  Type("/iam xyz99999");
  EXPECT_EQ(forums.ids.ID(), "XYZ99999");
  EXPECT_EQ(form->State().CommandReplyWindow, 10);
  Type("/iam abc12345");
  EXPECT_EQ(forums.ids.ID(), "ABC12345");
  EXPECT_EQ(ui.Records().size(), 2u);  // no question for a held ID
}

TEST_F(InputFormTest, UsersWhileAListingRunsIsCancelled) {
  Open();
  form->State().CurrentChannel = 3;
  Type("/u");
  Type("/u");
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/users", "/ec o"}));
  EXPECT_EQ(w.Of("etc4 "), std::vector<std::string>{Sj("☆/Usersをキャンセルしました")});
}

TEST_F(InputFormTest, SendPageInsertAndImmediateModes) {
  Open();
  form->State().CurrentChannel = 3;
  form->Box().SetText("hello");
  form->SendPage("/page ", "12", false, "ABC12345");
  EXPECT_EQ(form->Box().Text(), "/page 12 (Page:) hello");
  // A second partner retargets the prepared page.
  form->SendPage("/page ", "15", false, "");
  EXPECT_EQ(form->Box().Text(), "/page 15 (Page:) hello");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/who ABC12345"});
  form->Settings().pageFuncMode = 1;
  form->Box().SetText("now");
  form->SendPage("/send ", "ABC12345", false, "ABC12345");
  EXPECT_EQ(w.Of("queue "), std::vector<std::string>{"|ABC12345|(Send:) now"});
  EXPECT_EQ(form->Panels().reply, "Send(ABC12345)");
  EXPECT_TRUE(form->Box().Text().empty());
  w.calls.clear();
  form->ResendPage();
  EXPECT_EQ(w.Of("markPair "), std::vector<std::string>{"|ABC12345"});
}

TEST_F(InputFormTest, RemoteOffByMode) {
  Open();
  form->State().CurrentChannel = 0;
  form->RemoteOff("12", "ABC12345");
  mainState.ChatMode = 1;
  form->RemoteOff("12", "ABC12345");
  mainState.ChatMode = 2;
  form->RemoteOff("12", "ABC12345");
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/page 12 Corvel_Off", "send ABC12345 Corvel_Off",
                                                "/send ABC12345 Corvel_Off"}));
}

TEST_F(InputFormTest, EnteredAfterNavigationAppliesTheNavigationsValues) {
  Open();
  // The data set's start values are not what the navigation chose.
  forums.dataSets.SetAutoScrambleCode("11");
  forums.dataSets.SetStartChannel(1);
  forums.dataSets.SetDefaultHandle("other");
  form->SetNavigationEntry({"77", "tav", 4, "0"});
  form->State().CurrentChannel = 4;
  form->EnteredCB();
  std::vector<std::string> sent = w.Sent();
  EXPECT_EQ(sent, (std::vector<std::string>{"/scramble 77", "/channel 4", "/handle tav", "/users 4",
                                            "/ec o", "/id off"}));
  EXPECT_FALSE(form->NavigationEntryPending());
  EXPECT_EQ(w.Of("chatBegun").size(), 1u);
  // Without the navigation only the views and the ID display are told.
  w.calls.clear();
  form->EnteredCB();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/id off"});

  // Boxes left off hand over nothing, and nothing is sent for them.
  w.calls.clear();
  form->SetNavigationEntry({"", "", 0, ""});
  form->EnteredCB();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/id off"});
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputFormTest, ChannelListingSavesHandleSlotsAndKeepsPageSlots) {
  Open();
  form->State().CurrentChannel = 3;
  form->Keys().SetPageNum(0, "ABC12345", false, "hana", "12");
  form->Keys().SetHandleToF("momo", "DEF67890", false);
  Type("/u 3");
  EXPECT_NE(std::find(w.calls.begin(), w.calls.end(), "clearChannelData 3"), w.calls.end());
  EXPECT_EQ(form->Keys().Keys()[0].value, "12");
  EXPECT_EQ(form->Keys().Keys()[12].value, "");
  EXPECT_EQ(form->Keys().SlotBackup()[12].value, "momo");
  // The listing names her again: the slot comes back.
  form->PopSFunction("DEF67890", false, true);
  EXPECT_EQ(form->Keys().Keys()[12].value, "momo");
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputFormTest, ResendMessageAnswersTheLastPageReceived) {
  Open();
  form->State().CurrentChannel = 3;
  form->ResendMessage();
  EXPECT_TRUE(w.calls.empty());
  w.lastJob = "12";  // the page list's last page received
  w.lastID = "ABC12345";
  form->Box().SetText("yes");
  form->ResendMessage();  // at once, whatever the page key mode
  EXPECT_EQ(form->Box().Text(), "/page 12 (Page:) yes");
  EXPECT_EQ(w.Of("markPair "), std::vector<std::string>{"12|ABC12345"});
}

TEST_F(InputFormTest, PasteTakesOneLine) {
  Open();
  ui.SetClipboardText("first\r\nsecond");
  form->Box().SetText("a-b");
  form->Box().SetSelection(1, 1);
  form->Paste();
  EXPECT_EQ(form->Box().Text(), "afirstb");
  form->Box().SetSelection(1, 5);
  form->CopySelection();
  EXPECT_EQ(ui.ClipboardText(), "first");
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputFormTest, ScrambleForgetsWhoWasAskedForButKeepsTheSlots) {
  Open();
  form->State().CurrentChannel = 3;
  form->SetHandleToF("hana", "DEF67890", true);
  Type("/sc 77");
  EXPECT_EQ(form->Keys().Keys()[12].value, "hana");
  EXPECT_TRUE(form->Keys().HandleSlotHandles().empty());
  EXPECT_EQ(form->Panels().scramble, "77");
  Type("/c 4");  // a channel change empties the slots
  EXPECT_EQ(form->Keys().Keys()[12].value, "");
}

}  // namespace
}  // namespace corvel::test
