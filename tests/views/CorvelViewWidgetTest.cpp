#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "Sjis.h"
#include "platform/Codec.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "views/CorvelViewWidget.h"
#include "views/TextMeasure.h"

namespace corvel {
namespace {

using test::Sj;

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget& w) { w.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    w = std::make_unique<CorvelViewWidget>(loop, ui, guard);
    w->resize(420, 220);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  TCorvelView& V() { return w->View(); }
  // The middle of a 1-based column's cell on a visible stored line, in widget coordinates.
  QPoint At(int column, int line) {
    const int cw = V().CharWidth();
    return w->ClientOrigin() +
           QPoint((column - 1) * cw + cw / 2, (line - V().TopLine()) * V().LineHeight() + 3);
  }
  void Send(QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &e);
  }
  void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

  FakeEventLoop loop;
  TScriptedUiServices ui;
  TPaintGuard guard;
  std::unique_ptr<CorvelViewWidget> w;
};

TEST_F(WidgetTest, DefaultJapaneseFontIsFullWidthTwiceHalfWidth) {
  EXPECT_EQ(QFontInfo(QtFontOf(TFontSpec{})).family(), QStringLiteral("IPAGothic"));
  // A face that is not installed falls back to the IPA face of its pitch.
  TFontSpec missing;
  missing.name = "No Such Face";
  EXPECT_EQ(QFontInfo(QtFontOf(missing)).family(), QStringLiteral("IPAPGothic"));
  missing.pitch = 2;
  EXPECT_EQ(QFontInfo(QtFontOf(missing)).family(), QStringLiteral("IPAGothic"));
  const int half = V().CharWidth();
  ASSERT_GT(half, 0);
  // A one-line text measured through the view: wrapping at the right byte shows the ratio.
  V().SetEightyColumns(true);
  V().AddLine(Sj("日本語") + "ABCDEF");
  V().SetSelStart({1, 0});
  V().SetSelEnd({7, 0});
  V().RedrawBuffer();
  int inverted = 0;
  for (const TPaintOp& op : V().Buffer()) {
    if (op.kind != TPaintOp::Invert) continue;
    EXPECT_EQ(op.width, 6 * half);  // three full-width characters are six cells
    ++inverted;
  }
  EXPECT_EQ(inverted, 1);
}

TEST_F(WidgetTest, DraggingAcrossAWrappedLineSelectsAndCopies) {
  const int wrap = V().WrapWidth();
  const std::string text = std::string(wrap - 4, 'a') + "0123456789xyz";
  V().AddLine(text);
  ASSERT_EQ(V().LineCount(), 2);
  Send(QEvent::MouseButtonPress, At(3, 0), Qt::LeftButton);
  Send(QEvent::MouseMove, At(5, 1), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At(5, 1), Qt::NoButton);
  EXPECT_EQ(V().SelStart(), (TTextPos{3, 0}));
  EXPECT_EQ(V().SelEnd(), (TTextPos{5, 1}));
  V().CopySelection();
  EXPECT_EQ(ui.ClipboardText(), text.substr(2, wrap - 2 + 4));
  EXPECT_TRUE(w->hasFocus());
}

TEST_F(WidgetTest, DoubleClickingAUrlOpensIt) {
  V().AddLine("see http://example.jp/x now");
  QTest::mouseDClick(w.get(), Qt::LeftButton, Qt::NoModifier, At(10, 0));
  ASSERT_FALSE(ui.Records().empty());
  EXPECT_EQ(ui.Records().back().kind, TUiRecord::Shell);
  EXPECT_EQ(ui.Records().back().text, "http://example.jp/x");
}

