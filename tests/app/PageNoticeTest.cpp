// The notice of a page received while the input window is not active, through the assembled
// application and the scripted UI services; the tray icon's model over the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sjis.h"
#include "TempDir.h"
#include "app/CorvelApp.h"
#include "platform/FakeEventLoop.h"
#include "platform/Ipc.h"
#include "platform/ScriptedUiServices.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {
using test::Sj;

const std::string kSend = Sj("  ABC12345  のユーザーからのメッセージです－");
const std::string kJobPage = Sj("   JOB    １２           XYZ00001");  // not registered

struct TNotice {
  std::string title, body;
  bool operator==(const TNotice&) const = default;
};

class PageNoticeApp : public ::testing::Test {
 protected:
  PageNoticeApp()
      : hub(loop, dir.Path()),
        hive(dir.File("registry.reg")),
        app(TAppPlatform{loop, ui, hub, hive, TProgramFolder(dir.Path()), dir.Path(), measure, {}},
            TCommandLine(std::vector<std::string>{"-nocheck"}), {}) {
    app.Activate();
    app.Input().State().CurrentChannel = 3;
    app.Ids().AddData("ABC12345", Sj("はな"), "", "", "A", false, false, nullptr, false, nullptr);
    ui.ClearRecords();
  }

  void Receive(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) app.Link().OnReceive(line);
    loop.ProcessPending();
  }

  std::vector<TNotice> Notices() const {
    std::vector<TNotice> out;
    for (const TUiRecord& r : ui.Records())
      if (r.kind == TUiRecord::Notice) out.push_back({r.caption, r.text});
    return out;
  }

  test::TTempDir dir;
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TIpcHub hub;
  THive hive;
  TFixedCellMeasure measure{8, 16};
  TCorvelApp app;
};

TEST_F(PageNoticeApp, PageWhileInputInactiveNamesSenderAndText) {
  Receive({kSend, Sj("  今夜の集まりは九時からです  ")});
  EXPECT_EQ(Notices(), (std::vector<TNotice>{{Sj("はな (ABC12345) からのメッセージ"),
                                              Sj("今夜の集まりは九時からです")}}));
  // The page itself reached the page list as before.
  EXPECT_EQ(app.Pages().PageStackList().RowCount(), 1);
}

TEST_F(PageNoticeApp, JobPageOfUnregisteredSenderIsNamedByID) {
  Receive({kJobPage, "hi"});
  EXPECT_EQ(Notices(), (std::vector<TNotice>{{Sj("XYZ00001 からのメッセージ"), "hi"}}));
}

// Which states keep the page to the windows.
TEST_F(PageNoticeApp, NoNoticeWhileActiveAwayOrInPopupMode) {
  struct TCase {
    const char* what;
    bool active, away, popup;
    bool notice;
  };
  const TCase cases[] = {
      {"inactive", false, false, false, true},
      {"input window active", true, false, false, false},
      {"away mode answers for the user", false, true, false, false},
      {"pop-up mode brings the windows forward", false, false, true, false},
  };
  for (const TCase& c : cases) {
    ui.ClearRecords();
    app.PageNotice().SetInputActive(c.active);
    app.Input().State().AwayMode = c.away;
    if (app.Input().PopupMode() != c.popup) app.Input().TogglePopup();
    Receive({kSend, "ping"});
    EXPECT_EQ(Notices().size(), c.notice ? 1u : 0u) << c.what;
  }
}

TEST_F(PageNoticeApp, RefusedSenderRaisesNoNotice) {
  app.Input().State().NoPageList = {"ABC12345"};
  Receive({kSend, "buy now"});
  EXPECT_TRUE(Notices().empty());
}

TEST(PageNoticeText, TitleNamesHandleAndID) {
  struct TCase {
    TReceivedPage page;
    std::string title;
  };
  const TCase cases[] = {
      {{"12", "ABC12345", Sj("はな"), ""}, Sj("はな (ABC12345) からのメッセージ")},
      {{"", "ABC12345", "ABC12345", ""}, Sj("ABC12345 からのメッセージ")},
      {{"", "ABC12345", "", ""}, Sj("ABC12345 からのメッセージ")},
      {{"12", "", Sj("はな"), ""}, Sj("はな (JOB 12) からのメッセージ")},
      {{"12", "", "", ""}, Sj("JOB 12 からのメッセージ")},
  };
  for (const TCase& c : cases) EXPECT_EQ(TPageNotice::Title(c.page), c.title) << c.page.id;
}

