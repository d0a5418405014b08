// Host lines and typed lines through the receive pipeline, the dispatcher, the input window and
// the page queue together; the engine link only records what is sent.
#include "InputIntegrationFixture.h"

namespace corvel::test {
namespace {

TEST_F(InputIntegration, ChannelTalkAndAVerifiedPage) {
  queueRef.queue = queue.get();
  form->Command_HA("tav");
  Type("/c 12");
  loop.Advance(500);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/handle tav", "/channel 12", "/job"}));
  EXPECT_EQ(form->CurrentChannel(), 12);

  // A talk line puts its speaker into a handle slot and asks the host who it is.
  w.calls.clear();
  Recv("(12,DEF67890,hana)hello");
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/who DEF67890"});
  EXPECT_EQ(form->Keys().Keys()[12].value, "hana");
  // The handle key calls out to her.
  form->Keys().PushFunctionKey(12);
  EXPECT_EQ(form->Box().Text(), Sj("＞hanaさん"));
  form->Box().Clear();

  // Picked from the page list at job 5, she has left and come back as job 9 when the page goes.
  form->SendPage("/page ", "5", false, "DEF67890");
  form->Box().SetText(form->Box().Text() + "are you there?");
  w.calls.clear();
  form->InputBoxKeyPress();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/who DEF67890"});
  EXPECT_EQ(form->Panels().reply, "Page(5)");
  Recv("  9    12 DEF67890 hana");
  EXPECT_EQ(w.Sent().back(), "/page 9 (Page:tav) are you there?");
  EXPECT_TRUE(queue->Pending().empty());
}

TEST_F(InputIntegration, UnansweredPageTimesOut) {
  queueRef.queue = queue.get();
  form->State().CurrentChannel = 12;
  form->SendPage("/page ", "5", false, "DEF67890");
  form->Box().SetText("/page 5 x");
  form->InputBoxKeyPress();
  w.calls.clear();
  loop.Advance(121'000);
  EXPECT_EQ(w.Of("etc4 "),
            std::vector<std::string>{Sj("☆PAGE送信がTimeOut(120s)しました。[DEF67890:宛て]")});
  Recv("  9    12 DEF67890 hana");
  EXPECT_TRUE(w.Of("send /page").empty());
}

TEST_F(InputIntegration, HostReportOfLeavingResetsTheWindow) {
  queueRef.queue = queue.get();
  Type("/c 3");
  Recv("(3,DEF67890,hana)hello");
  ASSERT_EQ(form->Keys().Keys()[12].value, "hana");
  Type("/exit");
  EXPECT_EQ(form->CurrentChannel(), 0);
  EXPECT_EQ(form->Keys().Keys()[12].value, "");
  EXPECT_EQ(w.Sent().back(), "/exit");
}

TEST_F(InputIntegration, AwayReplyGoesThroughTheQueueToTheAnsweredJob) {
  queueRef.queue = queue.get();
  Type("/c 3");
  Type("/be on");
  w.calls.clear();
  Recv("   JOB    １２           DEF67890");
  Recv("hello?");
  // The away reply (after the body) waits for the host to confirm who holds job 12.
  EXPECT_TRUE(w.Of("send /page").empty());
  ASSERT_EQ(queue->Pending().size(), 1u);
  Recv(" 12     3 DEF67890 hana");
  const std::vector<std::string> pages = w.Of("send /page ");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], Sj("12 (Page:離席中：)ただいま離席してます。（自動返信）"));
}

TEST_F(InputIntegration, RemoteOffRequestDisconnectsOnTheWindowsTimer) {
  queueRef.queue = queue.get();
  ids.Put("DEF67890", "hana", "A");
  Type("/c 3");
  Recv("  DEF67890  のユーザーからのメッセージです－");
  Recv("CORVEL_OFF");
  EXPECT_TRUE(form->State().AutoOffEnabled);
  EXPECT_EQ(form->Panels().off, Sj("自動切断ON"));
  loop.Advance(500);
  w.calls.clear();
  loop.Advance(5 * 60'000);
  EXPECT_EQ(w.Sent(), (std::vector<std::string>{"/off", "off"}));
  EXPECT_EQ(form->CurrentChannel(), 0);
}

}  // namespace
}  // namespace corvel::test