TEST_F(WidgetTest, PageDownWithHalfScroll) {
  V().SetScrollBar(TScrollBarKind::Vertical);
  V().SetHalfScroll(true);
  for (int i = 0; i < 100; ++i) V().AddLine("line " + std::to_string(i));
  const int visible = V().VisibleLines();
  ASSERT_GT(visible, 4);
  w->setFocus();
  QTest::keyClick(w.get(), Qt::Key_PageDown);
  EXPECT_EQ(V().TopLine(), (visible - 1) / 2);
  QTest::keyClick(w.get(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(V().BottomLine(), 99);
}

TEST_F(WidgetTest, AColourChangeRepaintsTheWholeView) {
  V().AddLine("some text");
  Settle();
  V().SetColor(RGBColor(0, 0, 128));
  Settle();
  const QImage shot = w->grab().toImage();
  const QPoint o = w->ClientOrigin();
  const QColor blue(0, 0, 128);
  EXPECT_EQ(shot.pixelColor(o + QPoint(300, 5)), blue);    // beside the text
  EXPECT_EQ(shot.pixelColor(o + QPoint(5, 150)), blue);    // below the lines
  EXPECT_EQ(shot.pixelColor(o + QPoint(390, 190)), blue);  // the strip below the buffer
  // The window colour is the palette's.
  V().SetColor(clWindow);
  Settle();
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, QColor(10, 200, 30));
  w->setPalette(pal);
  Settle();
  EXPECT_EQ(w->grab().toImage().pixelColor(o + QPoint(300, 5)), QColor(10, 200, 30));
}

TEST_F(WidgetTest, ZeroSizedWidgetPaintsNothingAndKeepsItsLines) {
  w->resize(0, 0);
  V().AddLine(std::string(5000, 'x'));
  Settle();
  EXPECT_EQ(V().VisibleLines(), 0);
  EXPECT_GT(V().LineCount(), 0);
  w->grab();
}

TEST_F(WidgetTest, LinesCopiedFromTheLastBufferMatchAFreshDrawing) {
  // One view follows its end as lines arrive, painted a line at a time and then in bursts (most
  // lines are kept from the buffer before); the other gets the same lines at once. Both must show
  // the same pixels.
  auto setUp = [](TCorvelView& v) {
    v.SetScrollBar(TScrollBarKind::Vertical);
    v.SetAutoScroll(true);
    v.SetNormalMode(false);
    v.SetConvColor(RGBColor(0, 0, 160));
    v.SetHandleColor(RGBColor(160, 0, 0));
    v.SetAddressColor(RGBColor(0, 128, 0));
    v.SetAccents({"corvel"});
  };
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i)
    lines.push_back(Sj("(12,ABC12345,たろう)") + std::to_string(i) +
                    (i % 3 ? " http://example.jp/" : " Corvel ") + std::string(i % 7 * 9, 'w'));
  setUp(V());
  V().SetSelStart({3, 20});
  V().SetSelEnd({5, 24});
  for (size_t i = 0; i < lines.size(); ++i) {
    V().AddLine(lines[i]);
    if (i < 20 || i % 3 == 0) Settle();  // a line at a time, then bursts of three
  }
  CorvelViewWidget fresh(loop, ui, guard);
  fresh.resize(w->size());
  fresh.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
  setUp(fresh.View());
  fresh.View().AddLines(lines);
  fresh.View().SetSelStart({3, 20});
  fresh.View().SetSelEnd({5, 24});
  fresh.View().RedrawBuffer();
  Settle();
  ASSERT_EQ(V().TopLine(), fresh.View().TopLine());
  ASSERT_GT(V().TopLine(), 0);
  EXPECT_EQ(w->OffscreenBuffer().toImage(), fresh.OffscreenBuffer().toImage());
}

TEST_F(WidgetTest, ABurstOfReceivedLinesIsPaintedOnce) {
  V().SetScrollBar(TScrollBarKind::Vertical);
  V().SetAutoScroll(true);
  V().SetCaret(true);
  w->setFocus();
  for (int i = 0; i < 30; ++i) V().AddLine("line " + std::to_string(i));
  Settle();
  const TPaintCounter counter(*w);
  for (int i = 0; i < 500; ++i) V().AddLine("burst " + std::to_string(i));
  EXPECT_EQ(counter.paints, 0);
  Settle();
  EXPECT_EQ(counter.paints, 1);
  EXPECT_EQ(V().BottomLine(), V().LineCount() - 1);
}

