// Host lines and typed lines through the receive pipeline, the dispatcher, the input window and
// the page queue together; the engine link only records what is sent.
#include "InputFormFixture.h"
#include "Transcript.h"
#include "core/CorvelProc.h"
#include "core/ViewThread.h"
#include "input/InputDataSets.h"
#include "pages/PageQueue.h"

namespace corvel::test {
namespace {

// The windows the dispatcher reaches that this test does not look into, and the engine link's
// send path, which joins the input window's journal.
class TOtherWindows : public ITerminalViews,
                      public ICorvelWndTargets,
                      public IUserList,
                      public IMainForm,
                      public IPageList,
                      public IRePageManager,
                      public ITerminalForm,
                      public IAutoPilotMatcher,
                      public IConferenceSelect,
                      public ILinkSender {
 public:
  explicit TOtherWindows(TRecordingInputWindows& w) : w_(w) {}
  void TerminalViewerAddLines(const std::vector<std::string>& l) override {
    for (const auto& s : l) w_.Add("view " + s);
  }
  void LogViewerAddLines(const std::vector<std::string>&) override {}
  void MonitorViewerAddLines(const std::vector<std::string>&) override {}
  void EtcViewerAddLines(const std::vector<std::string>& l, const std::vector<int>& k) override {
    for (size_t i = 0; i < l.size(); ++i) w_.Add("etcview" + std::to_string(k[i]) + " " + l[i]);
  }
  void RestoreRequested() override {}
  void UserListRefreshRequested() override {}
  void EnterChatRequested() override {}
  void ChannelSelectRequested() override {}
  void AddCommonList(const std::string&) override {}
  void AddUSTList(const std::string&) override {}
  void DrawLine(const std::string&, const std::string&, bool, const std::string&,
                const std::string&, const std::string&, const std::string&) override {}
  void ClearUser(const std::string&) override {}
  void DrawLine(const std::string& job, const std::string& id, const std::string& message,
                const std::string&) override {
    w_.Add("pageList " + job + "|" + id + "|" + message);
  }
  void PostPendingPage(const std::string&, const std::string&, const std::string&,
                       const std::string&) override {}
  void SetOwnHandle(const std::string&) override {}
  bool Enabled() const override { return false; }
  void ProcessLine(std::string_view) override {}
  bool Exists() const override { return false; }
  void AddRow(const std::string&) override {}
  void SendLine(const std::string& text) override { w_.Add("send " + text); }

 private:
  TRecordingInputWindows& w_;
};

class InputIntegration : public InputFormTest {
 protected:
  InputIntegration() : others(w) {}
  void SetUp() override {
    // The input window and the page queue, bound to each other as the application binds them.
    form = std::make_unique<TInputForm>(TInputLinks{loop, ui, reg, dir.Path(), mainState, forums,
                                                    charges, w, queueRef, w, w, w, w, w, w},
                                        false);
    queue = std::make_unique<TPageQueue>(loop, *form, w, others);
    dataSets = std::make_unique<TInputDataSets>(forums);
    viewer = std::make_unique<VIEWER>(others, [this] { return form->CurrentChannel(); });
    wnd = std::make_unique<TCorvelWndProc>(loop, others);
    viewer->NotifyWindow = wnd.get();
    dispatcher = std::make_unique<TCorvelProc>(TDispatchLinks{form->State(),
                                                              mainState,
                                                              *form,
                                                              *dataSets,
                                                              ids,
                                                              others,
                                                              others,
                                                              others,
                                                              others,
                                                              others,
                                                              *queue,
                                                              others,
                                                              others,
                                                              charges,
                                                              w,
                                                              others,
                                                              ui,
                                                              loop,
                                                              [](int) { return 0; },
                                                              "CVL00001"});
    viewer->SetDispatcher(dispatcher.get());
    form->FormActivate([this](const std::string& line) { viewer->Process(line); });
    w.calls.clear();
  }
  void TearDown() override {
    viewer.reset();
    form.reset();  // before the queue it sends through
  }
  // A host line through the engine link's receive handler, then the posted work.
  void Recv(const std::string& utf8) {
    w.receive(Sj(utf8));
    loop.ProcessPending();
  }

  // Forwards the window's page sends to the queue, which exists only after the window.
  struct TQueueRef : IPageQueue {
    TInputForm* form = nullptr;
    TPageQueue* queue = nullptr;
    void Add(const std::string& j, const std::string& i, const std::string& m,
             const std::string& l) override {
      queue->Add(j, i, m, l);
    }
    void OnWhoAnswer(const std::string& j, const std::string& i) override {
      queue->OnWhoAnswer(j, i);
    }
  };
  TQueueRef queueRef;
  TOtherWindows others;
  TMemoryIds ids;
  std::unique_ptr<TPageQueue> queue;
  std::unique_ptr<TInputDataSets> dataSets;
  std::unique_ptr<VIEWER> viewer;
  std::unique_ptr<TCorvelWndProc> wnd;
  std::unique_ptr<TCorvelProc> dispatcher;
};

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