TEST(PageNoticeText, BodyIsCutOnACharacterBoundary) {
  const std::string ellipsis = Sj("…");
  std::string kana;
  for (int i = 0; i < 40; ++i) kana += Sj("あ");
  const std::string cut = TPageNotice::Body(kana);
  EXPECT_EQ(cut, kana.substr(0, 58) + ellipsis);  // 29 characters and the mark: 60 bytes

  const std::string odd = "x" + kana;  // the boundary falls between the bytes of a character
  EXPECT_EQ(TPageNotice::Body(odd), odd.substr(0, 57) + ellipsis);

  const std::string exact(60, 'a');
  EXPECT_EQ(TPageNotice::Body(exact), exact);
  EXPECT_EQ(TPageNotice::Body(exact + "b"), std::string(58, 'a') + ellipsis);
}

TEST(PageNoticeText, BodyLosesControlsAndOuterBlanks) {
  EXPECT_EQ(TPageNotice::Body(Sj("\x07　よろしく\tね\r ")), Sj("よろしく ね"));
  EXPECT_EQ(TPageNotice::Body("\x07"), "");
  // A lead byte followed by no trail byte stays one byte and is not joined to a control.
  EXPECT_EQ(TPageNotice::Body("a\x81\x07"
                              "b"),
            "a\x81 b");
}

TEST(TrayState, ToolTipFollowsTheEngineLink) {
  TMainMenu menu;
  TTrayState tray(menu, [](const std::string&) {});
  int changes = 0;
  TScopedConnection c(tray.OnChange, [&] { ++changes; });
  EXPECT_EQ(tray.ToolTip(), Sj("コルベル - 通信エンジン未接続"));
  tray.SetConnected(true);
  tray.SetConnected(true);
  EXPECT_EQ(tray.ToolTip(), Sj("コルベル - 通信エンジンと接続中"));
  tray.SetConnected(false);
  EXPECT_EQ(changes, 2);
}

TEST(TrayState, MenuShowsTheMainMenusWindowItemsAndChoosesThem) {
  TMainMenu menu;
  std::vector<std::string> clicked;
  TTrayState tray(menu, [&](const std::string& name) { clicked.push_back(name); });
  int forward = 0;
  TScopedConnection c(tray.OnBringForward, [&] { ++forward; });
  menu.SetCheckedByName("PageFormVisible", true);
  menu.SetEnabledByName("ConnectMenu", false);

  std::vector<std::string> names;
  for (const TTrayEntry& e : tray.Entries()) {
    names.push_back(e.name);
    const TMenuItem* item = menu.Find(e.name);
    if (!item) continue;
    EXPECT_EQ(e.caption, item->caption) << e.name;
    EXPECT_EQ(e.checked, item->checked) << e.name;
    EXPECT_EQ(e.enabled, item->Usable()) << e.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ShowAll", "ConnectMenu", "MainFormVisible",
                                             "UserFormVisible", "PageFormVisible",
                                             "TerminalFormVisible", "FaceFormVisible", "Exit1"}));

  tray.Choose("ShowAll");
  tray.Choose("TerminalFormVisible");
  tray.Choose("Exit1");
  tray.Choose("DeleteData1");  // not a tray entry
  EXPECT_EQ(forward, 1);
  EXPECT_EQ(clicked, (std::vector<std::string>{"TerminalFormVisible", "Exit1"}));
}

TEST_F(PageNoticeApp, TrayFollowsTheEngineLinksNotices) {
  TWrappedCustomEngine* engine = app.Link().Engine();
  ASSERT_NE(engine, nullptr);
  engine->DoConnected();
  EXPECT_TRUE(app.Tray().Connected());
  engine->DoDisconnected();
  EXPECT_FALSE(app.Tray().Connected());
}

}  // namespace
}  // namespace corvel