TEST_F(WidgetTest, LinesMovedByWholeLinesKeepTheirPixelsAndNewLinesAreDrawn) {
  // Every line has an accent (drawn yellow on yellow) at a column of its own, so a line shown at
  // the wrong place, or not drawn, shows in the accent cells.
  const QColor yellow(255, 255, 0);
  V().SetScrollBar(TScrollBarKind::Both);
  V().SetAutoScroll(true);
  V().SetAccentColor(RGBColor(255, 255, 0));
  V().SetAccentBackColor(RGBColor(255, 255, 0));
  V().SetAccents({"mark"});
  V().SetEightyColumns(true);  // no line wraps, and lines reach past the window's width
  TFontSpec font;
  font.height = -24;
  V().SetFont(font);
  auto line = [](int i) { return std::string(i * 37 % 72, '.') + "mark " + std::to_string(i); };
  auto expectShownAsPlaced = [&](const char* when) {
    const QImage shot = w->grab().toImage();
    const int cw = V().CharWidth(), lh = V().LineHeight();
    std::vector<QRect> accents;
    for (const TPaintOp& op : V().Buffer())
      if (op.kind == TPaintOp::Fill && op.color == RGBColor(255, 255, 0))
        accents.emplace_back(op.x, op.y, op.width, op.height);
    ASSERT_GE(static_cast<int>(accents.size()), V().VisibleLines()) << when;
    const int left = V().LeftColumn(), columns = V().Geometry().clientWidth / cw;
    for (int b = 0; b < V().VisibleLines(); ++b)
      for (int c = left; c < left + columns; ++c) {
        const QPoint at(c * cw + 1, b * lh + 1);  // in the buffer
        const bool accent = std::any_of(accents.begin(), accents.end(),
                                        [&](const QRect& r) { return r.contains(at); });
        const QPoint onScreen = w->ClientOrigin() + at - QPoint(left * cw, 0);
        EXPECT_EQ(shot.pixelColor(onScreen) == yellow, accent)
            << when << ": buffer line " << b << ", column " << c + 1;
      }
  };
  int next = 0;
  auto burst = [&](int count) {
    for (int i = 0; i < count; ++i) V().AddLine(line(next++));
    Settle();
  };
  burst(40);
  ASSERT_GT(V().TopLine(), 0);
  expectShownAsPlaced("first screen");
  burst(3);
  expectShownAsPlaced("three lines more");
  V().SetTopLine(V().TopLine() - 2);
  Settle();
  expectShownAsPlaced("two lines back");
  burst(1);
  expectShownAsPlaced("one line more");
  V().HScroll(scPageDown);
  Settle();
  ASSERT_GT(V().LeftColumn(), 0);
  expectShownAsPlaced("a page right");
  burst(2);
  expectShownAsPlaced("two lines more, scrolled right");
}

TEST_F(WidgetTest, ScrollBarFollowsTheModel) {
  V().SetScrollBar(TScrollBarKind::Vertical);
  V().SetAutoScroll(true);
  for (int i = 0; i < 50; ++i) V().AddLine("line " + std::to_string(i));
  Settle();
  auto* bar = w->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->maximum(), V().VScrollBar().max);
  EXPECT_EQ(bar->value(), V().VScrollBar().position);
  EXPECT_EQ(bar->value(), V().TopLine());
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 4));
  EXPECT_EQ(V().TopLine(), V().VScrollBar().position);
  EXPECT_LT(V().TopLine(), 50 - V().VisibleLines());
  Settle();
  EXPECT_EQ(bar->value(), V().VScrollBar().position);
}

TEST_F(WidgetTest, AMegabyteLineStoredWholeIsDrawnPointedAtAndCopied) {
  // Stored as it is (inserted lines are not wrapped): links all along it, control bytes, kanji.
  std::string text;
  while (text.size() < (1u << 20)) text += "see http://a.jp/ or b@c.jp \x01\x02" + Sj("漢字") + " ";
  V().InsertLine(0, text);
  V().AddLine("next");
  Settle();
  ASSERT_GT(V().MaxChar(), 1 << 20);
  const int cw = V().CharWidth();
  EXPECT_EQ(V().PointToTextPos(10 * cw + 1, 2), (TTextPos{11, 0}));
  EXPECT_EQ(V().LinkAt({6, 0}).word, "http://a.jp/");
  Send(QEvent::MouseButtonPress, At(5, 0), Qt::LeftButton);
  Send(QEvent::MouseMove, At(9, 0), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At(9, 0), Qt::NoButton);
  V().CopySelection();
  EXPECT_EQ(ui.ClipboardText(), "http");
  // The text is on screen from its first cell.
  const QImage shot = w->OffscreenBuffer().toImage();
  int ink = 0;
  for (int x = 0; x < 3 * cw; ++x)
    for (int y = 0; y < V().LineHeight(); ++y)
      ink += shot.pixelColor(x, y) != shot.pixelColor(0, 0);
  EXPECT_GT(ink, 0);
}

