#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NavigationFakes.h"
#include "Sjis.h"
#include "TempDir.h"
#include "app/Config2.h"
#include "log/Trace.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Sj;
using ::testing::ElementsAre;

class Config2Test : public ::testing::Test {
 protected:
  Config2Test()
      : hive(dir.File("registry.reg")),
        settings(hive),
        form(TConfig2Services{pilot, loop, ui, settings, TProgramFolder(dir.Path()), rec, rec, rec,
                              rec, rec, data, rec}) {
    data.forums = {{"BandA", {"", 1, "", "ABC12345"}}, {"FCHAT", {"", 2, "", "ABC12345"}}};
    data.ids = {"ABC12345"};
    data.currentForum = "BandA";
    data.currentID = "ABC12345";
  }

  // Go, then the first timer tick.
  void GoAndTick() {
    form.Go();
    loop.Advance(TConfig2Form::kBlinkIntervalMs);
  }
  // The places the navigation set: chat mode, user-list channel, room selection.
  std::vector<std::string> Places() const {
    std::vector<std::string> out;
    for (const auto& e : rec.log)
      if (e.starts_with("Mode:") || e.starts_with("ShowChannel:") || e.starts_with("Room") ||
          e.starts_with("OpenRoom"))
        out.push_back(e);
    return out;
  }
  std::string ErrorLog() const { return dir.File("Error.log"); }

  test::TTempDir dir;
  THive hive;
  TRegSettings settings;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TAutoPilot pilot;
  test::TNavigationRecorder rec;
  test::TNavigationDataFake data;
  TConfig2Form form;
};

struct TBranchCase {
  const char* forum;  // UTF-8
  bool goHandle;
  const char* handle;  // UTF-8
  bool goChannel;
  int channel;
  bool goBill, notEnterRT, createRoom;
  const char* title;  // UTF-8
  bool staff;
  const char* command;  // UTF-8
  std::vector<std::string> places;
};

