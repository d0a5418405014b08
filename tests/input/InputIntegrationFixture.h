// The input window with the real receive pipeline, dispatcher and page queue; the engine link
// only records what is sent, in the input window's journal.
#pragma once

#include "InputFormFixture.h"
#include "Transcript.h"
#include "core/CorvelProc.h"
#include "core/ViewThread.h"
#include "input/InputDataSets.h"
#include "pages/PageQueue.h"

namespace corvel::test {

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

}  // namespace corvel::test
