#include <gtest/gtest.h>

#include <cstdlib>

#include "Sjis.h"
#include "TerminalFormFixture.h"
#include "views/TerminalTexts.h"

namespace corvel::test {
namespace {

using V = TTerminalView;

TEST_F(TerminalFormTest, EntriesReachTheirViewsWithTheirColours) {
  Set("View", "MNotice-Color", "1");
  Set("View", "LNotice-Color", "2");
  Set("View", "NNotice-Color", "3");
  Set("View", "Page-Color", "22");
  settings.WriteRegFont("EtcTerminal", TFontSpec{.color = 77});
  TTerminalForm& f = Make();
  const TColor mainFont = f.TerminalViewer().Font().color;
  f.TerminalViewerAddLines({"batch before"});  // the view's font colour
  f.TerminalViewerAddLine("notice");
  f.TerminalViewerAddLines({"batch after"});  // the last single-line colour stays
  f.LogViewerAddLines({"log batch"});
  EXPECT_EQ(Lines(f.TerminalViewer()),
            (std::vector<std::string>{"batch before", "notice", "batch after"}));
  EXPECT_EQ(f.TerminalViewer().LineColorAt(0), mainFont);
  EXPECT_EQ(f.TerminalViewer().LineColorAt(1), 1);
  EXPECT_EQ(f.TerminalViewer().LineColorAt(2), 1);
  EXPECT_EQ(Lines(f.LogViewer()), (std::vector<std::string>{"notice", "log batch"}));
  EXPECT_EQ(f.LogViewer().LineColorAt(0), 2);

  f.MonitorViewerAddLine("hidden monitor");
  f.MonitorViewerAddLines({"hidden too"});
  EXPECT_EQ(f.MonitorViewer().LineCount(), 0);
  f.SetMonitorVisible(true);
  main.autoScrollMonitor = false;
  f.MonitorViewerAddLine("mon");
  EXPECT_EQ(Lines(f.MonitorViewer()), std::vector<std::string>{"mon"});
  EXPECT_EQ(f.MonitorViewer().LineColorAt(0), 3);
  EXPECT_FALSE(f.MonitorViewer().AutoScroll());

  main.autoScrollEtc = true;
  f.EtcViewerAddLine("page", 2);
  f.EtcViewerAddLines({"host", "who", "odd kind"}, {0, 1, 9});
  EXPECT_TRUE(f.EtcViewer().AutoScroll());
  EXPECT_EQ(f.EtcViewer().LineColorAt(0), 22);
  EXPECT_EQ(f.EtcViewer().LineColorAt(1), 77);
  EXPECT_EQ(f.EtcViewer().LineColorAt(2), 0x0000FF);  // Who-Color default
  EXPECT_EQ(f.EtcViewer().LineColorAt(3), 77);
  IMainNotices& notices = f;
  notices.ShowNotice("notice");
  EXPECT_EQ(f.EtcViewer().LineColorAt(4), 0xFF00FF);  // Notice-Color
}

TEST_F(TerminalFormTest, AHiddenWindowStoresNothingButStillPlaysSounds) {
  WriteFile(dir.File("ding.wav"), "RIFF");
  Set("Accent", "SoundStringNum", "1");
  Set("Accent", "SoundString1", "hello");
  Set("Accent", "SoundFile1", dir.File("ding.wav"));
  main.visible = false;
  TTerminalForm& f = Make();
  f.TerminalViewerAddLine("hello there");
  f.TerminalViewerAddLines({"hello"});
  f.LogViewerAddLines({"x"});
  f.EtcViewerAddLine("x", 4);
  for (V v : {V::Main, V::Log, V::Monitor, V::Etc}) EXPECT_EQ(f.View(v).LineCount(), 0);
  EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(TerminalFormTest, SoundCheckTakesTheFirstMatchingEntryWhoseMaskHasTheEntrysBit) {
  for (auto name : {"a.wav", "b.wav", "c.wav"}) WriteFile(dir.File(name), "RIFF");
  Set("Accent", "SoundStringNum", "4");
  Set("Accent", "SoundString1", "  ");       // empty after trimming: skipped
  Set("Accent", "SoundString2", Sj("ﾃｽﾄ"));  // folds to full-width katakana
  Set("Accent", "SoundFile2", dir.File("a.wav"));
  Set("Accent", "SoundTerminal2", "2");
  Set("Accent", "SoundString3", "test");
  Set("Accent", "SoundFile3", dir.File("b.wav"));
  Set("Accent", "SoundString4", "tes");
  Set("Accent", "SoundFile4", dir.File("c.wav"));
  TTerminalForm& f = Make();
  ASSERT_EQ(f.SoundTable().size(), 3u);
  f.TerminalViewerAddLine(Sj("テスト TEST"));  // mask 2 skips the first: "test" wins
  f.MonitorViewerAddLine(Sj("テスト"));        // the monitor bit: the first plays
  f.EtcViewerAddLines({"a TESt b", "nothing"}, {0, 0});
  f.LogViewerAddLines({"test"});  // the log batch has no sound bit
  EXPECT_EQ(Sounds(),
            (std::vector<std::string>{dir.File("b.wav"), dir.File("a.wav"), dir.File("b.wav")}));
  f.SetBeepUsed(true);
  ui.ClearRecords();
  f.TerminalViewerAddLines({"tes"});
  EXPECT_EQ(Sounds(), std::vector<std::string>{"beep"});
}

TEST_F(TerminalFormTest, AMissingSoundFileIsReportedOnceAtStartUpAndPlaysNothing) {
  Set("Accent", "SoundStringNum", "2");
  Set("Accent", "SoundString1", "x");
  Set("Accent", "SoundFile1", dir.File("gone.wav"));
  Set("Accent", "SoundString2", "y");  // no file named: nothing to report
  TTerminalForm& f = Make();
  std::string expected =
      Sj("サウンドファイル") + "\"" + dir.File("gone.wav") + "\"" + Sj("が見つかりません。");
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{expected});
  EXPECT_EQ(splashClosed, 1);
  f.TerminalViewerAddLine("x");
  EXPECT_TRUE(Sounds().empty());
  Destroy();
  EXPECT_EQ(Value("Accent", "SoundFile1"), "");

  ui.ClearRecords();
  Set("Accent", "SoundFile1", dir.File("gone.wav"));
  Set("Accent", "BeepUsed", "1");
  Make();
  EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(TerminalFormTest, TheNoticeOfTalkShownFollowsAMinuteOfQuietWhenTheFlagIsSet) {
  TTerminalForm& f = Make();
  const std::string notice = Sj("☆発言が表示されました");
  auto notices = [&] {
    int n = 0;
    for (const std::string& line : Lines(f.EtcViewer())) n += line == notice;
    return n;
  };
  f.SetNoticeFlag(true);
  for (int i = 0; i < 3; ++i) {
    loop.Advance(50000);
    f.TerminalViewerAddLines({"talk"});
  }
  EXPECT_EQ(notices(), 0);
  loop.Advance(61000);
  f.TerminalViewerAddLines({"talk"});
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(f.EtcViewer().LineColorAt(f.EtcViewer().LineCount() - 1), f.KindColor(4));
  f.SetNoticeFlag(false);
  loop.Advance(61000);
  f.TerminalViewerAddLines({"talk"});
  EXPECT_EQ(notices(), 1);
}

// A view whose window fails while drawing the next lines.
struct TFailingHost : ICorvelViewHost {
  int failures = 1;
  void BufferRedrawn() override {
    if (failures > 0) {
      --failures;
      throw std::runtime_error("draw failed");
    }
  }
  void Invalidate() override {}
  void PaintNow() override {}
  void ScrollBarsChanged() override {}
  void CaretChanged() override {}
  void FrameChanged() override {}
  void FontChanged() override {}
  void TakeFocus() override {}
  void BringToFront() override {}
  void ShowPopupMenu(int, int) override {}
};

TEST_F(TerminalFormTest, AFailingViewIsReportedClearedAndGivenTheLinesOnceMore) {
  TTerminalForm& f = Make();
  f.LogViewerAddLines({"old 1", "old 2"});
  TFailingHost host;
  f.LogViewer().SetHost(&host);
  f.LogViewerAddLines({"new"});
  EXPECT_EQ(Lines(f.LogViewer()), std::vector<std::string>{"new"});
  EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{
                               Sj("コルベルの内部エラー：ログ画面描画中にエラーが発生しました。") +
                               "\r" + Sj("一度ログ画面をクリアします。")});
  host.failures = 5;  // fails again on the retry: the lines are lost, nothing escapes
  f.EtcViewer().SetHost(&host);
  EXPECT_NO_THROW(f.EtcViewerAddLine("x", 4));
  f.LogViewer().SetHost(nullptr);
  f.EtcViewer().SetHost(nullptr);
}

TEST_F(TerminalFormTest, QuotedCopyPrefixesEachSelectedPieceAndKeepsContinuationMarkers) {
  TTerminalForm& f = Make();
  f.SetAssignMark("> ");
  f.TerminalViewerAddLines({"l0", "l1", "l2", "l3", "l4", "abcdefgh", "middle", "uvwxyz"});
  f.TerminalViewer().SetSelStart({3, 5});
  f.TerminalViewer().SetSelEnd({4, 7});
  f.QuotedCopy();
  EXPECT_EQ(ui.ClipboardText(), "> cdefgh\n> middle\n> uvw");

  f.LogViewer().SetGeometry(
      {100, 400, 80, 400});  // a long line wraps: its first piece keeps the marker
  f.LogViewerAddLines({std::string(30, 'x')});
  ASSERT_GT(f.LogViewer().LineCount(), 1);
  std::string first;
  f.LogViewer().GetLine(0, first);
  f.SetCurrentViewer(V::Log);
  f.LogViewer().SetSelStart({1, 0});
  f.LogViewer().SetSelEnd({3, 1});
  f.QuotedCopy();
  EXPECT_EQ(ui.ClipboardText().substr(0, first.size() + 2), "> " + first);
  EXPECT_EQ(first.back(), '\x1F');
}

TEST_F(TerminalFormTest, PasteSendsEveryLineWithoutCarriageReturns) {
  TTerminalForm& f = Make();
  ui.SetClipboardText("one\r\ntwo\n\nthree");
  f.PasteAndSend();
  EXPECT_EQ(engine.sent, (std::vector<std::string>{"one", "two", "", "three"}));
  engine.sent.clear();
  ui.SetClipboardText("only\r\n");
  f.PasteAndSend();
  EXPECT_EQ(engine.sent, std::vector<std::string>{"only"});
}

TEST_F(TerminalFormTest, ClearingAsksOnceAndClearsOnlyTheViewUnderTheMouse) {
  TTerminalForm& f = Make();
  f.TerminalViewerAddLine("both");
  f.SetCurrentViewer(V::Log);
  ui.QueueAnswer("Cancel");
  f.ClearCurrentView();
  EXPECT_EQ(f.LogViewer().LineCount(), 1);
  f.ClearCurrentView();
  EXPECT_EQ(f.LogViewer().LineCount(), 0);
  EXPECT_EQ(f.TerminalViewer().LineCount(), 1);
  EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>(2, Sj("ログ画面を消去してよろしいですか？"))));
}

