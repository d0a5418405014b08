#include <fstream>

#include "InputFormFixture.h"
#include "core/CorvelProcRemote.h"

namespace corvel::test {
namespace {

constexpr std::uint64_t kMinute = 60'000;

class InputTimer : public InputFormTest {
 protected:
  // In channel 3 from the start of the clock.
  void OpenInChannel() {
    Open();
    form->State().CurrentChannel = 3;
  }
  TDateTime Start() const { return ToDateTime(2026, 12, 24, 10, 0, 0); }
};

TEST_F(InputTimer, AutomaticDisconnectionAfterTenIdleMinutes) {
  OpenInChannel();
  form->Settings().limitMinite = 10;
  form->ToggleAutoOff();
  EXPECT_EQ(form->Panels().off, Sj("自動切断ON"));
  loop.Advance(10 * kMinute - 6000);
  EXPECT_TRUE(w.Sent().empty());
  loop.Advance(6000);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/off", "off"}));
  EXPECT_EQ(w.Of("etc4 "), std::vector<std::string>{Sj("☆自動切断により切断しました。")});
  EXPECT_EQ(form->Panels().memo, Sj("自動切断機能により切断しました"));
  EXPECT_EQ(form->State().CurrentChannel, 0);
  EXPECT_TRUE(form->State().AutoOffEnabled);
  // Ten minutes later the notice comes again, but nothing is sent outside a channel.
  loop.Advance(10 * kMinute);
  EXPECT_EQ(w.Sent().size(), 2u);
  EXPECT_EQ(w.Of("etc4 ").size(), 2u);
}

TEST_F(InputTimer, KeyPressesPostponeTheDisconnection) {
  OpenInChannel();
  form->Settings().limitMinite = 10;
  form->ToggleAutoOff();
  loop.Advance(9 * kMinute);
  form->KeyPressed();
  loop.Advance(9 * kMinute);
  EXPECT_TRUE(w.Sent().empty());
  loop.Advance(kMinute);
  EXPECT_EQ(w.Sent().size(), 2u);
}

TEST_F(InputTimer, PeriodicEntryFiresAfterItsInterval) {
  OpenInChannel();
  form->Settings().periodic[0] = {"/status", 60, true};
  loop.Advance(60 * kMinute - 6000);
  EXPECT_TRUE(w.Sent().empty());
  loop.Advance(6000);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/status"});
  EXPECT_EQ(w.Of("etc4 "), std::vector<std::string>{Sj("☆定期送出コマンドを実行しました。")});
  loop.Advance(60 * kMinute);
  EXPECT_EQ(w.Sent().size(), 2u);
}

TEST_F(InputTimer, EntriesDueTogetherGoOutSixSecondsApart) {
  OpenInChannel();
  form->Settings().periodic[0] = {"/status", 60, true};
  form->Settings().periodic[1] = {"/time", 60, true};
  loop.Advance(60 * kMinute);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/status"});
  loop.Advance(6000);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/status", "/time"}));
}

TEST_F(InputTimer, PeriodicEntriesWaitOutsideAChannel) {
  Open();
  form->Settings().periodic[0] = {"/status", 10, true};
  loop.Advance(30 * kMinute);
  form->State().CurrentChannel = 3;
  loop.Advance(10 * kMinute - 6000);
  EXPECT_TRUE(w.Sent().empty());
  loop.Advance(6000);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/status"});
}

TEST_F(InputTimer, UsersEntriesAreCancelledWhileAListWindowIsActive) {
  OpenInChannel();
  form->Settings().periodic[8].checked = true;
  form->Settings().periodic[8].interval = 1;
  form->Settings().periodic[9].checked = true;
  form->Settings().periodic[9].interval = 1;
  w.listWindowActive = true;
  loop.Advance(kMinute + 60'000);
  EXPECT_EQ(w.Of("etc4 "), (std::vector<std::string>{Sj("☆定期送出(/u)をキャンセルしました。"),
                                                     Sj("☆定期送出(/u 3)をキャンセルしました。")}));
  w.listWindowActive = false;
  w.calls.clear();
  loop.Advance(2 * kMinute);
  // Entry 9 runs; entry 10, due six seconds later, finds its listing running.
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/users", "/ec o"}));
  EXPECT_EQ(w.Of("etc4 "), (std::vector<std::string>{Sj("☆定期送出コマンドを実行しました。"),
                                                     Sj("☆定期送出(/u 3)をキャンセルしました。")}));
}

TEST_F(InputTimer, RemainingTimeWarningIsShownOnce) {
  { std::ofstream(dir.File("rate.txt")) << "10 2000 10 course\n"; }
  charges = TChargeRate(dir.File("rate.txt"));
  charges.SetMonthMinutes(530);  // 70 minutes left at the start
  OpenInChannel();
  form->State().ConnectStart = Start();
  loop.Advance(9 * kMinute);
  EXPECT_TRUE(w.Of("etc4 ").empty());
  loop.Advance(2 * kMinute);
  loop.Advance(5 * kMinute);
  EXPECT_EQ(w.Of("etc4 "), std::vector<std::string>{Sj("☆残り１時間になりました")});
}

TEST_F(InputTimer, CaptionWithEveryPart) {
  OpenInChannel();
  form->State().ConnectStart = Start();
  loop.Advance(65 * kMinute + 6000);  // clock 11:05:06
  EXPECT_EQ(
      form->Caption(),
      Sj("入力ｳｨﾝﾄﾞｳ         2026/12/24 11:05:06   11:05 (01:05/\\520/--分)  ID:ABC12345(CB)"));
  mainState.ChatMode = 1;
  form->State().ConnectStart = 0;
  form->RefreshCaption();
  EXPECT_EQ(form->Caption(),
            Sj("入力ｳｨﾝﾄﾞｳ         2026/12/24 11:05:06   11:05 (--:--/\\0/--分)  ID:ABC12345(RT)"));
}

// The line to the host is lost: the chat is left and the connection time and charge stop.
TEST_F(InputTimer, ALostConnectionLeavesTheChatAndStopsTheCharge) {
  OpenInChannel();
  form->State().ConnectStart = Start();
  loop.Advance(10 * kMinute);
  form->ConnectionLost();
  EXPECT_EQ(form->CurrentChannel(), 0);
  EXPECT_NE(form->Caption().find("(--:--/\\0/--"), std::string::npos) << form->Caption();
  loop.Advance(10 * kMinute);
  EXPECT_NE(form->Caption().find("(--:--/\\0/--"), std::string::npos) << form->Caption();
}

TEST_F(InputTimer, AwayModeChangesTheHandleAndRestoresIt) {
  OpenInChannel();
  form->Command_HA("tav");
  w.calls.clear();
  form->SetRisekiMode(true);
  form->SetRisekiMode(true);
  EXPECT_EQ(form->Panels().riseki, Sj("離席中"));
  EXPECT_EQ(form->State().OwnHandle, Sj("離席中：tav"));
  form->SetRisekiMode(false);
  EXPECT_EQ(form->State().OwnHandle, "tav");
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/handle " + Sj("離席中：tav"), "/handle tav"}));
  EXPECT_EQ(w.Of("etc4 "), (std::vector<std::string>{Sj("☆離席モードがセットされました。"),
                                                     Sj("☆離席モードが解除されました。")}));
}

TEST_F(InputTimer, AutomaticReplyListsTakeTheFilesLines) {
  std::ofstream(dir.File("AutoMesP.txt")) << "first\r\n\r\nsecond\r\n";
  Open();
  EXPECT_EQ(
      form->State().AutoPageMessages,
      (std::vector<std::string>{Sj("ただいま離席しております。（自動返信）"), "first", "second"}));
  EXPECT_EQ(form->State().AutoOpenMessages,
            std::vector<std::string>{Sj("ただいま離席してます。（自動応答）")});
}

TEST_F(InputTimer, ModeSwitchSetsTheSendInterval) {
  Open();
  Type("/cr");
  Type("/cb");
  EXPECT_EQ(w.Of("interval "), (std::vector<std::string>{"1000", "50"}));
  EXPECT_EQ(w.Of("chatMode "), (std::vector<std::string>{"2", "0"}));
}

}  // namespace
}  // namespace corvel::test

namespace corvel::test {
namespace {

TEST_F(InputTimer, PopupSwitchIsKeptButTheDisconnectionSwitchStartsFromItsSetting) {
  Open();
  form->TogglePopup();
  form->ToggleAutoOff();
  EXPECT_EQ(form->Panels().popUp, "Popup");
  form.reset();
  Open();
  EXPECT_TRUE(form->PopupMode());
  EXPECT_EQ(form->Panels().popUp, "Popup");
  EXPECT_FALSE(form->State().AutoOffEnabled);  // LimitMode is the setting's, not the last state
}

}  // namespace
}  // namespace corvel::test
