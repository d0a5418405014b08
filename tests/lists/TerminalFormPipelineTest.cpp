// Host lines through the receive pipeline and the dispatcher into the real terminal window, main
// window and user list window, with the real ID store.
#include <gtest/gtest.h>

#include "Sjis.h"
#include "TempDir.h"
#include "Transcript.h"
#include "views/MainForm.h"
#include "views/TerminalForm.h"
#include "views/TextMeasure.h"
#include "views/UserForm.h"

namespace corvel::test {
namespace {

using S = std::vector<std::string>;

// The dispatcher's view of the ID store.
class TStoreIds : public IIdDatabase {
 public:
  explicit TStoreIds(TPickData& d) : d_(d) {}
  bool FindData(std::string_view id) override { return d_.FindData(id); }
  std::string GetHandle() const override { return d_.GetHandle(); }
  std::string GetAlias() const override { return d_.GetAlias(); }
  std::string GetMemo() const override { return d_.GetMemo(); }
  std::string GetGroup() const override { return d_.GetGroup(); }
  bool IsAutoRegist() const override { return d_.IsAutoRegist(); }
  bool HasProfile() const override { return d_.HasProfile(); }
  void AddData(std::string_view id, std::string_view handle, std::string_view group) override {
    d_.AddData(id, handle, "", "", group, false, false, nullptr, false, nullptr);
  }
  void UpdateDate(std::string_view id) override { d_.UpdateDate(id); }
  void AddProfileData(std::string_view id, std::vector<std::string>& lines) override {
    d_.AddProfileData(id, lines);
  }

 private:
  TPickData& d_;
};

// The main window's menu items as the terminal window reads them.
struct TShownTerminal : ITerminalMainWindow {
  bool TerminalFormVisible() const override { return true; }
  bool AutoScrollMonitor() const override { return true; }
  bool AutoScrollEtc() const override { return true; }
  void SetMotionEnable(bool) override {}
  void SetOpenLogViewer(bool) override {}
  void TerminalFormClosed() override {}
  bool PassLockedMove(int, int) override { return false; }
  void EditData(const std::string&) override {}
};

struct TQuietInput : ITerminalInput, IUserFormInput {
  std::vector<std::string> sent;
  std::string AutoAccentText() const override { return ""; }
  void ShowProfile(const std::string&) override {}
  void EndMonitor() override {}
  void BringToFront() override {}
  void RequestUsers(int) override {}
  void TuneChannel(int) override {}
  void MonitorChannel(int) override {}
  void LeaveScramble() override {}
  void EnterScramble(const std::string&) override {}
  void RequestRoomList() override {}
  void SendCommand(const std::string& line) override { sent.push_back(line); }
  void SelectID(const std::string&) override {}
  void FocusInput() override {}
};

struct TNoEngine : ITerminalEngine {
  bool BinMode() const override { return false; }
  void SetBinMode(bool) override {}
  void SendLine(const std::string&) override {}
};

// A listing row: job right-aligned in 3 columns, channel in 5, the ID and the handle.
std::string Row(const std::string& job, const std::string& channel, const std::string& id,
                const std::string& handle) {
  auto left = [](const std::string& s, size_t w) { return std::string(w - s.size(), ' ') + s; };
  return left(job, 3) + " " + left(channel, 5) + " " + id + " " + handle;
}

class TerminalFormPipeline : public ::testing::Test {
 protected:
  TerminalFormPipeline()
      : hive(dir.File("registry.reg")), settings(hive), store(folder, t.ui, t.loop), ids(store) {}

