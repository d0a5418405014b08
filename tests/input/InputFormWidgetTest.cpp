// The input window's widget over the real input window, receive pipeline and dispatcher, driven
// as a person would: keys, input method commits, clicks, offscreen.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include "InputIntegrationFixture.h"
#include "input/FunctionKeyBarWidget.h"
#include "input/InputBoxWidget.h"
#include "input/InputFormWidget.h"

namespace corvel::test {
namespace {

QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}

class InputWidget : public InputIntegration {
 protected:
  void SetUp() override {
    InputIntegration::SetUp();
    queueRef.queue = queue.get();
    widget = std::make_unique<InputFormWidget>(*form, loop);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    widget->activateWindow();
    Box()->setFocus();
    w.calls.clear();
  }
  void TearDown() override {
    widget.reset();  // before the window it shows
    InputIntegration::TearDown();
  }
  InputBoxWidget* Box() { return widget->InputBox(); }
  // A function-key button: its accessible name is the whole caption, its text the part that fits.
  QPushButton* Button(int key) { return widget->ButtonPanel()->Button(key); }
  QString Shown(TInputPanel panel) { return widget->Panel(panel)->text(); }
  void Compose(const QString& text) {
    QInputMethodEvent e(text, {});
    QApplication::sendEvent(Box(), &e);
  }
  void Commit(const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(Box(), &e);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(Box(), key, m);
  }
  void TypeKeys(const char* ascii) { QTest::keyClicks(Box(), QString::fromLatin1(ascii)); }

  std::unique_ptr<InputFormWidget> widget;
};

TEST_F(InputWidget, JapaneseFromTheInputMethodIsEnteredOnlyAfterItsComposition) {
  Compose(Q("にほんご"));
  EXPECT_TRUE(Box()->Composing());
  EXPECT_EQ(form->Box().Text(), "");
  // Enter ends the composition and sends nothing.
  Key(Qt::Key_Return);
  EXPECT_FALSE(Box()->Composing());
  EXPECT_EQ(Box()->text(), Q("にほんご"));
  EXPECT_EQ(form->Box().Text(), Sj("にほんご"));
  EXPECT_TRUE(w.Sent().empty());
  Commit(Q("です"));
  Key(Qt::Key_Return);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{Sj("にほんごです")});
  EXPECT_EQ(Box()->text(), QString());
}

TEST_F(InputWidget, TheCaretAndSelectionReachTheModelAsBytes) {
  Commit(Q("日本語ab"));
  Box()->setSelection(1, 2);  // "本語"
  EXPECT_EQ(form->Box().SelStart(), 2);
  EXPECT_EQ(form->Box().SelLength(), 4);
  // A slot's text goes in place of the selection, and the editor shows the model's caret.
  Key(Qt::Key_F2, Qt::ControlModifier);  // Ctrl+F2 "/users "
  EXPECT_EQ(Box()->text(), Q("日/users ab"));
  EXPECT_EQ(Box()->cursorPosition(), 8);
}

TEST_F(InputWidget, CharactersOutsideCp932AreRefusedWithANotice) {
  Commit(Q("a"));
  Commit(Q("😀€"));
  EXPECT_EQ(Box()->text(), Q("a"));
  EXPECT_EQ(form->Box().Text(), "a");
  EXPECT_EQ(w.Of("etc4 "), std::vector<std::string>{
                               Sj("☆Shift-JISで表せない文字は入力できません(U+1F600 U+20AC)")});
  // The JIS wave dash is held as code page 932 has it, and shown so.
  Commit(Q("〜"));
  EXPECT_EQ(form->Box().Text(), "a\x81\x60");
  EXPECT_EQ(Box()->text(), Q("a～"));
  QGuiApplication::clipboard()->setText(Q("x😀"));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->Box().Text(), "a\x81\x60");
  EXPECT_EQ(w.Of("etc4 ").size(), 2u);
  Key(Qt::Key_Return);
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"a\x81\x60"});
}