TEST_F(Config2Test, EachDestinationGivesItsFinalCommand) {
  const TBranchCase cases[] = {
      {"BandA;メインの部屋",
       false,
       "",
       true,
       12,
       false,
       false,
       false,
       "",
       false,
       "do BANDA//12",
       {"Mode:0", "ShowChannel:12"}},
      {"bandb",
       false,
       "",
       false,
       1,
       false,
       false,
       false,
       "",
       false,
       "do BANDB///",
       {"Mode:0", "ShowChannel:1"}},
      {"BANDC",
       true,
       "a/b;c d",
       true,
       7,
       false,
       false,
       false,
       "",
       false,
       "do BANDC/a\\/b;c d/7",
       {"Mode:0", "ShowChannel:7"}},
      {"ｂａｎｄａ",
       true,
       "花子",
       false,
       1,
       true,
       false,
       false,
       "",
       false,
       "do bill/2/go BANDA/花子//",
       {"Mode:0", "ShowChannel:1"}},
      {"CR",
       false,
       "",
       false,
       1,
       true,
       false,
       false,
       "",
       false,
       "do bill/2/go CR/2/1/",
       {"Mode:2", "OpenRoomSelection"}},
      {"cr",
       true,
       "太郎/",
       true,
       5,
       false,
       false,
       false,
       "",
       false,
       "do CR/2/1/5/太郎\\//",
       {"Mode:2", "ShowChannel:5"}},
      {"CR",
       true,
       "ha na",
       false,
       1,
       false,
       false,
       false,
       "",
       false,
       "do CR/2/1/",
       {"Mode:2", "OpenRoomSelection", "RoomHandle:ha na"}},
      {"CR",
       false,
       "",
       true,
       3,
       false,
       false,
       false,
       "",
       false,
       "do CR/2/1/3//",
       {"Mode:2", "ShowChannel:3"}},
      {"CR",
       true,
       "ken",
       true,
       9,
       false,
       false,
       true,
       "雑談/部屋；夜",
       false,
       "do CR/2/2/雑談\\/部屋；夜/1/1/ken/",
       {"Mode:2"}},
      {"CR", false, "", false, 1, false, false, true, "x", false, "do CR/2/2/x/1/1//", {"Mode:2"}},
      {"FCHAT",
       false,
       "",
       false,
       1,
       false,
       false,
       false,
       "",
       false,
       "do FCHAT/rtc//",
       {"Mode:1", "ShowChannel:1"}},
      {"　fchat ; 雑談",
       false,
       "",
       true,
       2,
       false,
       false,
       false,
       "",
       true,
       "do FCHAT/rtc/3/2",
       {"Mode:1", "ShowChannel:2"}},
      {"FCHAT",
       true,
       "h",
       true,
       2,
       true,
       true,
       false,
       "",
       true,
       "do bill/2/go FCHAT/ust2",
       {"Mode:1", "ShowChannel:0"}},
      {"",
       false,
       "",
       false,
       1,
       false,
       false,
       false,
       "",
       false,
       "do /rtc//",
       {"Mode:1", "ShowChannel:1"}},
      {";memo",
       false,
       "",
       false,
       1,
       false,
       false,
       false,
       "",
       false,
       "do ;MEMO/rtc//",
       {"Mode:1", "ShowChannel:1"}},
  };
  for (const TBranchCase& c : cases) {
    SCOPED_TRACE(c.command);
    rec.log.clear();
    data.staff = c.staff ? std::vector<std::string>{"ABC12345"} : std::vector<std::string>{};
    form.Show("ABCDE");
    form.ForumName = Sj(c.forum);
    form.GoHandle = c.goHandle;
    form.HandleName = Sj(c.handle);
    form.GoChannel = c.goChannel;
    form.ChannelCode = c.channel;
    form.GoBill = c.goBill;
    form.NotEnterRT = c.notEnterRT;
    form.CreateRoom = c.createRoom;
    form.RoomTitle = Sj(c.title);

    form.Go();
    EXPECT_EQ(test::Utf(form.FinalCommand()), c.command);
    EXPECT_EQ(Places(), c.places);
    ASSERT_EQ(pilot.StepCount(), 1u);
    EXPECT_EQ(pilot.GetWaitString(), "");
    EXPECT_EQ(test::Utf(pilot.GetSendString()), c.command);
    EXPECT_FALSE(form.ControlsEnabled());

    // The first tick sends the command at once; the script then ends and closes the window,
    // so the host's next line does not send it again.
    loop.Advance(TConfig2Form::kBlinkIntervalMs);
    pilot.ProcessLine("next line");
    EXPECT_THAT(rec.Only("AddHistory:"), ElementsAre(Sj(std::string("AddHistory:") + c.command)));
    EXPECT_FALSE(pilot.Enabled());
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(rec.navigating);
    EXPECT_EQ(loop.TimerCount(), 0u);
  }
}

TEST_F(Config2Test, LeavingFirstSendsExitBeforeThePause) {
  form.Show("");
  form.withSlash = true;
  form.Go();
  EXPECT_EQ(loop.Now(), 1000u);
  loop.Advance(TConfig2Form::kBlinkIntervalMs);
  EXPECT_THAT(rec.Only("AddHistory:"), ElementsAre("AddHistory:/e", "AddHistory:do BANDA//1"));
  EXPECT_EQ(rec.log.front(), "Navigating:on");
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "ExitCB"), 2);  // "/e" and first tick
}

TEST_F(Config2Test, ReLogOnSendsTheIDAndThePasswordAsASecret) {
  Tracer().SetProgramFolder(dir.Path());
  Tracer().StartTrace("A");
  form.Show("");
  form.Hello = true;
  form.MyID = "XYZ98765";
  form.pass = "pw/Secret1";
  form.Go();
  const std::string goodbye = Sj("　ご利用誠にありがとうございました。");
  EXPECT_EQ(pilot.Steps(),
            (std::vector<TAutoPilotStep>{{"", "hello", TAutoPilot::skSend, false},
                                         {goodbye, "XYZ98765", TAutoPilot::skSend, false},
                                         {" Enter User-ID  --->", "pw/Secret1", 1, true},
                                         {" All Rights Reserved", "do BANDA//1", 1, false}}));
  loop.Advance(TConfig2Form::kBlinkIntervalMs);  // "hello" at once
  pilot.ProcessLine(goodbye + "NIFTY");
  pilot.ProcessLine(" Enter User-ID  ---> ");
  pilot.ProcessLine(" All Rights Reserved (C) NIFTY");
  EXPECT_THAT(rec.Only("AddHistory:"),
              ElementsAre("AddHistory:hello", "AddHistory:XYZ98765", "AddHistory:do BANDA//1"));
  EXPECT_THAT(rec.Only("SecretLine:"), ElementsAre("SecretLine:pw/Secret1"));
  EXPECT_FALSE(form.Visible());
  Tracer().CloseFile();
  EXPECT_EQ(test::ReadFile(Tracer().FilePath()).find("Secret1"), std::string::npos);
  for (const auto& m : Tracer().RecentMessages()) EXPECT_EQ(m.find("Secret1"), m.npos);
  EXPECT_EQ(hive.ReadValue(THiveRoot::CurrentUser, "Software\\tav\\Corvel\\Etc", "pass"),
            std::nullopt);
}