  void Start() {
    mainForm = std::make_unique<TMainForm>(settings, t.ui, t.loop, store);
    terminal = std::make_unique<TTerminalForm>(TTerminalLinks{
        settings, t.loop, t.ui, measure, guard, shown, input, engine, dir.Path(), {}, {}});
    for (TTerminalView v :
         {TTerminalView::Main, TTerminalView::Log, TTerminalView::Monitor, TTerminalView::Etc})
      terminal->View(v).SetGeometry({1620, 400, 1600, 400});
    user = std::make_unique<TUserForm>(
        TUserFormLinks{settings, t.loop, t.ui, store, *mainForm, input, nullptr});
    TMainFormWindows windows;
    windows.userList = user.get();
    mainForm->SetWindows(windows);
    viewer = std::make_unique<VIEWER>(*terminal, [this] { return t.input.CurrentChannel; });
    wndProc = std::make_unique<TCorvelWndProc>(t.loop, t.windows);
    viewer->NotifyWindow = wndProc.get();
    TRecordingWindows& w = t.windows;
    dispatcher = std::make_unique<TCorvelProc>(TDispatchLinks{t.input,
                                                              mainForm->State(),
                                                              w,
                                                              w,
                                                              ids,
                                                              *user,
                                                              *mainForm,
                                                              w,
                                                              w,
                                                              *terminal,
                                                              w,
                                                              w,
                                                              w,
                                                              w,
                                                              w,
                                                              w,
                                                              t.ui,
                                                              t.loop,
                                                              [](int) { return 0; },
                                                              "CVL00001"});
    viewer->SetDispatcher(dispatcher.get());
  }
  void Recv(const std::string& sjis) {
    viewer->Process(sjis);
    t.loop.ProcessPending();
  }
  static std::string Last(const TCorvelView& v) {
    std::string line;
    v.GetLine(v.LineCount() - 1, line);
    return line;
  }
  std::vector<std::string> Rows(int column = ucID) const {
    std::vector<std::string> out;
    for (int r = 0; r < user->UserList().RowCount(); ++r)
      out.push_back(user->UserList().Cell(r, column));
    return out;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const TUiRecord& r : t.ui.Records())
      if (r.kind == TUiRecord::Sound) out.push_back(r.text);
    return out;
  }