TEST_F(InputWidget, AHugePasteAndAnOverlongLineAreRefused) {
  TypeKeys("ok");
  QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('x')));
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Box()->text(), QStringLiteral("ok"));
  Commit(QString(1 << 20, QLatin1Char('y')));  // as much from the input method
  EXPECT_EQ(Box()->text(), QStringLiteral("ok"));
  const std::string tooLongPaste = Sj("☆貼り付ける文字列が長すぎるので貼り付けませんでした");
  EXPECT_EQ(w.Of("etc4 "), (std::vector<std::string>{tooLongPaste, tooLongPaste}));
  // A line the box holds but the host does not is refused when it is entered.
  w.calls.clear();
  Commit(QString(300, QLatin1Char('z')));
  Key(Qt::Key_Return);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.Of("etc4 "),
            std::vector<std::string>{Sj("☆送信文字列が長すぎるので送信しませんでした")});
}

TEST_F(InputWidget, UpAndDownBrowseTheHistoryAndSearchWhatWasTyped) {
  for (const char* line : {"hello", "abc", "world"}) {
    TypeKeys(line);
    Key(Qt::Key_Return);
  }
  Key(Qt::Key_Up);
  EXPECT_EQ(Box()->text(), QStringLiteral("world"));
  Key(Qt::Key_Up);
  EXPECT_EQ(Box()->text(), QStringLiteral("abc"));
  Key(Qt::Key_Down);
  EXPECT_EQ(Box()->text(), QStringLiteral("world"));
  Key(Qt::Key_Down);
  EXPECT_EQ(Box()->text(), QString());
  // What is typed is the search key, in either letter case.
  TypeKeys("L");
  Key(Qt::Key_Up);
  EXPECT_EQ(Box()->text(), QStringLiteral("world"));
  EXPECT_TRUE(widget->windowTitle().contains(Q(" [検索=L]")))
      << widget->windowTitle().toStdString();
  Key(Qt::Key_Up);
  EXPECT_EQ(Box()->text(), QStringLiteral("hello"));
  // Shift+Up browses the next view's lines instead.
  w.viewLines[cvEtc] = {"etc line"};
  Key(Qt::Key_Escape);  // no call-out to remove: the box is emptied
  Key(Qt::Key_Up, Qt::ShiftModifier);
  Key(Qt::Key_Up);
  EXPECT_EQ(Box()->text(), QStringLiteral("etc line"));
  EXPECT_TRUE(widget->windowTitle().contains(QStringLiteral("view1")));
}

TEST_F(InputWidget, HostLinesAndCommandsUpdateThePanelsShown) {
  TypeKeys("/c 12");
  Key(Qt::Key_Return);
  EXPECT_EQ(Shown(TInputPanel::ActiveCH), QStringLiteral("12ch"));
  Recv("  3    15S ABC12345 tav");
  EXPECT_EQ(Shown(TInputPanel::ActiveCH), QStringLiteral("15ch"));
  EXPECT_EQ(Shown(TInputPanel::Scramble), Q("ｽｸﾗﾝﾌﾞﾙ中"));
  EXPECT_EQ(widget->HandlePanel()->text(), QStringLiteral("(15,tav)"));
  TypeKeys("/mon 7");
  Key(Qt::Key_Return);
  EXPECT_EQ(Shown(TInputPanel::MoniCH), QStringLiteral("Mon(7)"));
  // The away panel and button follow the model; the panel itself switches away mode.
  QTest::mouseClick(widget->Panel(TInputPanel::Riseki), Qt::LeftButton);
  EXPECT_EQ(Shown(TInputPanel::Riseki), Q("離席中"));
  EXPECT_TRUE(widget->BeoffButton()->isChecked());
  QTest::mouseClick(widget->BeoffButton(), Qt::LeftButton);
  EXPECT_EQ(Shown(TInputPanel::Riseki), QString());
  EXPECT_FALSE(widget->BeoffButton()->isChecked());
  QTest::mouseClick(widget->Panel(TInputPanel::Off), Qt::LeftButton);
  EXPECT_EQ(Shown(TInputPanel::Off), Q("自動切断ON"));
  // The charge shows the yen sign that byte 0x5C is in code page 932.
  EXPECT_TRUE(widget->windowTitle().contains(Q("¥0"))) << widget->windowTitle().toStdString();
  EXPECT_FALSE(widget->windowTitle().contains(QLatin1Char('\\')));
}