TEST_F(Config2Test, ConnectingFirstWaitsForTheBannerAndStartsTheEngine) {
  form.Show("");
  form.ExeCuted = true;
  form.Hello = true;
  form.MyID = "XYZ98765";
  form.pass = "pw";
  form.Go();
  EXPECT_THAT(rec.Only("Coonnect"), ElementsAre("CoonnectEngine"));
  ASSERT_EQ(pilot.StepCount(), 4u);
  EXPECT_EQ(pilot.Steps()[0].wait, " All Rights Reserved");
  EXPECT_EQ(pilot.Steps()[0].send, "hello");
  loop.Advance(TConfig2Form::kBlinkIntervalMs);
  EXPECT_TRUE(rec.Only("AddHistory:").empty());  // nothing before the banner
  EXPECT_TRUE(ui.Records().empty());             // no Error.log, no question

  // A disabled "connect first" box counts for nothing.
  form.Cancel();
  rec.log.clear();
  form.Show("");
  form.SetExecutedEnabled(false);
  form.ExeCuted = true;
  form.Go();
  EXPECT_TRUE(rec.Only("Coonnect").empty());
  EXPECT_EQ(pilot.GetWaitString(), "");
}

TEST_F(Config2Test, TheErrorLogIsMailedAndDeletedOnceSent) {
  test::WriteFile(ErrorLog(), "--------------[26/12/24 10:00:00]\r\nCorvel Version  : x\r\n");
  settings.WriteRegString("Etc", "SupportMailAddress", "help@example.org");
  ui.QueueAnswer("Yes");
  rec.mailComment = {Sj("落ちました")};
  form.Show("");
  form.ExeCuted = true;
  form.MyID = "XYZ98765";
  form.Go();

  EXPECT_THAT(ui.BoxTexts(), ElementsAre(Sj("Error.logがありますが、TAV宛に送信しますか？")));
  EXPECT_EQ(rec.shownMail.to, "help@example.org");
  EXPECT_EQ(rec.shownMail.subject, "Error log(Corvel)");
  EXPECT_EQ(rec.shownMail.from, "XYZ98765");
  EXPECT_EQ(pilot.Steps(),
            (std::vector<TAutoPilotStep>{{" All Rights Reserved", "do mail/2/", 1, false},
                                         {Sj("本文"), "", TAutoPilot::skAction, false},
                                         {Sj("－送信完了－"), "", TAutoPilot::skAction, false},
                                         {Sj("電子メール"), "do BANDA//1", 1, false}}));
  // The engine starts after the mail is prepared.
  const auto mailThenEngine = std::find(rec.log.begin(), rec.log.end(), "MailDialog");
  EXPECT_THAT(std::vector<std::string>(mailThenEngine, rec.log.end()),
              ::testing::Contains("CoonnectEngine"));

  loop.Advance(TConfig2Form::kBlinkIntervalMs);
  pilot.ProcessLine(" All Rights Reserved");
  pilot.ProcessLine(Sj("本文を入力してください"));
  EXPECT_THAT(rec.Only("SendLine:"),
              ElementsAre("SendLine:to:inet:help@example.org", "SendLine:sub:Error log(Corvel)",
                          "SendLine:from:XYZ98765", Sj("SendLine:落ちました"),
                          "SendLine:--------------[26/12/24 10:00:00]",
                          "SendLine:Corvel Version  : x", "SendLine:/post"));
  EXPECT_TRUE(test::FileExists(ErrorLog()));
  pilot.ProcessLine(Sj("－送信完了－"));
  EXPECT_FALSE(test::FileExists(ErrorLog()));
  pilot.ProcessLine(Sj("電子メール サービス"));
  EXPECT_THAT(rec.Only("AddHistory:"),
              ElementsAre("AddHistory:do mail/2/", "AddHistory:do BANDA//1"));
}