  TTranscript t;
  TTempDir dir;
  TProgramFolder folder{dir.Path()};
  THive hive;
  TRegSettings settings;
  TPickData store;
  TStoreIds ids;
  TFixedCellMeasure measure{8, 16};
  TPaintGuard guard;
  TShownTerminal shown;
  TQuietInput input;
  TNoEngine engine;
  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TTerminalForm> terminal;
  std::unique_ptr<TUserForm> user;
  std::unique_ptr<VIEWER> viewer;
  std::unique_ptr<TCorvelWndProc> wndProc;
  std::unique_ptr<TCorvelProc> dispatcher;
};

TEST_F(TerminalFormPipeline, AListingFillsTheShownChannelAndRaisesTheButtons) {
  store.AddData("EEE00005", Sj("えり"), "", "", "B", false, false, nullptr, false, nullptr);
  Start();
  t.input.CurrentChannel = 12;
  user->ChangeChannelView(12);
  Recv(" JOB   CH  ID       HANDLE");
  for (const std::string& row :
       {Row("5", "12", "AAA00001", "ann"), Row("6", "12S", "BBB00002", "bob"),
        Row("7", "TALK", "CCC00003", "cat"), Row("8", "3", "DDD00004", "dan"),
        Row("5", "12", "EEE00005", "eri")})  // job 5 again: ann has left
    Recv(row);
  EXPECT_EQ(Rows(), (S{"EEE00005", "BBB00002"}));  // sorted by job
  EXPECT_EQ(Rows(ucGroup), (S{"B", " "}));
  EXPECT_EQ(Rows(ucRegHandle), (S{Sj("えり"), ""}));
  EXPECT_EQ(user->ButtonState(12), 2);
  EXPECT_EQ(user->ButtonState(3), 2);
  EXPECT_EQ(user->ButtonState(kChannelTalk), 2);
  EXPECT_EQ(user->ButtonState(4), 0);

  // The listing rows are shown in the auxiliary view in the listing colour.
  const TCorvelView& etc = terminal->EtcViewer();
  EXPECT_EQ(Last(etc).substr(0, Row("5", "12", "EEE00005", "eri").size()),
            Row("5", "12", "EEE00005", "eri"));
  EXPECT_EQ(etc.LineColorAt(etc.LineCount() - 1), terminal->KindColor(1));

  user->ChangeChannelView(kChannelTalk);
  EXPECT_EQ(Rows(), S{"CCC00003"});
  user->ChangeChannelView(kChannelAll);
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(TerminalFormPipeline, TalkReachesTheMainAndLogViewsWithItsSoundAndTheNotice) {
  WriteFile(dir.File("bell.wav"), "RIFF");
  settings.WriteRegInteger("Accent", "SoundStringNum", 1);
  settings.WriteRegString("Accent", "SoundString1", Sj("ハロー"));
  settings.WriteRegString("Accent", "SoundFile1", dir.File("bell.wav"));
  settings.WriteRegInteger("Accent", "SoundTerminal1", 1);
  Start();
  t.input.CurrentChannel = 12;
  user->ChangeChannelView(12);
  terminal->SetNoticeFlag(true);
  t.loop.Advance(61000);
  const std::string talk = Sj("(12,ABC12345,ハナコ)ﾊﾛｰ");  // half-width kana folds to the string
  Recv(talk);
  EXPECT_EQ(Last(terminal->TerminalViewer()), talk);
  EXPECT_EQ(Last(terminal->LogViewer()), talk);
  EXPECT_EQ(Sounds(), S{dir.File("bell.wav")});
  EXPECT_EQ(Last(terminal->EtcViewer()), Sj("☆発言が表示されました"));
  EXPECT_EQ(Rows(), S{"ABC12345"});

  t.loop.Advance(1000);
  Recv(Sj("(3,DEF67890,x)ﾊﾛｰ"));  // another channel: the views, not the shown channel's rows
  EXPECT_EQ(Sounds().size(), 2u);
  EXPECT_EQ(Rows(), S{"ABC12345"});
  EXPECT_EQ(user->ButtonState(3), 2);
  EXPECT_EQ(terminal->EtcViewer().LineCount(), 1);  // no second notice within the minute
}

TEST_F(TerminalFormPipeline, PagesAndTheSecondStatusListing) {
  Start();
  t.input.CurrentChannel = 3;
  user->ChangeChannelView(kChannelC);
  Recv(Sj("  ABC12345  のユーザーからのメッセージです－"));
  Recv("hello there");
  EXPECT_EQ(user->CommonList(), S{"ABC12345"});
  EXPECT_EQ(user->ButtonState(kChannelC), 2);
  EXPECT_EQ(Last(terminal->EtcViewer()), "hello there");
  EXPECT_EQ(terminal->EtcViewer().LineColorAt(terminal->EtcViewer().LineCount() - 1),
            terminal->KindColor(2));

  user->ChangeChannelView(kViewU2);
  Recv("ID        Name (handle)    Send");
  Recv("GHI11111  momo               " + Sj("○"));
  Recv("JKL22222  nana               " + Sj("×"));
  EXPECT_EQ(Rows(), (S{"JKL22222", "GHI11111"}));  // sorted by the send column
  EXPECT_EQ(Rows(ucJob), (S{Sj("×"), Sj("○")}));
  EXPECT_EQ(Rows(ucHandle), (S{"nana", "momo"}));
  EXPECT_EQ(user->UserList().ColumnTitle(ucJob), "SEND");

  // Checking every group queues a who-command per registered ID (the page registered none).
  store.AddData("GHI11111", "momo", "", "", "A", false, false, nullptr, false, nullptr);
  user->CheckGroup('A');
  t.loop.Advance(200);
  EXPECT_EQ(input.sent, S{"/who GHI11111"});
}

}  // namespace
}  // namespace corvel::test