TEST_F(InputWidget, ModifiersShowTheirBanksAndListingsChangeTheCaptions) {
  EXPECT_EQ(Button(0)->accessibleName(), QStringLiteral("F 1:"));
  QTest::keyPress(Box(), Qt::Key_Control);
  EXPECT_EQ(Button(0)->accessibleName(), Q("C 1:＞ＡＬＬ"));
  QTest::keyRelease(Box(), Qt::Key_Control);
  EXPECT_EQ(Button(0)->accessibleName(), QStringLiteral("F 1:"));
  QTest::keyPress(Box(), Qt::Key_Alt);
  EXPECT_EQ(Button(3)->accessibleName(), QStringLiteral("A 4:/status^m"));
  QTest::keyRelease(Box(), Qt::Key_Alt);

  TypeKeys("/c 3");
  Key(Qt::Key_Return);
  // A page fills the first page slot; a talk line a handle slot of the Shift bank.
  Recv("   JOB    １２           DEF67890");
  Recv("(3,GHI13579,hana)hello");
  EXPECT_EQ(Button(0)->accessibleName().toStdString(), Utf(form->Keys().Buttons()[0].caption));
  EXPECT_EQ(Button(0)->toolTip(), QStringLiteral("Job = 12"));
  EXPECT_EQ(Button(0)->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
  QTest::keyPress(Box(), Qt::Key_Shift);
  EXPECT_EQ(Button(0)->accessibleName(), QStringLiteral("S 1:hana"));
  EXPECT_EQ(Button(0)->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
  // A click while Shift is held pushes the slot shown: the call-out.
  QTest::mouseClick(Button(0), Qt::LeftButton, Qt::ShiftModifier);
  QTest::keyRelease(Box(), Qt::Key_Shift);
  EXPECT_EQ(Box()->text(), Q("＞hanaさん"));
  // A listing of everybody empties the slots until the users are listed again.
  Key(Qt::Key_Backspace, Qt::ControlModifier);
  TypeKeys("/u");
  Key(Qt::Key_Return);
  EXPECT_EQ(Button(0)->accessibleName(), QStringLiteral("F 1:"));
}

TEST_F(InputWidget, FunctionKeysAndTheDesktopsKeysThroughTheButtonMenu) {
  Key(Qt::Key_F2, Qt::ControlModifier);
  EXPECT_EQ(Box()->text(), QStringLiteral("/users "));
  Key(Qt::Key_Backspace, Qt::ControlModifier);
  // Alt+F4 belongs to the desktop; its slot is in the menu of the fourth button.
  QMenu* menu = widget->ButtonPanel()->ButtonMenu(3);
  QAction* status = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == QStringLiteral("A 4:/status^m")) status = a;
  ASSERT_NE(status, nullptr);
  status->trigger();
  EXPECT_EQ(w.Sent(), std::vector<std::string>{"/status"});
}

TEST_F(InputWidget, CtrlCCopiesASelectionAndCentresOtherwise) {
  TypeKeys("hello");
  Box()->setSelection(0, 4);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ui.ClipboardText(), "hell");
  EXPECT_TRUE(w.Sent().empty());
  Box()->deselect();
  Key(Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(w.Sent().size(), 1u);
  EXPECT_TRUE(w.Sent()[0].ends_with(" hello"));
  EXPECT_EQ(Box()->text(), QString());
}

TEST_F(InputWidget, TheMainWindowsShortcutsWorkHereButTypingStaysTyping) {
  std::vector<std::string> ran;
  w.menu = {{"log", "Ctrl+L", true, 0, [&] { ran.push_back("log"); }},
            {"edit", "E", true, 0, [&] { ran.push_back("edit"); }}};
  form->MakeMainMenuMirror();
  Key(Qt::Key_L, Qt::ControlModifier);
  TypeKeys("e");
  EXPECT_EQ(ran, std::vector<std::string>{"log"});
  EXPECT_EQ(Box()->text(), QStringLiteral("e"));
  // Page Down scrolls the log view; the box keeps its text.
  Key(Qt::Key_PageDown);
  EXPECT_EQ(w.Of("scroll "), std::vector<std::string>{"3 1"});
}

TEST_F(InputWidget, ClosingAsksTheApplication) {
  QSignalSpy asked(widget.get(), &InputFormWidget::closeRequested);
  widget->close();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_TRUE(ui.Records().empty());  // the widget asks nothing itself
  widget->CloseWindow();
  EXPECT_FALSE(widget->isVisible());
}

TEST_F(InputWidget, TheLayoutFollowsTheSettingsAndMovesAreKept) {
  TInputSettings& s = form->Settings();
  s.left = 30;
  s.top = 40;
  s.width = 700;
  s.button = false;
  s.centerButton = true;
  s.color = 0x00C0FFFF;  // light yellow
  form->SettingsChanged();
  EXPECT_FALSE(widget->ButtonPanel()->isVisible());
  EXPECT_TRUE(widget->CenterButton()->isVisible());
  EXPECT_EQ(widget->width(), 700);
  EXPECT_EQ(widget->pos(), QPoint(30, 40));
  widget->resize(650, widget->height());
  widget->move(50, 60);
  QApplication::processEvents();
  EXPECT_EQ(s.width, 650);
  EXPECT_EQ(s.left, 50);
  EXPECT_EQ(s.top, 60);
}

TEST_F(InputWidget, TheWindowDrawsWhatTheModelPlaced) {
  form->Settings().color = 0x00C0FFFF;  // the box's background, light yellow
  form->SettingsChanged();
  widget->resize(760, widget->height());
  TypeKeys("/c 5");
  Key(Qt::Key_Return);
  Recv("  3     5 ABC12345 tav");
  Recv("   JOB    １２           DEF67890");
  Recv("(5,GHI13579,hana)hello");
  TypeKeys("/mon 7");
  Key(Qt::Key_Return);
  Commit(Q("日本語の入力"));
  QApplication::processEvents();
  const QImage shot = widget->grab().toImage();
  QDir().mkpath(QStringLiteral(CORVEL_SCREENSHOT_DIR));
  shot.save(QStringLiteral(CORVEL_SCREENSHOT_DIR "/InputFormWidget.png"));

  // The box: its background colour, and dark glyphs where the text is.
  const QRect box(Box()->mapTo(widget.get(), QPoint(0, 0)), Box()->size());
  int background = 0, ink = 0;
  for (int x = box.left() + 4; x < box.left() + 120; ++x)
    for (int y = box.top() + 3; y < box.bottom() - 3; ++y) {
      const QColor c = shot.pixelColor(x, y);
      if (c == QColor(0xFF, 0xFF, 0xC0)) ++background;
      if (c.lightness() < 100) ++ink;
    }
  EXPECT_GT(background, 100);
  EXPECT_GT(ink, 20);
  // The first button's caption in the page-slot colour.
  const QRect b(Button(0)->mapTo(widget.get(), QPoint(0, 0)), Button(0)->size());
  int red = 0;
  for (int x = b.left(); x <= b.right(); ++x)
    for (int y = b.top(); y <= b.bottom(); ++y) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
    }
  EXPECT_GT(red, 5);
}

}  // namespace
}  // namespace corvel::test

// The application must outlive every widget; without a display the widgets draw off-screen.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