TEST_F(WidgetTest, AFontWithoutJapaneseGlyphsStillMapsPointsToCharacters) {
  TFontSpec font;
  font.name = "DejaVu Sans";
  font.height = -13;
  V().SetFont(font);
  const std::string text = Sj("日本語") + "abc" + Sj("漢字");
  V().AddLine(text);
  Settle();
  // Every point of the line maps to a character start; dragging over all of it copies it all.
  for (int x = 0; x < 200; x += 3) {
    const TTextPos p = V().PointToTextPos(x, 2);
    ASSERT_GE(p.column, 1);
    int i = 0;
    while (i + 1 < p.column) i += IsLeadByte(text[i]) ? 2 : 1;
    EXPECT_EQ(i + 1, p.column) << x;
  }
  Send(QEvent::MouseButtonPress, w->ClientOrigin() + QPoint(0, 3), Qt::LeftButton);
  Send(QEvent::MouseMove, w->ClientOrigin() + QPoint(300, 3), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, w->ClientOrigin() + QPoint(300, 3), Qt::NoButton);
  V().CopySelection();
  EXPECT_EQ(ui.ClipboardText(), text);
}

TEST_F(WidgetTest, FrameStylesMoveAndSizeTheViewInsideItsParent) {
  QWidget parent;
  parent.resize(600, 400);
  CorvelViewWidget v(loop, ui, guard, &parent);
  v.setGeometry(50, 50, 200, 120);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  auto drag = [&](QPoint from, QPoint to, Qt::KeyboardModifiers mods) {
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons held) {
      QMouseEvent e(type, p, v.mapToGlobal(p), Qt::LeftButton, held, mods);
      QApplication::sendEvent(&v, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  };
  // Without a caption, bvMove moves the view by its client area with Ctrl held.
  v.View().SetBvStyle(bvMove | bvClientLow);
  drag(QPoint(100, 60), QPoint(130, 80), Qt::ControlModifier);
  EXPECT_EQ(v.geometry(), QRect(80, 70, 200, 120));
  drag(QPoint(100, 60), QPoint(130, 80), Qt::NoModifier);  // a plain drag selects instead
  EXPECT_EQ(v.geometry().topLeft(), QPoint(80, 70));
  // The bottom edge sizes only when vertical resizing is on.
  v.View().SetBvStyle(bvClientLow);
  const QPoint bottom(100, v.height() - 1);
  drag(bottom, bottom + QPoint(0, 40), Qt::NoModifier);
  EXPECT_EQ(v.height(), 120);
  v.View().SetBvStyle(bvClientLow | bvVResize);
  drag(bottom, bottom + QPoint(0, 40), Qt::NoModifier);
  EXPECT_EQ(v.geometry(), QRect(80, 70, 200, 160));
  EXPECT_EQ(v.View().Geometry().height, 160);
  // The caption bar takes room from the lines.
  const int before = v.View().VisibleLines();
  v.View().SetCaption("Caption");
  v.View().SetBvStyle(bvClientLow | bvCaption);
  EXPECT_LT(v.View().VisibleLines(), before);
}

TEST_F(WidgetTest, WheelScrollsThreeLinesANotchAndTabLeavesTheView) {
  V().SetScrollBar(TScrollBarKind::Vertical);
  for (int i = 0; i < 100; ++i) V().AddLine("line " + std::to_string(i));
  auto wheel = [&](int delta) {
    const QPointF at = w->ClientOrigin() + QPoint(10, 10);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.get(), &e);
  };
  wheel(-240);
  EXPECT_EQ(V().TopLine(), 6);
  wheel(120);
  EXPECT_EQ(V().TopLine(), 3);

  QWidget parent;
  CorvelViewWidget first(loop, ui, guard, &parent);
  CorvelViewWidget second(loop, ui, guard, &parent);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  first.setFocus();
  QTest::keyClick(&first, Qt::Key_Tab);
  EXPECT_TRUE(second.hasFocus());
}

TEST_F(WidgetTest, CaretIsDrawnAtTheSelectionEndWhileFocused) {
  const int flash = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);  // no blinking: the caret stays drawn
  V().SetCaret(true);
  V().AddLine("abcdef");
  w->setFocus();
  Settle();
  ASSERT_TRUE(w->hasFocus());
  V().SetSelStart({3, 0});
  V().SetSelEnd({3, 0});
  QTest::keyClick(w.get(), Qt::Key_Right);
  EXPECT_EQ(V().SelEnd(), (TTextPos{4, 0}));
  Settle();
  const QImage shot = w->grab().toImage();
  const QPoint caret = w->ClientOrigin() + QPoint(V().CaretX(), V().CaretY() + 1);
  EXPECT_EQ(V().CaretX(), 3 * V().CharWidth());
  EXPECT_EQ(shot.pixelColor(caret), w->palette().color(QPalette::Text));
  w->clearFocus();
  Settle();
  EXPECT_NE(w->grab().toImage().pixelColor(caret), w->palette().color(QPalette::Text));
  QApplication::setCursorFlashTime(flash);
}