TEST_F(TerminalFormTest, ShortcutFilesGoToTheChosenFolderOrTheDesktop) {
  EXPECT_EQ(TTerminalForm::ShortcutFileName("http://www.example.co.jp/a/b.cgi?x=1~2"),
            "httpwwwexamplecojpabcgix=12.url");
  EXPECT_EQ(TTerminalForm::ShortcutFileName(Sj("表示")),
            Sj("表示") + ".url");  // trail byte 0x5C kept
  EXPECT_EQ(TTerminalForm::ShortcutFileName("a\r\nb"), "ab.url");

  TTerminalForm& f = Make();
  f.SetInternetShortCutDir(dir.Path());
  f.TerminalViewerAddLines({"see http://host/x.html now", "mail me@example.com"});
  f.TerminalViewer().SetSelStart({1, 0});
  f.TerminalViewer().SetSelEnd({1, 0});
  f.PrepareMenu();
  f.MenuClick(tmShortcut1);
  EXPECT_EQ(ReadFile(dir.File("httphostxhtml.url")),
            "[InternetShortcut]\r\nURL=http://host/x.html\r\n");
  f.TerminalViewer().SetSelStart({1, 1});
  f.TerminalViewer().SetSelEnd({1, 1});
  f.PrepareMenu();
  f.MenuClick(tmShortcut1);
  EXPECT_EQ(ReadFile(dir.File("me@examplecom.url")),
            "[InternetShortcut]\r\nURL=mailto:me@example.com\r\n");

  f.SetInternetShortCutDir(dir.File("missing"));
  EXPECT_FALSE(f.CreateShortcut());
  EXPECT_EQ(ui.BoxTexts().back(), Sj("ｲﾝﾀｰﾈｯﾄｼｮｰﾄｶｯﾄが作成できませんでした"));

  f.SetInternetShortCutDir("");
  hive.WriteString(THiveRoot::CurrentUser,
                   "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                   "Desktop", "/from/registry");
  EXPECT_EQ(f.ShortcutFolder(), "/from/registry");
  hive.DeleteKey(THiveRoot::CurrentUser, "Software\\Microsoft");
  setenv("XDG_DESKTOP_DIR", "/xdg/desk", 1);
  EXPECT_EQ(f.DesktopFolder(), "/xdg/desk");
  unsetenv("XDG_DESKTOP_DIR");
  EXPECT_EQ(f.DesktopFolder(), std::string(getenv("HOME")) + "/Desktop");
}

TEST_F(TerminalFormTest, TheMenuIsPreparedForTheViewUnderTheMouse) {
  TTerminalForm& f = Make();
  f.TerminalViewerAddLines({"(12,ABC12345,hi) xyz98765 and DEF54321 end", "plain"});
  TCorvelView& v = f.TerminalViewer();
  v.SetSelStart({5, 0});  // "ABC12345" selected: the ID as a whole
  v.SetSelEnd({13, 0});
  ui.SetClipboardText("");
  f.PrepareMenu();
  EXPECT_EQ(f.FoundID(), "ABC12345");
  EXPECT_EQ(f.MenuItem(tmSeeProf).caption, "ABC12345" + Sj("のﾌﾟﾛﾌｨｰﾙ参照(&R)"));
  EXPECT_TRUE(f.MenuItem(tmCopy1).enabled);
  EXPECT_EQ(f.MenuItem(tmCopy2).shortcut, "Ctrl+B");
  EXPECT_FALSE(f.MenuItem(tmPaste).enabled);
  EXPECT_FALSE(f.MenuItem(tmJump1).enabled);
  EXPECT_EQ(f.MenuItem(tmJump1).caption, Sj("URLを表示(&J)"));
  EXPECT_FALSE(f.MenuItem(tmCloseLog).enabled);
  EXPECT_FALSE(f.MenuItem(tmUNMon).visible);
  f.MenuClick(tmSeeProf);
  f.MenuClick(tmEditData);
  EXPECT_EQ(input.profiles, std::vector<std::string>{"ABC12345"});
  EXPECT_EQ(main.edited, std::vector<std::string>{"ABC12345"});

  v.SetSelStart({2, 0});  // a selection in one line that is no ID: the line's last ID wins
  v.SetSelEnd({3, 0});
  f.PrepareMenu();
  EXPECT_EQ(f.FoundID(), "DEF54321");  // after ABC12345 and the folded XYZ98765

  v.SetSelStart({1, 1});  // nothing there
  v.SetSelEnd({1, 1});
  f.PrepareMenu();
  EXPECT_EQ(f.FoundID(), "");
  EXPECT_EQ(f.MenuItem(tmEditData).caption, Sj("ﾃﾞｰﾀ編集(&E)"));
  f.MenuClick(tmSeeProf);  // the caption holds no ID: nothing happens
  EXPECT_EQ(input.profiles.size(), 1u);

  f.SetLogHeight(40);
  f.MonitorViewer().MouseMove({}, 3, 3);  // the view under the mouse
  EXPECT_EQ(f.CurrentViewer(), V::Monitor);
  ui.SetClipboardText("x");
  f.PrepareMenu();
  EXPECT_TRUE(f.MenuItem(tmUNMon).visible);
  EXPECT_TRUE(f.MenuItem(tmCloseLog).enabled);
  EXPECT_TRUE(f.MenuItem(tmPaste).enabled);
  EXPECT_FALSE(f.MenuItem(tmClear1).enabled);  // the monitor view is empty
  f.MenuClick(tmUNMon);
  f.MenuClick(tmCloseLog);
  EXPECT_EQ(input.endMonitor, 1);
  EXPECT_EQ(f.LogHeight(), 4);
  EXPECT_EQ(main.openLogViewer, false);
}

TEST_F(TerminalFormTest, LinksOpenWithTheShellAndCopy) {
  TTerminalForm& f = Make();
  f.TerminalViewerAddLines({"go http://a.jp/ ok", "to u@b.jp"});
  f.TerminalViewer().SetSelStart({1, 0});
  f.TerminalViewer().SetSelEnd({1, 0});
  f.PrepareMenu();
  EXPECT_EQ(f.MenuItem(tmJump1).caption, "http://a.jp/" + Sj("を表示(&J)"));
  f.MenuClick(tmJump1);
  f.MenuClick(tmURLCopy1);
  f.TerminalViewer().SetSelStart({1, 1});
  f.TerminalViewer().SetSelEnd({1, 1});
  f.PrepareMenu();
  EXPECT_EQ(f.MenuItem(tmURLCopy1).caption, "u@b.jp" + Sj("をｺﾋﾟｰ(&U)"));
  f.MenuClick(tmJump1);
  std::vector<std::string> shell;
  for (const TUiRecord& r : ui.Records())
    if (r.kind == TUiRecord::Shell) shell.push_back(r.text);
  EXPECT_EQ(shell, (std::vector<std::string>{"http://a.jp/", "mailto:u@b.jp"}));
  EXPECT_EQ(ui.ClipboardText(), "http://a.jp/");
}

TEST_F(TerminalFormTest, MotionRunsOnlyWhileTheEngineTakesEightBitData) {
  engine.canBin = false;
  TTerminalForm& f = Make();  // IgnoreMotion false: motion requested
  EXPECT_EQ(main.motionEnable, true);
  EXPECT_TRUE(f.TerminalViewer().IgnoreMotion());
  Destroy();
  EXPECT_EQ(Value("View", "IgnoreMotion"), "1");
  engine.canBin = true;
  TTerminalForm& g = Make();
  EXPECT_EQ(main.motionEnable, false);  // the stored setting said ignore
  g.SetMotion(true);
  for (V v : {V::Main, V::Log, V::Monitor, V::Etc}) EXPECT_FALSE(g.View(v).IgnoreMotion());
  EXPECT_TRUE(engine.bin);
}

TEST_F(TerminalFormTest, AccentStringsStartWithTheAutomaticOne) {
  input.autoAccent = Sj("ﾀﾛｰ");
  Set("Accent", "AccentStringNum", "3");
  Set("Accent", "AccentString1", "abc");
  Set("Accent", "AccentString2", Sj("　"));  // blank: dropped
  Set("Accent", "AccentString3", "def");
  TTerminalForm& f = Make();
  EXPECT_EQ(f.AccentStrings(), (std::vector<std::string>{Sj("ﾀﾛｰ"), "abc", "def"}));
  EXPECT_EQ(f.EtcViewer().Accents(), (std::vector<std::string>{Sj("タロー"), "ABC", "DEF"}));
  f.SetOwnHandle("  ");
  EXPECT_EQ(f.LogViewer().Accents(), (std::vector<std::string>{"ABC", "DEF"}));
  f.SetAutoAccentUsed(false);
  f.SetOwnHandle("me");
  EXPECT_EQ(f.AccentStrings()[0], "");
  Destroy();
  EXPECT_EQ(Value("Accent", "AccentStringNum"), "3");
  EXPECT_EQ(Value("Accent", "AccentString2"), "def");
  EXPECT_EQ(Value("Accent", "AutoAccent"), "0");
}

TEST_F(TerminalFormTest, SettingsAreReadAtCreationAndWrittenAtDestruction) {
  TTerminalForm& f = Make();
  // The defaults of the table.
  EXPECT_EQ(f.Bounds(), (TFormBounds{0, 32, 534, 356}));
  EXPECT_EQ(f.UpperPanelHeight(), 150);
  EXPECT_EQ(f.LogViewer().Color(), 0xC0C0C0);
  EXPECT_EQ(f.TerminalViewer().HandleColor(), 0x0000FF);
  EXPECT_EQ(f.EtcViewer().AccentBackColor(), 0x00FFFF);
  EXPECT_EQ(f.MonitorViewer().AddressColor(), 0xFF0000);
  EXPECT_EQ(f.EtcViewer().MailAddressColor(), 0x408000);
  EXPECT_EQ(f.MotionInterval(), 300);
  EXPECT_EQ(f.VSpaceMargin(), 1);
  EXPECT_TRUE(f.LogAccent());
  EXPECT_EQ(f.AssignMark(), ">");
  EXPECT_EQ(f.KindColor(3), 0x80FF00);
  EXPECT_EQ(f.TerminalViewer().MaxChar(), 129);
  EXPECT_TRUE(f.TerminalViewer().AutoScroll());
  EXPECT_FALSE(f.LogViewer().AutoScroll());
  EXPECT_TRUE(f.EtcViewer().NormalMode());
  EXPECT_EQ(f.LogHeight(), 4);
  EXPECT_FALSE(f.MonitorVisible());

  f.SetBounds({5, 6, 300, 200});
  f.SetKindColor(1, 0x123456);
  f.SetNoticeColor(V::Log, 9);
  f.SetAssignMark("|");
  f.SetLogAccent(false);
  f.SetMotionInterval(120);
  f.SetHalfScroll(true);
  f.SetEightyColumns(true);
  f.SetVSpaceMargin(3);
  f.SetAccentColors(1, 2);
  f.SetAddressColors(3, 4);
  f.SetBeepUsed(true);
  f.SetInternetShortCutDir("/links");
  f.TerminalViewer().SetFont(TFontSpec{.color = 5, .height = -16, .name = "X", .bold = true});
  Destroy();
  struct Case {
    const char *section, *name, *value;
  } cases[] = {
      {"Window", "NT-Left", "5"},        {"Window", "NT-Height", "200"},
      {"View", "TerminalHeight", "150"}, {"View", "TL-Color", "12632256"},
      {"View", "Who-Color", "1193046"},  {"View", "LNotice-Color", "9"},
      {"View", "MainH-Color", "255"},    {"View", "Accent-Color", "1"},
      {"View", "Accent-BackColor", "2"}, {"View", "EmailAddress-Color", "3"},
      {"View", "URL-Color", "4"},        {"View", "MotionInterval", "120"},
      {"View", "VSpaceMargin", "3"},     {"Etc", "EightyColumns", "1"},
      {"Etc", "LogAccent", "0"},         {"Etc", "AssignMark", "|"},
      {"Etc", "HalfScroll", "1"},        {"Etc", "InternetShortCutDir", "/links"},
      {"Accent", "BeepUsed", "1"},       {"Accent", "AccentStringNum", "1"},
      {"Accent", "SoundStringNum", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.section, c.name), c.value) << c.name;
  TFontSpec font;
  settings.ReadRegFont("MainTerminal", font, TFontSpec{});
  EXPECT_EQ(font.name, "X");
  EXPECT_TRUE(font.bold);

  Set("Window", "NT-Left", "-900");     // entirely left of the screen
  Set("View", "MotionInterval", "-5");  // a damaged value keeps the default
  TTerminalForm& g = Make();
  EXPECT_EQ(g.Bounds().Left, 0);
  EXPECT_EQ(g.MotionInterval(), 300);
  EXPECT_EQ(g.TerminalViewer().LineColor(), 5);  // the font colour
}

TEST_F(TerminalFormTest, LayoutMovesKeysAndClosing) {
  TTerminalForm& f = Make();
  f.TerminalViewerAddLine("x");
  f.ShowUpperPanel(true);
  EXPECT_TRUE(f.UpperPanelVisible());
  EXPECT_EQ(f.TerminalViewer().LineCount() + f.LogViewer().LineCount(), 0);
  f.SetLogHeight(2);
  EXPECT_EQ(f.LogHeight(), 4);
  EXPECT_EQ(main.openLogViewer, false);
  f.SetLogHeight(5);
  EXPECT_EQ(main.openLogViewer, true);
  EXPECT_TRUE(f.LogViewOpen());
  f.SetMainHeight(200);
  f.SetMonitorHeight(150);
  f.SetMonitorVisible(true);
  EXPECT_EQ(f.MonitorHeight(), 100);
  f.SetMonitorHeight(1);
  EXPECT_EQ(f.MonitorHeight(), 4);

  f.Moved({10, 40, 534, 356});
  main.locked = true;
  f.Moved({15, 30, 534, 356});
  EXPECT_EQ(main.moves, (std::vector<std::pair<int, int>>{{5, -10}}));
  EXPECT_EQ(f.Bounds().Left, 15);
  TFormBounds placed;
  TScopedConnection moving(f.OnMove, [&](const TFormBounds& b) { placed = b; });
  ILockedWindow& locked = f;  // the main window's lock moves it
  locked.MoveTo(100, 120);
  EXPECT_EQ(placed, (TFormBounds{100, 120, 534, 356}));
  EXPECT_EQ(main.moves.size(), 1u);  // not passed back

  EXPECT_TRUE(f.KeyDown({.shift = true}));
  EXPECT_FALSE(f.KeyDown({.shift = true, .ctrl = true}));
  EXPECT_EQ(input.fronted, 1);
  f.Close();
  EXPECT_EQ(main.closed, 1);
  EXPECT_FALSE(f.Shown());
}

// What the window must follow is announced once per change, after the model holds it.
TEST_F(TerminalFormTest, LayoutChangesAreAnnouncedOnceEachWithTheNewValues) {
  TTerminalForm& f = Make();
  std::vector<std::string> seen;
  TScopedConnection layout(f.OnLayoutChange, [&] {
    seen.push_back(std::to_string(f.UpperPanelVisible()) + " " +
                   std::to_string(f.UpperPanelHeight()) + " " + std::to_string(f.MonitorVisible()) +
                   " " + std::to_string(f.MonitorHeight()) + " " + std::to_string(f.LogHeight()));
  });
  f.ShowUpperPanel(true);
  f.ShowUpperPanel(true);  // no change
  f.SetUpperPanelHeight(220);
  f.SetUpperPanelHeight(-3);  // a damaged height is none
  f.SetUpperPanelHeight(220);
  f.SetMainHeight(180);       // reported by the window: nothing to follow
  f.SetMonitorVisible(true);  // never laid out: half the main view
  f.SetMonitorHeight(70);
  f.SetMonitorHeight(70);
  f.SetMonitorVisible(false);
  f.SetMonitorVisible(true);  // keeps its height
  f.SetLogHeight(60);
  f.CloseLog();
  f.CloseLog();
  f.SetLogHeight(1);  // stays collapsed
  f.ShowUpperPanel(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"1 150 0 0 4", "1 220 0 0 4", "1 0 0 0 4",
                                            "1 220 0 0 4", "1 220 1 90 4", "1 220 1 70 4",
                                            "1 220 0 70 4", "1 220 1 70 4", "1 220 1 70 60",
                                            "1 220 1 70 4", "0 220 1 70 4"}));
  layout.Reset();  // before the form goes
  Destroy();
  EXPECT_EQ(Value("View", "TerminalHeight"), "220");
}

