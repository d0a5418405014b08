#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <cstdio>
#include <stdexcept>

#include "../lists/TerminalFormFixture.h"
#include "Sjis.h"
#include "platform/Codec.h"
#include "views/TerminalFormWidget.h"
#include "views/TerminalTexts.h"

namespace corvel::test {
namespace {

using V = TTerminalView;

QString Qt8(std::string_view sjis) {
  return QString::fromStdString(SjisToUtf8(sjis));
}

// Pixels of a rectangle in a colour family: the text's own pixels and their blends with a
// light background keep the colour's strong channels high and its weak ones below.
int Ink(const QImage& shot, QRect r, QColor colour) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      if (!shot.rect().contains(x, y)) continue;
      const QColor c = shot.pixelColor(x, y);
      auto near = [](int got, int want) { return want > 128 ? got > 180 : got < 150; };
      n += near(c.red(), colour.red()) && near(c.green(), colour.green()) &&
           near(c.blue(), colour.blue());
    }
  return n;
}

class TerminalWidgetTest : public TerminalFormTest {
 protected:
  TerminalFormWidget& Open() {
    Make();
    widget = std::make_unique<TerminalFormWidget>(*form, loop);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    Settle();
    return *widget;
  }
  void TearDown() override { widget.reset(); }  // the window goes before its model
  CorvelViewWidget& W(V v) { return widget->ViewWidget(v); }
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // The middle of a 1-based column's cell on a visible stored line of a view.
  QPoint At(V v, int column, int line) {
    TCorvelView& view = form->View(v);
    const int cw = view.CharWidth();
    return W(v).ClientOrigin() +
           QPoint((column - 1) * cw + cw / 2, (line - view.TopLine()) * view.LineHeight() + 3);
  }
  void Mouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
             Qt::MouseButtons held) {
    QMouseEvent e(type, pos, w.mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }
  void Drag(QWidget& w, QPoint from, QPoint to) {
    Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  // Drags the handle of a splitter's second widget by `dy` pixels, as the user does.
  void DragSplitter(QSplitter& s, int dy) {
    QSplitterHandle* h = s.handle(1);
    const QPoint mid(h->width() / 2, h->height() / 2);
    Mouse(*h, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
    Mouse(*h, QEvent::MouseMove, mid + QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
    Mouse(*h, QEvent::MouseButtonRelease, mid + QPoint(0, dy), Qt::LeftButton, Qt::NoButton);
    Settle();
  }
  void RightClick(V v, QPoint pos) {
    Mouse(W(v), QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
    Mouse(W(v), QEvent::MouseButtonPress, pos, Qt::RightButton, Qt::RightButton);
    Mouse(W(v), QEvent::MouseButtonRelease, pos, Qt::RightButton, Qt::NoButton);
    Settle();
  }
  void Choose(TTerminalMenuItem item) {
    QMenu& menu = widget->PopupMenu();
    ASSERT_TRUE(menu.isVisible());
    QAction& a = widget->MenuAction(item);
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(&a).center());
    Settle();
  }
  void ActivateWindow() {
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
  }

  std::unique_ptr<TerminalFormWidget> widget;
};

TEST_F(TerminalWidgetTest, TheWindowStartsAsTheModelLaysItOut) {
  Set("Window", "NT-Left", "40");
  Set("Window", "NT-Top", "50");
  Set("View", "TE-Color", std::to_string(0xD0E0F0));
  TerminalFormWidget& w = Open();
  EXPECT_EQ(w.windowTitle(), Qt8(terminal_texts::kCaption));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), QPoint(40, 50));
  EXPECT_EQ(w.size(), QSize(534, 356));
  // Until the input window shows the upper panel, the auxiliary view fills the window.
  EXPECT_FALSE(w.UpperPanel().isVisible());
  EXPECT_EQ(W(V::Etc).geometry().height(), 356);
  form->ShowUpperPanel(true);
  Settle();
  EXPECT_EQ(w.UpperPanel().height(), 150);
  EXPECT_EQ(W(V::Log).height(), 4);
  EXPECT_FALSE(W(V::Monitor).isVisible());
  EXPECT_EQ(W(V::Main).height(), 150 - 4 - 4);
  EXPECT_EQ(W(V::Etc).height(), 356 - 150 - 4);
  EXPECT_EQ(form->MainHeight(), W(V::Main).height());
  EXPECT_EQ(W(V::Main).toolTip(), Qt8(TTerminalForm::Hint(V::Main)));

  // Backgrounds come from the settings, and follow the settings dialogs.
  const QPoint inside = W(V::Etc).ClientOrigin() + QPoint(200, 100);
  EXPECT_EQ(W(V::Etc).grab().toImage().pixelColor(inside), QColor(0xF0, 0xE0, 0xD0));
  form->SetViewColor(V::Etc, 0x402000);
  Settle();
  EXPECT_EQ(W(V::Etc).grab().toImage().pixelColor(inside), QColor(0x00, 0x20, 0x40));
}

TEST_F(TerminalWidgetTest, ALineAddedThroughTheModelIsDrawnWhereTheModelPlacedIt) {
  Set("View", "MNotice-Color", "255");  // red, 0x00BBGGRR
  Open();
  form->ShowUpperPanel(true);
  Settle();
  for (int i = 0; i < 3; ++i) form->TerminalViewerAddLines({Sj("(12,ABC12345,たろう)やあ")});
  form->TerminalViewerAddLine(Sj("☆ 通知の行です"));
  Settle();
  TCorvelView& view = form->TerminalViewer();
  const QImage shot = W(V::Main).grab().toImage();
  const QColor red(255, 0, 0);
  int drawn = 0;
  for (const TPaintOp& op : view.Buffer()) {
    if (op.kind != TPaintOp::Text || op.color != 0x0000FF) continue;
    const QRect line(W(V::Main).ClientOrigin() + QPoint(op.x, op.y),
                     QSize(view.Measure().TextWidth(op.text), view.LineHeight()));
    EXPECT_GT(Ink(shot, line, red), 10) << op.y;
    EXPECT_EQ(Ink(shot, line.translated(0, -view.LineHeight()), red), 0);  // the talk above
    ++drawn;
  }
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(view.LineCount(), 4);
}

TEST_F(TerminalWidgetTest, ThePopupMenuIsPreparedForTheViewAndCopiesToTheClipboard) {
  Open();
  form->ShowUpperPanel(true);
  Settle();
  const std::string talk = Sj("(12,ABC12345,たろう)こんにちは http://example.jp/");
  form->TerminalViewerAddLine(talk);
  Settle();
  Drag(W(V::Main), At(V::Main, 5, 0), At(V::Main, 13, 0));  // "ABC12345"
  RightClick(V::Main, At(V::Main, 30, 0));
  QMenu& menu = widget->PopupMenu();
  ASSERT_TRUE(menu.isVisible());
  EXPECT_EQ(form->CurrentViewer(), V::Main);
  auto text = [&](TTerminalMenuItem i) { return widget->MenuAction(i).text(); };
  EXPECT_EQ(text(tmCopy1), Qt8(terminal_texts::kCopy) + QStringLiteral("\tCtrl+C"));
  EXPECT_EQ(text(tmCopy2), Qt8(terminal_texts::kQuotedCopy) + QStringLiteral("\tCtrl+B"));
  EXPECT_EQ(text(tmSeeProf), QStringLiteral("ABC12345") + Qt8(terminal_texts::kSeeProfOf));
  EXPECT_EQ(text(tmJump1), QStringLiteral("http://example.jp/") + Qt8(terminal_texts::kJumpUrl));
  EXPECT_TRUE(widget->MenuAction(tmCopy1).isEnabled());
  EXPECT_FALSE(widget->MenuAction(tmPaste).isEnabled());  // nothing on the clipboard
  EXPECT_FALSE(widget->MenuAction(tmCloseLog).isEnabled());
  EXPECT_FALSE(widget->MenuAction(tmUNMon).isVisible());
  Choose(tmCopy1);
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(ui.ClipboardText(), "ABC12345");

  // The same items by their keys, for the focused view.
  ActivateWindow();
  W(V::Main).setFocus();
  QTest::keyClick(&W(V::Main), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(ui.ClipboardText(), ">ABC12345");
  ui.QueueAnswer("OK");
  QTest::keyClick(&W(V::Main), Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(ui.BoxTexts().back(), std::string(TTerminalForm::Hint(V::Main)) +
                                      std::string(terminal_texts::kClearQuestion));
  EXPECT_EQ(form->TerminalViewer().LineCount(), 0);

  // The monitor view's menu ends monitoring; the profile item passes its ID on.
  form->SetMonitorVisible(true);
  form->MonitorViewerAddLine(talk);
  Settle();
  RightClick(V::Monitor, At(V::Monitor, 30, 0));
  EXPECT_TRUE(widget->MenuAction(tmUNMon).isVisible());
  Choose(tmSeeProf);
  EXPECT_EQ(input.profiles, std::vector<std::string>{"ABC12345"});
  RightClick(V::Monitor, At(V::Monitor, 30, 0));
  Choose(tmUNMon);
  EXPECT_EQ(input.endMonitor, 1);

  // The link of the line under the mouse: opened, or saved as a shortcut file.
  form->SetInternetShortCutDir(dir.Path());
  RightClick(V::Monitor, At(V::Monitor, 30, 0));
  Choose(tmJump1);
  EXPECT_EQ(ui.Records().back().kind, TUiRecord::Shell);
  EXPECT_EQ(ui.Records().back().text, "http://example.jp/");
  RightClick(V::Monitor, At(V::Monitor, 30, 0));
  Choose(tmShortcut1);
  EXPECT_EQ(ReadFile(dir.File("httpexamplejp.url")),
            "[InternetShortcut]\r\nURL=http://example.jp/\r\n");
}

TEST_F(TerminalWidgetTest, ShowingAndHidingTheMonitorViewRelayoutsAndIsReportedBack) {
  TerminalFormWidget& w = Open();
  form->ShowUpperPanel(true);
  Settle();
  const int mainAlone = W(V::Main).height();
  ASSERT_EQ(form->MainHeight(), mainAlone);
  form->SetMonitorVisible(true);
  Settle();
  ASSERT_TRUE(W(V::Monitor).isVisible());
  EXPECT_EQ(W(V::Monitor).height(), mainAlone / 2);
  EXPECT_EQ(form->MonitorHeight(), mainAlone / 2);
  EXPECT_EQ(W(V::Main).height(), mainAlone - mainAlone / 2 - 4);
  EXPECT_EQ(form->MainHeight(), W(V::Main).height());

  DragSplitter(w.MonitorSplitter(), -20);
  EXPECT_EQ(W(V::Monitor).height(), mainAlone / 2 - 20);
  EXPECT_EQ(form->MonitorHeight(), W(V::Monitor).height());
  EXPECT_EQ(form->MainHeight(), W(V::Main).height());
  DragSplitter(w.MonitorSplitter(), -200);  // never lower than 4
  EXPECT_EQ(W(V::Monitor).height(), 4);
  EXPECT_EQ(form->MonitorHeight(), 4);

  form->SetMonitorVisible(false);
  Settle();
  EXPECT_FALSE(W(V::Monitor).isVisible());
  EXPECT_EQ(W(V::Main).height(), mainAlone);
  EXPECT_EQ(form->MainHeight(), mainAlone);

  // The log view opens by its splitter and closes from the menu.
  DragSplitter(w.LogSplitter(), 30);
  EXPECT_EQ(form->LogHeight(), 34);
  EXPECT_EQ(W(V::Log).height(), 34);
  EXPECT_EQ(main.openLogViewer, true);
  RightClick(V::Log, W(V::Log).ClientOrigin() + QPoint(5, 5));
  Choose(tmCloseLog);
  EXPECT_EQ(W(V::Log).height(), 4);
  EXPECT_EQ(main.openLogViewer, false);
}

TEST_F(TerminalWidgetTest, BoundsAndThePanelHeightAreWrittenBackAtDestruction) {
  TerminalFormWidget& w = Open();
  form->ShowUpperPanel(true);
  Settle();
  DragSplitter(w.EtcSplitter(), 30);
  EXPECT_EQ(w.UpperPanel().height(), 180);
  w.move(70, 80);
  w.resize(600, 420);
  Settle();
  EXPECT_EQ(W(V::Etc).height(), 420 - 180 - 4);  // the upper panel keeps its height
  // A move by the program (the window lock) is followed.
  ILockedWindow& locked = *form;
  locked.MoveTo(90, 100);
  EXPECT_EQ(w.pos(), QPoint(90, 100));
  widget.reset();
  Destroy();
  THive written(dir.File("registry.reg"));
  TRegSettings saved(written);
  EXPECT_EQ(saved.ReadRegString("View", "TerminalHeight", ""), "180");
  EXPECT_EQ(saved.ReadRegString("Window", "NT-Left", ""), "90");
  EXPECT_EQ(saved.ReadRegString("Window", "NT-Top", ""), "100");
  EXPECT_EQ(saved.ReadRegString("Window", "NT-Width", ""), "600");
  EXPECT_EQ(saved.ReadRegString("Window", "NT-Height", ""), "420");
  EXPECT_TRUE(main.moves.empty());  // nothing was locked
}

TEST_F(TerminalWidgetTest, ASoundStringInAReceivedLinePlaysItsSoundAndAMissingFileIsQuiet) {
  const std::string wav = dir.File("ding.wav");
  WriteFile(wav, "RIFF");
  Set("Accent", "SoundStringNum", "1");
  Set("Accent", "SoundString1", Sj("こんにちは"));
  Set("Accent", "SoundFile1", wav);
  Open();
  form->ShowUpperPanel(true);
  form->TerminalViewerAddLines({Sj("(12,ABC12345,たろう)こんにちは")});
  EXPECT_EQ(Sounds(), std::vector<std::string>{wav});
  std::remove(wav.c_str());
  form->TerminalViewerAddLines({Sj("(12,ABC12345,たろう)こんにちは again")});
  Settle();
  EXPECT_EQ(Sounds().size(), 1u);
  EXPECT_EQ(form->TerminalViewer().LineCount(), 2);
  EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(TerminalWidgetTest, ClosingTellsTheModelAndTheMainWindowShowsItAgain) {
  TerminalFormWidget& w = Open();
  w.close();
  Settle();
  EXPECT_EQ(main.closed, 1);
  EXPECT_FALSE(w.isVisible());
  form->TerminalViewerAddLine("while hidden");
  EXPECT_EQ(form->TerminalViewer().LineCount(), 0);
  main.visible = true;
  form->VisibleChanged();
  EXPECT_TRUE(w.isVisible());
  main.visible = false;
  form->VisibleChanged();  // hidden by the main window: not a close
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(main.closed, 1);
  // What changed while it was hidden is shown with it.
  form->ShowUpperPanel(true);
  form->SetLogHeight(40);
  main.visible = true;
  form->VisibleChanged();
  Settle();
  EXPECT_EQ(w.UpperPanel().height(), 150);
  EXPECT_EQ(W(V::Log).height(), 40);
  EXPECT_EQ(form->MainHeight(), 150 - 40 - 4);
}

TEST_F(TerminalWidgetTest, ShiftAloneBringsTheInputWindowForward) {
  Open();
  W(V::Etc).setFocus();
  QTest::keyPress(&W(V::Etc), Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(input.fronted, 1);
  QTest::keyPress(&W(V::Etc), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(input.fronted, 1);
}

TEST_F(TerminalWidgetTest, AFailureInAMenuActionReachesTheLoopsHookAndNotQt) {
  Open();
  std::vector<std::string> caught;
  loop.SetExceptionHook([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      caught.push_back(x.what());
    }
  });
  ui.SetObserver([](const TUiRecord& r) {
    if (r.kind == TUiRecord::Clipboard) throw std::runtime_error("clipboard busy");
  });
  form->EtcViewerAddLine("some text", 0);
  Settle();
  Drag(W(V::Etc), At(V::Etc, 1, 0), At(V::Etc, 5, 0));
  RightClick(V::Etc, At(V::Etc, 2, 0));
  Choose(tmCopy1);
  EXPECT_EQ(caught, std::vector<std::string>{"clipboard busy"});
  EXPECT_TRUE(widget->isVisible());
}

TEST_F(TerminalWidgetTest, Screenshot) {
  Set("Window", "NT-Width", "640");
  Set("Window", "NT-Height", "480");
  TerminalFormWidget& w = Open();
  form->SetAutoAccent(Sj("はなこ"));
  form->ShowUpperPanel(true);
  form->SetUpperPanelHeight(300);
  form->SetLogHeight(60);
  form->SetMonitorVisible(true);
  form->SetMonitorHeight(60);
  Settle();
  form->MonitorViewerAddLines({Sj("(35,JKL24680,さぶろう)モニタのチャンネルです"),
                               Sj("(35,MNO11223,しろう)こちらも話しています")});
  form->TerminalViewerAddLine(Sj("☆ CH12 に参加しました"));
  const std::vector<std::string> talk = {
      Sj("(12,ABC12345,たろう)こんにちは、みなさん"),
      Sj("(12,DEF67890,はなこ)こんばんは。今日は寒いですね"),
      Sj("(12,GHI13579,じろう)詳しくは http://www.example.jp/corvel/ をどうぞ"),
      Sj("(12,ABC12345,たろう)はなこさん、メールは taro@example.ne.jp へ"),
      Sj("(TALK,ゲスト)はじめまして")};
  form->TerminalViewerAddLines(talk);  // as the receive pipeline hands them on
  form->LogViewerAddLines(talk);
  form->EtcViewerAddLines(
      {Sj(" JOB   CH  ID       HANDLE"), Sj("   12   12  ABC12345 たろう"),
       Sj("(ABC12345,たろう)ページです"), Sj("/who"), Sj("☆ ログを開始しました")},
      {1, 1, 2, 3, 4});
  Settle();
  const QImage shot = w.grab().toImage();
  QDir().mkpath(CORVEL_SCREENSHOT_DIR);
  EXPECT_TRUE(shot.save(QStringLiteral(CORVEL_SCREENSHOT_DIR "/terminalform.png")));
  // The auxiliary view's page line is drawn in the page colour below the upper panel.
  EXPECT_GT(W(V::Etc).y(), w.UpperPanel().height());
}

}  // namespace
}  // namespace corvel::test
