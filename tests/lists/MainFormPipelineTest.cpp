// Host listings, talk lines, pages and room notices through the receive pipeline and the
// dispatcher into the real main window's pick lists and user list window, with the real ID store.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainFormFakes.h"
#include "Sjis.h"
#include "TempDir.h"
#include "Transcript.h"
#include "core/Analysis2.h"
#include "data/PickDataIds.h"
#include "views/MainForm.h"
#include "views/TerminalForm.h"
#include "views/TextMeasure.h"
#include "views/UserForm.h"

namespace corvel::test {
namespace {

using S = std::vector<std::string>;

struct TSilentUserInput : IUserFormInput {
  void RequestUsers(int) override {}
  void TuneChannel(int) override {}
  void MonitorChannel(int) override {}
  void EndMonitor() override {}
  void EnterScramble(const std::string&) override {}
  void LeaveScramble() override {}
  void RequestRoomList() override {}
  void SendCommand(const std::string&) override {}
  void SelectID(const std::string&) override {}
  void FocusInput() override {}
};

// A listing row: job right-aligned in 3 columns, channel in 5, the ID and the handle.
std::string Row(const std::string& job, const std::string& channel, const std::string& id,
                const std::string& handle) {
  auto right = [](const std::string& s, size_t w) { return std::string(w - s.size(), ' ') + s; };
  return right(job, 3) + " " + right(channel, 5) + " " + id + " " + handle;
}

class MainFormPipeline : public ::testing::Test {
 protected:
  MainFormPipeline()
      : hive(dir.File("registry.reg")), settings(hive), store(folder, t.ui, t.loop) {}