TEST_F(Config2Test, ALongErrorLogGoesThroughTheLongMailPath) {
  std::string log;
  for (int i = 0; i < 5000; ++i) log += "  Traced Event  : line " + std::to_string(i) + "\r\n";
  test::WriteFile(ErrorLog(), log);
  ui.QueueAnswer("Yes");
  form.Show("");
  form.ExeCuted = true;
  form.Go();
  EXPECT_EQ(pilot.Steps()[0].send, "do mail/mexp/2/");
  EXPECT_EQ(form.MailText().size(), 5004u);
  EXPECT_EQ(form.MailText()[4003], "  Traced Event  : line 4000");
}

TEST_F(Config2Test, AMailDeclinedOrCancelledKeepsTheErrorLog) {
  test::WriteFile(ErrorLog(), "record\r\n");
  for (bool askedYes : {false, true}) {
    SCOPED_TRACE(askedYes);
    ui.QueueAnswer(askedYes ? "Yes" : "No");
    rec.confirmMail = false;  // the mail dialog is cancelled
    form.Show("");
    form.ExeCuted = true;
    form.Go();
    ASSERT_EQ(pilot.StepCount(), 1u);
    EXPECT_EQ(pilot.Steps()[0].wait, " All Rights Reserved");
    EXPECT_EQ(pilot.Steps()[0].send, "do BANDA//1");
    form.Cancel();
    EXPECT_TRUE(test::FileExists(ErrorLog()));
  }
}

TEST_F(Config2Test, CancelEndsTheScriptEvenDuringThePause) {
  form.Show("");
  loop.SingleShot(400, [this] { form.Cancel(); });
  form.Go();
  EXPECT_FALSE(pilot.Enabled());
  EXPECT_EQ(pilot.StepCount(), 0u);
  EXPECT_FALSE(rec.navigating);
  EXPECT_FALSE(form.Visible());
  loop.Advance(10000);
  EXPECT_TRUE(rec.Only("AddHistory:").empty());
  EXPECT_EQ(loop.TimerCount(), 0u);
}

TEST_F(Config2Test, CancelEndsAScriptWhoseHostNeverAnswers) {
  form.Show("");
  form.ExeCuted = true;
  form.Go();
  loop.Advance(60 * 60 * 1000);
  for (int i = 0; i < 100; ++i) pilot.ProcessLine("noise");
  EXPECT_TRUE(pilot.Enabled());
  EXPECT_TRUE(rec.navigating);
  form.Cancel();
  EXPECT_FALSE(pilot.Enabled());
  EXPECT_FALSE(rec.navigating);
  EXPECT_EQ(loop.TimerCount(), 0u);
  EXPECT_EQ(form.Caption(), Sj("自動ナビゲーションの設定"));
  pilot.ProcessLine(" All Rights Reserved");
  EXPECT_TRUE(rec.Only("AddHistory:").empty());
}

TEST_F(Config2Test, TheCaptionBlinksWhileNavigating) {
  form.Show("");
  form.ExeCuted = true;
  form.Go();
  std::vector<std::string> captions;
  for (int i = 0; i < 4; ++i) {
    loop.Advance(TConfig2Form::kBlinkIntervalMs);
    captions.push_back(test::Utf(form.Caption()));
  }
  EXPECT_THAT(captions, ElementsAre("☆★☆ ナビゲート中 ☆★☆", "", "☆★☆ ナビゲート中 ☆★☆", ""));
}