TEST_F(WidgetTest, ShowsAViewAWindowModelOwns) {
  TFixedCellMeasure cells(8, 16);
  TCorvelView owned(loop, ui, cells, guard);
  owned.SetScrollBar(TScrollBarKind::Vertical);
  for (int i = 0; i < 30; ++i) owned.AddLine("line " + std::to_string(i));
  ASSERT_EQ(owned.CharWidth(), 8);
  {
    CorvelViewWidget shown(owned, guard);
    shown.resize(300, 200);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    EXPECT_EQ(&shown.View(), &owned);
    EXPECT_EQ(owned.CharWidth(), V().CharWidth());  // measured in the widget's font
    EXPECT_EQ(owned.Geometry().width, 300);
    QTest::keyClick(&shown, Qt::Key_PageDown);
    EXPECT_GT(owned.TopLine(), 0);
    EXPECT_FALSE(shown.OffscreenBuffer().isNull());
  }
  EXPECT_EQ(owned.CharWidth(), 8);  // its own measure again
  const int count = owned.LineCount();
  owned.AddLine("after");
  EXPECT_EQ(owned.LineCount(), count + 1);
}

TEST_F(WidgetTest, Screenshot) {
  // The log view as the terminal window sets it up: white, a vertical bar, one pixel between
  // lines, handles in red, links in blue and green, accents in black on yellow.
  w->resize(560, 300);
  TCorvelView& v = V();
  v.SetScrollBar(TScrollBarKind::Vertical);
  v.SetCaret(true);
  v.SetVSpace(1);
  TFontSpec font;
  font.height = -14;
  v.SetFont(font);
  v.SetColor(RGBColor(255, 255, 255));
  v.SetConvColor(RGBColor(0, 0, 96));
  v.SetHandleColor(RGBColor(255, 0, 0));
  v.SetPageColor(RGBColor(0, 0, 160));
  v.SetUserColor(RGBColor(128, 0, 128));
  v.SetAddressColor(RGBColor(0, 0, 255));
  v.SetMailAddressColor(RGBColor(0, 128, 64));
  v.SetAccentColor(RGBColor(0, 0, 0));
  v.SetAccentBackColor(RGBColor(255, 255, 0));
  v.SetNormalMode(false);
  v.SetAccents({Sj("ｺﾙﾍﾞﾙ")});
  v.SetLineColor(RGBColor(96, 96, 96));
  v.AddLines(
      {Sj("(12,ABC12345,たろう)こんにちは、みなさん"),
       Sj("(12,DEF67890,はなこ)ｺﾙﾍﾞﾙで見ています。コルベル、いいですね"),
       Sj("(TALK,ゲスト)詳しくは http://www.example.jp/corvel/ をどうぞ"),
       Sj("(12,GHI13579,じろう)メールは jiro@example.ne.jp へ。長い発言は窓の幅で折り返されて、"
          "次の行に続きます。"),
       Sj(" JOB   CH  ID       HANDLE"), Sj("   12   12  ABC12345 たろう"),
       Sj("☆ 長い行は窓の幅で折り返されて、次の行に続きます。長い行は窓の幅で折り返されます。")});
  for (int i = 0; i < 20; ++i) v.AddLine(Sj("(12,ABC12345,たろう)") + std::to_string(i));
  v.ScrollToTop();
  v.SetSelStart({22, 3});
  v.SetSelEnd({13, 4});
  w->setFocus();
  v.RedrawBuffer();
  Settle();
  const QImage shot = w->grab().toImage();
  QDir().mkpath(CORVEL_SCREENSHOT_DIR);
  EXPECT_TRUE(shot.save(QStringLiteral(CORVEL_SCREENSHOT_DIR "/corvelview.png")));
  // The accent matches' background is on screen where the model placed it.
  int accents = 0;
  for (const TPaintOp& op : v.Buffer()) {
    if (op.kind == TPaintOp::Fill && op.color == RGBColor(255, 255, 0)) {
      const QPoint p = w->ClientOrigin() + QPoint(op.x + 1, op.y + 1);
      EXPECT_EQ(shot.pixelColor(p), QColor(255, 255, 0));
      ++accents;
    }
  }
  EXPECT_EQ(accents, 2);  // the half-width and the full-width spelling
}

}  // namespace
}  // namespace corvel

// The application must outlive every widget and end before Qt's own statics do.
// Without a display (test discovery at build time, CI) the widgets draw off-screen.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