  void Start() {
    main = std::make_unique<TMainForm>(settings, t.ui, t.loop, store);
    user = std::make_unique<TUserForm>(
        TUserFormLinks{settings, t.loop, t.ui, store, *main, userInput, nullptr});
    main->SetWindows({user.get(), &input, nullptr, nullptr, nullptr, nullptr});
    viewer = std::make_unique<VIEWER>(t.windows, [this] { return t.input.CurrentChannel; });
    wndProc = std::make_unique<TCorvelWndProc>(t.loop, t.windows);
    viewer->NotifyWindow = wndProc.get();
    TRecordingWindows& w = t.windows;
    dispatcher = std::make_unique<TCorvelProc>(TDispatchLinks{t.input,
                                                              main->State(),
                                                              w,
                                                              w,
                                                              ids,
                                                              *user,
                                                              *main,
                                                              w,
                                                              w,
                                                              w,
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
  void Listing(const std::vector<std::string>& rows) {
    Recv(" JOB   CH  ID       HANDLE");
    for (const std::string& r : rows) Recv(r);
  }
  // "ID@job/group" per row in shown order.
  static S Rows(const TListGrid& g) {
    S out;
    for (int r = 0; r < g.RowCount(); ++r)
      out.push_back(g.Cell(r, TMainForm::ccID) + "@" + TrimBlanks(g.Cell(r, TMainForm::ccJob)) +
                    "/" + g.Cell(r, TMainForm::ccGroup));
    return out;
  }
  S UserRows() const {
    S out;
    for (int r = 0; r < user->UserList().RowCount(); ++r)
      out.push_back(user->UserList().Cell(r, ucID));
    return out;
  }
  void Register(const std::string& id, const std::string& handle, const std::string& group) {
    store.AddData(id, handle, "", "", group, false, false, nullptr, false, nullptr);
  }

  TTranscript t;
  TTempDir dir;
  TProgramFolder folder{dir.Path()};
  THive hive;
  TRegSettings settings;
  TPickData store;
  TPickDataIds ids{store};
  TCallLog log;
  TFakeInput input{log};
  TSilentUserInput userInput;
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TUserForm> user;
  std::unique_ptr<VIEWER> viewer;
  std::unique_ptr<TCorvelWndProc> wndProc;
  std::unique_ptr<TCorvelProc> dispatcher;
};

TEST_F(MainFormPipeline, ListingsFillBothListsAndAReusedJobReplacesItsOwner) {
  Register("CCC00003", Sj("シー"), "C");
  Start();
  t.input.CurrentChannel = 12;
  user->ChangeChannelView(12);
  Listing({Row("5", "12", "AAA00001", "ann"), Row("6", "12S", "BBB00002", "bob"),
           Row("7", "12", "CCC00003", "cat"), Row("8", "3", "DDD00004", "dan")});
  EXPECT_EQ(Rows(main->AllViewer()),
            (S{"AAA00001@5/ ", "BBB00002@6/ ", "CCC00003@7/C", "DDD00004@8/ "}));
  EXPECT_EQ(Rows(main->PickedViewer()), S{"CCC00003@7/C"});
  EXPECT_EQ(main->PickedViewer().Cell(0, TMainForm::ccHandle2), Sj("シー"));
  EXPECT_EQ(UserRows(), (S{"AAA00001", "BBB00002", "CCC00003"}));

  // Job 5 listed again for someone else: ann has left, in every list.
  Listing({Row("5", "12", "EEE00005", "eri")});
  EXPECT_EQ(Rows(main->AllViewer()),
            (S{"EEE00005@5/ ", "BBB00002@6/ ", "CCC00003@7/C", "DDD00004@8/ "}));
  EXPECT_EQ(UserRows(), (S{"EEE00005", "BBB00002", "CCC00003"}));
  EXPECT_EQ(main->IDOrder().front(), "EEE00005");

  // Switching group C off empties the picked list at once.
  main->SetGroupVisible('C', false);
  EXPECT_TRUE(Rows(main->PickedViewer()).empty());
}

TEST_F(MainFormPipeline, TalkLinesAndPagesUpdateTheirUsersRow) {
  Start();
  t.input.CurrentChannel = 12;
  Listing({Row("5", "12", "AAA00001", "ann")});
  Recv(Sj("(12,AAA00001,アン)こんにちは"));
  Recv(Sj("(12,FFF00006,ふう)やあ"));
  EXPECT_EQ(Rows(main->AllViewer()), (S{"FFF00006@/ ", "AAA00001@5/ "}));
  EXPECT_EQ(main->AllViewer().Cell(1, TMainForm::ccHandle), Sj("アン"));
  // A page by job number: the sender's row takes the job.
  Recv(Sj("** JOB番号９からページ FFF00006 ふう"));
  Recv("hi");
  EXPECT_EQ(Rows(main->AllViewer()), (S{"AAA00001@5/ ", "FFF00006@9/ "}));
  EXPECT_TRUE(main->JobOwned(9));

  // The page action on the row prepares a page to its job (the page header named no handle: the
  // dispatcher hands the ID in its place).
  int row = main->AllViewer().FindRow(TMainForm::ccID, "FFF00006");
  main->PerformUserAction(uaPage, main->AllViewer(), row, TUserColumns{});
  EXPECT_EQ(log.Take(), S{"PreparePage [/p 9] FFF00006 FFF00006"});
}

TEST_F(MainFormPipeline, AutomaticRegistrationPutsNewIdsInTheChosenGroup) {
  settings.WriteRegBool("Etc", "AutoGet", true);
  settings.WriteRegString("Etc", "AutoGetGroup", "B");
  Start();
  Listing({Row("5", "12", "AAA00001", "ann")});
  EXPECT_EQ(Rows(main->PickedViewer()), S{"AAA00001@5/B"});
  ASSERT_TRUE(store.FindData("AAA00001"));
  EXPECT_EQ(store.GetGroup(), "B");
}

TEST_F(MainFormPipeline, InChatRoomsNumbersRepeatAndALeavingUserIsCleared) {
  settings.WriteRegInteger("Etc", "ChatMode", 2);
  Start();
  Recv("No.   Rm  ID       Name");
  Recv(Row("1", "12", "AAA00001", "ann"));
  Recv(Row("1", "3", "BBB00002", "bob"));
  EXPECT_EQ(main->AllViewer().RowCount(), 2);
  Recv(Sj("－ No.１２「ann(AAA00001)」が退室しました－"));
  EXPECT_EQ(Rows(main->AllViewer()), S{"BBB00002@1/ "});
}

// What each user-list view holds after a run of host lines, chosen before the lines arrive and
// chosen again afterwards: a view filled from the main window's list holds exactly the rows that
// arrived into it.
TEST_F(MainFormPipeline, EachUserListViewHoldsTheSameRowsWhetherChosenBeforeOrAfter) {
  struct Case {
    const char* name;
    int mode;
    int view;
    std::vector<std::string> lines;  // UTF-8
    S all;                           // AllViewer, as Rows()
    S users;                         // the user list's IDs, sorted
    std::vector<std::pair<int, int>> buttons;  // code, state
  };
  const std::string job = "** JOB番号９からページ FFF00006 ふう";
  const std::string send = "【GGG00007】のユーザーからのメッセージです－";
  const std::vector<Case> cases = {
      {"pages and sends name no channel: in no channel view nor in all users",
       0,
       kChannelAll,
       {Row("5", "12", "AAA00001", "ann"), job, "hi", send, "yo"},
       {"AAA00001@5/ ", "FFF00006@9/ ", "GGG00007@/ "},
       {"AAA00001"},
       {{12, 2}}},
      {"registered IDs of visible groups only, and no page rows",
       0,
       kChannelID,
       {Row("7", "12", "CCC00003", "cat"), Row("8", "3", "DDD00004", "dan"),
        "** JOB番号６からページ HHH00008 はち", "hi", "** JOB番号４からページ JJJ00010 じぇい", "hi"},
       {"CCC00003@7/C", "DDD00004@8/ ", "HHH00008@6/B", "JJJ00010@4/C"},
       {"CCC00003"},
       {{12, 2}, {3, 2}}},
      {"the second listing form, a scrambled channel and a reused job",
       1,
       2,
       {" " + Row("5", "2", "AAA00001", "ann"), " " + Row("6", "2S", "BBB00002", "bob"),
        " " + Row("5", "2", "EEE00005", "eri")},
       {"EEE00005@5/ ", "BBB00002@6/ "},
       {"BBB00002", "EEE00005"},
       {{2, 2}, {1, 0}}},
      {"a page that takes a listed job: its owner leaves the channel view too",
       0,
       12,
       {Row("9", "12", "AAA00001", "ann"), Row("5", "12", "BBB00002", "bob"), job, "hi"},
       {"BBB00002@5/ ", "FFF00006@9/ "},
       {"BBB00002"},
       {{12, 2}}},
      {"talk rows and talk lines",
       0,
       kChannelTalk,
       {Row("5", "TALK", "AAA00001", "ann"), "(TALK,BBB00002,ぼぶ)やあ", "(12,CCC00003,しい)よう"},
       {"CCC00003@/C", "BBB00002@/ ", "AAA00001@5/ "},
       {"AAA00001", "BBB00002"},
       {{kChannelTalk, 2}, {12, 2}}},
      {"rooms repeat numbers, get buttons as they appear, and a leaving user goes",
       2,
       3,
       {"No.   Rm  ID       Name", Row("1", "14", "AAA00001", "ann"),
        Row("1", "3", "BBB00002", "bob"), Row("1", "3", "DDD00004", "dan"),
        "－ No.３「bob(BBB00002)」が退室しました－"},
       {"AAA00001@1/ ", "DDD00004@1/ "},
       {"DDD00004"},
       {{14, 2}, {3, 2}}},
  };
  Register("CCC00003", Sj("シー"), "C");
  Register("HHH00008", Sj("はち"), "B");
  Register("JJJ00010", Sj("じぇい"), "C");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.WriteRegInteger("Etc", "ChatMode", c.mode);
    Start();
    main->SetGroupVisible('B', false);
    t.input.CurrentChannel = 12;
    ASSERT_TRUE(user->HasButton(c.view));
    user->ChangeChannelView(c.view);
    if (c.mode != 2) Recv(" JOB   CH  ID       HANDLE");
    for (const std::string& line : c.lines) Recv(Sj(line));
    auto sorted = [](S v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    S all = Rows(main->AllViewer());
    EXPECT_EQ(sorted(all), sorted(c.all));
    EXPECT_EQ(sorted(UserRows()), c.users) << "arrived into the view";
    for (const auto& [code, state] : c.buttons)
      EXPECT_EQ(user->ButtonState(code), state) << "button " << code;
    user->ChangeChannelView(c.view);
    EXPECT_EQ(sorted(UserRows()), c.users) << "view chosen again";
    user.reset();
    main.reset();
  }
}

struct TQuietTerminalInput : ITerminalInput {
  std::string AutoAccentText() const override { return ""; }
  void ShowProfile(const std::string&) override {}
  void EndMonitor() override {}
  void BringToFront() override {}
};

struct TNoEngine : ITerminalEngine {
  bool BinMode() const override { return false; }
  void SetBinMode(bool) override {}
  void SendLine(const std::string&) override {}
};

// The notices in the terminal window's auxiliary view, as the application binds them.
struct TEtcNotices : IMainNotices {
  TTerminalForm* terminal = nullptr;
  void ShowNotice(const std::string& text) override { terminal->EtcViewerAddLine(text, 4); }
};

TEST_F(MainFormPipeline, EngineNoticesReachTheTerminalWindowsAuxiliaryView) {
  Start();
  TFixedCellMeasure measure{8, 16};
  TPaintGuard guard;
  TQuietTerminalInput terminalInput;
  TNoEngine engine;
  TTerminalForm terminal(TTerminalLinks{settings,
                                        t.loop,
                                        t.ui,
                                        measure,
                                        guard,
                                        main->TerminalSide(),
                                        terminalInput,
                                        engine,
                                        dir.Path(),
                                        {},
                                        {}});
  terminal.EtcViewer().SetGeometry({1620, 400, 1600, 400});
  TEtcNotices notices;
  notices.terminal = &terminal;
  main->SetWindows({user.get(), &input, nullptr, &notices, nullptr, nullptr});
  main->SetLockedWindow(TLockedWindow::Terminal, &terminal);

  main->EngineConnect();
  main->EngineDisconnect();
  main->EngineDisconnect();  // lost twice: told once
  const TCorvelView& etc = terminal.EtcViewer();
  ASSERT_EQ(etc.LineCount(), 2);
  std::string line;
  etc.GetLine(0, line);
  EXPECT_EQ(line, Sj("☆通信エンジンと接続しました。"));
  etc.GetLine(1, line);
  EXPECT_EQ(line, Sj("☆通信エンジンとの接続が切れました。"));
  EXPECT_EQ(etc.LineColorAt(1), terminal.KindColor(4));
  EXPECT_EQ(log.Take(), S{"StopTimedBehaviour"});

  // With the lock on, moving the main window moves the terminal window by as much.
  main->SetLockWindow(true);
  int left = terminal.Left(), top = terminal.Top();
  main->Moved(main->Settings().Left + 10, main->Settings().Top - 5);
  EXPECT_EQ(terminal.Left(), left + 10);
  EXPECT_EQ(terminal.Top(), top - 5);
  main->SetWindows({user.get(), &input, nullptr, nullptr, nullptr, nullptr});
  main->SetLockedWindow(TLockedWindow::Terminal, nullptr);
}

}  // namespace
}  // namespace corvel::test
