#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "../lists/TerminalFormFixture.h"
#include "Sjis.h"
#include "platform/Codec.h"
#include "views/CorvelViewWidget.h"
#include "views/TerminalFormWidget.h"
#include "views/ViewFind.h"

namespace corvel::test {
namespace {

using V = TTerminalView;

class FindBarWidgetTest : public TerminalFormTest {
 protected:
  void SetUp() override {
    Make();
    widget = std::make_unique<TerminalFormWidget>(*form, loop);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.get()));
    Settle();
  }
  void TearDown() override { widget.reset(); }  // the window goes before its model
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  CorvelViewWidget& W(V v) { return widget->ViewWidget(v); }
  QLineEdit& Edit() { return widget->FindBar().Edit(); }
  // Japanese text as an input method commits it.
  static void Commit(QWidget& w, const char* utf8) {
    QInputMethodEvent e;
    e.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(&w, &e);
  }
  // The pixels of the view's buffer in `colour` inside the run of a match on its line, as the
  // model laid it out, and the share of the run they fill.
  double Filled(V v, const TFindMatch& m, TColor colour) {
    TCorvelView& view = form->View(v);
    std::string text;
    view.GetLine(m.line, text);
    const int x = view.Measure().TextWidth(std::string_view(text).substr(0, m.start));
    const int w = view.Measure().TextWidth(std::string_view(text).substr(m.start, m.length));
    const int y = (m.line - view.TopLine()) * view.LineHeight();
    const QImage shot = W(v).OffscreenBuffer().toImage();
    const QColor want = QtColorOf(colour, W(v).palette());
    int n = 0, all = 0;
    for (int py = y; py < y + view.LineHeight() - view.VSpace(); ++py)
      for (int px = x; px < x + w; ++px, ++all) n += shot.pixelColor(px, py) == want;
    return all ? static_cast<double>(n) / all : 0;
  }

  std::unique_ptr<TerminalFormWidget> widget;
};

TEST_F(FindBarWidgetTest, CtrlFOpensTheBarForTheViewAndTypedTextIsHighlightedWhereTheModelSays) {
  for (const char* line : {"こんにちは、ｺﾙﾍﾞﾙです", "-", "またコルベルで"})
    form->EtcViewerAddLine(Sj(line), 0);
  Settle();
  EXPECT_FALSE(widget->FindBar().isVisible());
  W(V::Etc).setFocus();
  QTest::keyClick(&W(V::Etc), Qt::Key_F, Qt::ControlModifier);
  Settle();
  ASSERT_TRUE(widget->FindBar().isVisible());
  EXPECT_TRUE(Edit().hasFocus());
  EXPECT_EQ(form->FindViewer(), V::Etc);
  // The views make room for the bar.
  EXPECT_LE(W(V::Etc).geometry().bottom(), widget->FindBar().geometry().top());

  Commit(Edit(), "コルベル");
  Settle();
  const TViewFind& find = form->Find();
  ASSERT_EQ(find.Count(), 2);
  EXPECT_EQ(widget->FindBar().CountLabel().text(), QStringLiteral("1/2"));
  const std::vector<TFindMatch> matches = find.Matches();
  // Half-width kana in the first line: 4 characters (ﾍﾞ is one) of 5 bytes.
  EXPECT_EQ(matches[0], (TFindMatch{0, 12, 5}));
  EXPECT_GT(Filled(V::Etc, matches[0], kFindCurrentBack), 0.3);
  EXPECT_GT(Filled(V::Etc, matches[1], kFindMatchBack), 0.3);
  EXPECT_EQ(Filled(V::Etc, matches[1], kFindCurrentBack), 0);

  // A text found nowhere: no marks, "0/0" on a red field.
  const QColor field = Edit().palette().color(QPalette::Base);
  Commit(Edit(), "です？");
  Settle();
  EXPECT_EQ(widget->FindBar().CountLabel().text(), QStringLiteral("0/0"));
  EXPECT_EQ(Filled(V::Etc, matches[0], kFindCurrentBack), 0);
  EXPECT_NE(Edit().palette().color(QPalette::Base), field);
}

TEST_F(FindBarWidgetTest, EnterAndShiftEnterMoveBetweenMatchesAndTheFocusStaysInTheBar) {
  for (int i = 0; i < 3; ++i) form->EtcViewerAddLine(Sj("abc"), 0);
  W(V::Etc).setFocus();
  QTest::keyClick(&W(V::Etc), Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(&Edit(), "B");
  Settle();
  const TViewFind& find = form->Find();
  ASSERT_EQ(find.CountText(), "1/3");
  QTest::keyClick(&Edit(), Qt::Key_Return);
  EXPECT_EQ(find.CountText(), "2/3");
  QTest::keyClick(&Edit(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClick(&Edit(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(find.CountText(), "3/3");
  EXPECT_EQ(find.Wrapped(), TViewFind::WrappedToBottom);
  EXPECT_FALSE(widget->FindBar().NoticeLabel().text().isEmpty());
  // Shift, alone or with Enter, does not send the focus to the input window from the bar.
  QTest::keyPress(&Edit(), Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyRelease(&Edit(), Qt::Key_Shift);
  EXPECT_EQ(input.fronted, 0);
  EXPECT_TRUE(Edit().hasFocus());
  EXPECT_EQ(Edit().text(), QStringLiteral("B"));

  QTest::mouseClick(&widget->FindBar().NextButton(), Qt::LeftButton);
  EXPECT_EQ(find.CountText(), "1/3");
  EXPECT_EQ(find.Wrapped(), TViewFind::WrappedToTop);

  // Esc closes: the marks go and the view has the focus again.
  QTest::keyClick(&Edit(), Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(widget->FindBar().isVisible());
  EXPECT_FALSE(find.Opened());
  EXPECT_TRUE(W(V::Etc).hasFocus());
  EXPECT_EQ(form->View(V::Etc).LineMarks(), nullptr);
  // Shift in a view still does.
  QTest::keyPress(&W(V::Etc), Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_EQ(input.fronted, 1);
}

TEST_F(FindBarWidgetTest, Screenshot) {
  form->ShowUpperPanel(true);
  form->SetUpperPanelHeight(200);
  Settle();
  const std::vector<std::string> talk = {
      Sj("(12,ABC12345,たろう)こんにちは、みなさん"), Sj("(12,DEF67890,はなこ)ｺﾙﾍﾞﾙの新しい版です"),
      Sj("(12,GHI13579,じろう)コルベルで検索ができるようになりました"),
      Sj("(12,ABC12345,たろう)ＣＯＲＶＥＬ と corvel も同じです")};
  form->TerminalViewerAddLines(talk);
  form->LogViewerAddLines(talk);
  Settle();
  W(V::Main).setFocus();
  QTest::keyClick(&W(V::Main), Qt::Key_F, Qt::ControlModifier);
  Commit(Edit(), "コルベル");
  QTest::keyClick(&Edit(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(form->Find().CountText(), "2/2");
  const QImage shot = widget->grab().toImage();
  QDir().mkpath(CORVEL_SCREENSHOT_DIR);
  EXPECT_TRUE(shot.save(QStringLiteral(CORVEL_SCREENSHOT_DIR "/terminalform-find.png")));
}

}  // namespace
}  // namespace corvel::test