TEST_F(Config2Test, TheValuesHandedToTheInputWindow) {
  form.Show("ABCDEQ");
  form.GoScramble = false;
  form.ScrambleCode = "XY";
  form.GoHandle = true;
  form.HandleName = "na/me";
  form.GoChannel = false;
  form.ChannelCode = 44;
  form.UserCheck = false;
  form.Go();
  EXPECT_EQ(rec.values, (TNavigationValues{"", "na/me", 0, ""}));
  form.Cancel();

  const std::pair<int, const char*> selectors[] = {{0, " "}, {1, "0"}, {2, "A"}, {7, "Q"}};
  for (const auto& [index, selector] : selectors) {
    form.Show("ABCDEQ");
    form.GoScramble = true;
    form.ScrambleCode = "XY";
    form.GoChannel = true;
    form.ChannelCode = 44;
    form.UserCheck = true;
    form.UserCheckIndex = index;
    form.Go();
    EXPECT_EQ(rec.values.scrambleCode, "XY");
    EXPECT_EQ(rec.values.channel, 44);
    EXPECT_EQ(rec.values.userCheck, selector);
    form.Cancel();
  }
}

TEST_F(Config2Test, ShowFillsTheListsAndChoosingAForumLoadsItsDefaults) {
  rec.target = "";
  rec.storedUserCheck = "C";
  data.forums.push_back({"SCRAM", {"K9", 1000, "Tom", "DEF54321"}});
  data.forums.push_back({"LAST", {"", 999, "", ""}});
  form.Show("ACBE");  // the group manager's letters, in any order
  EXPECT_THAT(ui.BoxTexts(), ElementsAre(Sj("通信ソフトの接続先を指定してください。")));
  EXPECT_THAT(rec.Only("OpenEngine"), ElementsAre("OpenEngineSettings"));
  EXPECT_EQ(form.UserCheckList(),
            (std::vector<std::string>{Sj("全ﾕｰｻﾞｰ"), Sj("該当ﾁｬﾝﾈﾙのﾕｰｻﾞｰ"), Sj("ｸﾞﾙｰﾌﾟAのみ"),
                                      Sj("ｸﾞﾙｰﾌﾟBのみ"), Sj("ｸﾞﾙｰﾌﾟCのみ"), Sj("ｸﾞﾙｰﾌﾟEのみ")}));
  EXPECT_EQ(form.UserCheckIndex, 4);
  EXPECT_EQ(form.ForumName, "BandA");  // the current forum, with its defaults
  EXPECT_TRUE(form.GoChannel);
  EXPECT_EQ(form.ChannelCode, 1);

  form.ChooseForum("SCRAM");
  EXPECT_TRUE(form.GoScramble);
  EXPECT_EQ(form.ScrambleCode, "K9");
  EXPECT_FALSE(form.GoChannel);  // 1000 is outside 0 to 999
  EXPECT_EQ(form.ChannelCode, 0);
  form.ChooseForum("LAST");
  EXPECT_TRUE(form.GoChannel);
  EXPECT_EQ(form.ChannelCode, 999);
  form.ChooseForum("SCRAM");
  EXPECT_TRUE(form.GoHandle);
  EXPECT_EQ(form.HandleName, "Tom");
  EXPECT_EQ(form.MyID, "DEF54321");
  EXPECT_FALSE(form.NotEnterRTVisible() && form.CreateRoomVisible());
  EXPECT_TRUE(form.NotEnterRTVisible());
  form.ForumName = "cr";
  EXPECT_TRUE(form.CreateRoomVisible());
}

TEST_F(Config2Test, ATypedIDAndForumAreRegisteredAndMadeCurrent) {
  form.Show("");
  form.MyID = " NEW11111 ";
  form.ForumName = "FNEW;memo";
  form.Go();
  EXPECT_THAT(data.ids, ElementsAre("ABC12345", "NEW11111"));
  EXPECT_EQ(data.currentID, "NEW11111");
  EXPECT_EQ(data.currentForum, "FNEW;memo");
  EXPECT_EQ(data.ForumNames().back(), "FNEW;memo");
  form.Cancel();

  // A blank ID or forum registers nothing.
  form.Show("");
  form.MyID = "";
  form.ForumName = "  ";
  form.Go();
  EXPECT_EQ(data.ids.size(), 2u);
  EXPECT_EQ(data.forums.size(), 3u);
}

TEST_F(Config2Test, GoIsIgnoredWhileNavigating) {
  form.Show("");
  form.Go();
  form.Go();
  EXPECT_EQ(pilot.StepCount(), 1u);
  EXPECT_EQ(loop.TimerCount(), 1u);
}

}  // namespace
}  // namespace corvel