TEST_F(TerminalFormTest, PlacementVisibilityAndAppearanceAreAnnounced) {
  TTerminalForm& f = Make();
  std::vector<TFormBounds> placed;
  std::vector<bool> shown;
  std::vector<TTerminalView> restyled;
  TScopedConnection a(f.OnMove, [&](const TFormBounds& b) { placed.push_back(b); });
  TScopedConnection b(f.OnShowChange, [&](bool on) { shown.push_back(on); });
  TScopedConnection c(f.OnAppearanceChange, [&](TTerminalView v) { restyled.push_back(v); });

  ILockedWindow& locked = f;
  locked.MoveTo(40, 50);
  f.Moved({45, 50, 534, 356});  // the user's own move is not announced back
  f.Resized({45, 50, 600, 400});
  EXPECT_EQ(placed, (std::vector<TFormBounds>{{40, 50, 534, 356}}));
  EXPECT_EQ(f.Bounds(), (TFormBounds{45, 50, 600, 400}));

  main.visible = false;
  f.VisibleChanged();
  main.visible = true;
  f.VisibleChanged();
  f.Close();
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));

  f.SetViewFont(V::Log, TFontSpec{.color = 0x112233});
  EXPECT_EQ(f.LogViewer().ConvColor(), 0x112233);  // talk takes the font colour
  f.SetViewColor(V::Monitor, 0x445566);
  f.SetHandleColor(V::Main, 0x778899);
  f.SetHandleColor(V::Etc, 1);  // no talk colours there
  f.SetNoticeColor(V::Etc, 1);
  f.SetKindColor(2, 0x010203);
  f.SetKindColor(7, 1);  // no such kind
  EXPECT_EQ(restyled, (std::vector<TTerminalView>{V::Log, V::Monitor, V::Main, V::Etc}));
  restyled.clear();
  f.SetAccentColors(1, 2);
  EXPECT_EQ(restyled, (std::vector<TTerminalView>{V::Main, V::Log, V::Monitor, V::Etc}));
  EXPECT_EQ(f.MonitorViewer().Color(), 0x445566);
  EXPECT_EQ(f.KindColor(2), 0x010203);
}

}  // namespace
}  // namespace corvel::test
