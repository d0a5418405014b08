#include "ViewFixture.h"

namespace corvel {
namespace {

using test::kCell;
using test::kLine;
using test::Sj;
using test::ViewTest;

class SelectionTest : public ViewTest {
 protected:
  SelectionTest() { Size(10, 4); }
  void Drag(int x1, int y1, int x2, int y2) {
    view.MouseDown(TMouseButton::Left, {}, x1, y1);
    view.MouseMove({.shift = false}, x2, y2);
    view.MouseUp(TMouseButton::Left, {}, x2, y2);
    view.Click();
  }
  void DoubleClick(int x, int y) {
    view.MouseDown(TMouseButton::Left, {}, x, y);
    view.MouseUp(TMouseButton::Left, {}, x, y);
    view.Click();
    view.DblClick();
    view.MouseDown(TMouseButton::Left, {}, x, y);
    view.MouseUp(TMouseButton::Left, {}, x, y);
  }
  std::string Selected() const {
    std::string s;
    view.SelectedText(&s);
    return s;
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    for (const TUiRecord& r : ui.Records())
      if (r.kind == TUiRecord::Shell) out.push_back(r.text);
    return out;
  }
};

TEST_F(SelectionTest, PointToTextPosInBothVariants) {
  view.AddLine("ab" + Sj("漢") + "cd");
  view.AddLine("x");
  struct Case {
    int x, y;
    TTextPos charAware, byteWise;
  } cases[] = {
      {0, 0, {1, 0}, {1, 0}},
      {kCell + 1, 3, {2, 0}, {2, 0}},
      {2 * kCell + 3, 3, {3, 0}, {3, 0}},  // first half of 漢
      {3 * kCell + 3, 3, {5, 0}, {4, 0}},  // second half: never its trail byte
      {9 * kCell, 3, {7, 0}, {7, 0}},      // past the end
      {5, -4, {1, 0}, {1, 0}},             // above
      {5, 3 * kLine, {2, 1}, {2, 1}},      // below the last line
      {-50, kLine + 2, {1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view.PointToTextPos(c.x, c.y, true), c.charAware) << c.x << "," << c.y;
    EXPECT_EQ(view.PointToTextPos(c.x, c.y, false), c.byteWise) << c.x << "," << c.y;
  }
  view.Clear();
  EXPECT_EQ(view.PointToTextPos(3, 3), TTextPos{});
}

TEST_F(SelectionTest, DraggingAcrossAWrappedLineCopiesItAsOneLine) {
  view.AddLine("0123456789abcde");  // "0123456789" + marker, "abcde"
  view.AddLine("second");
  Drag(X(3), Y(0), X(4), Y(2));
  EXPECT_EQ(view.SelStart(), (TTextPos{3, 0}));
  EXPECT_EQ(view.SelEnd(), (TTextPos{4, 2}));
  EXPECT_EQ(Selected(), "23456789abcde\r\nsec");
  EXPECT_EQ(view.SelectedText(), 18);
  view.CopySelection();
  EXPECT_EQ(ui.ClipboardText(), "23456789abcde\r\nsec");
  // Backwards gives the same text.
  Drag(X(4), Y(2), X(3), Y(0));
  EXPECT_EQ(Selected(), "23456789abcde\r\nsec");
  // Inside one stored line: exactly the bytes between the ends.
  Drag(X(2), Y(2), X(5), Y(2));
  EXPECT_EQ(Selected(), "eco");
}

TEST_F(SelectionTest, NothingSelectedCopiesNothing) {
  EXPECT_EQ(view.SelectedText(), -1);
  view.AddLine("text");
  Drag(X(2), Y(0), X(2), Y(0));
  EXPECT_EQ(view.SelectedText(), -1);
  view.CopySelection();
  for (const TUiRecord& r : ui.Records()) EXPECT_NE(r.kind, TUiRecord::Clipboard);
}

TEST_F(SelectionTest, DragFromInsideADoubleByteCharacterNeverEndsOnItsTrailByte) {
  view.AddLine(Sj("日本語"));
  Drag(kCell + 2, Y(0), 3 * kCell + 2, Y(0));
  EXPECT_EQ(view.SelStart(), (TTextPos{3, 0}));
  EXPECT_EQ(view.SelEnd(), (TTextPos{5, 0}));
  EXPECT_EQ(Selected(), Sj("本"));
}

TEST_F(SelectionTest, DraggingBelowScrollsUntilTheEndAndSelectsOnTheWay) {
  for (int i = 0; i < 12; ++i) view.AddLine("line" + std::to_string(i));
  view.MouseDown(TMouseButton::Left, {}, X(1), Y(1));
  view.MouseMove({}, X(3), 10 * kLine);
  EXPECT_EQ(view.BottomLine(), 11);
  EXPECT_TRUE(view.Dragging());
  EXPECT_EQ(view.SelEnd(), (TTextPos{7, 11}));
  // Back above: one line up for each step while the pointer stays outside, here to the top.
  view.MouseMove({}, X(2), -5);
  EXPECT_EQ(view.TopLine(), 0);
  view.MouseUp(TMouseButton::Left, {}, X(2), -5);
  EXPECT_FALSE(view.Dragging());
  EXPECT_EQ(view.SelEnd(), (TTextPos{1, 0}));
  EXPECT_EQ(host.focusTaken, 1);
}

TEST_F(SelectionTest, DragScrollStopsWhenThePendingMessagesReleaseTheButton) {
  class TReleasingUi : public TScriptedUiServices {
   public:
    void ProcessMessages() override {
      if (++served == 3) view->MouseUp(TMouseButton::Left, {}, 0, -5);
    }
    TCorvelView* view = nullptr;
    int served = 0;
  } releasing;
  TCorvelView v(loop, releasing, measure, guard);
  releasing.view = &v;
  v.SetGeometry(view.Geometry());
  for (int i = 0; i < 30; ++i) v.AddLine("l");
  v.SetTopLine(20);
  v.MouseDown(TMouseButton::Left, {}, 1, 1);
  v.MouseMove({}, 1, -5);
  EXPECT_EQ(v.TopLine(), 17);
  EXPECT_FALSE(v.Dragging());
}

TEST_F(SelectionTest, DoubleClickSelectsWordsAndOpensLinks) {
  view.AddLine("go http://ex.jp/p now");  // "go http://" + marker, "ex.jp/p no" + marker, "w"
  view.AddLine(Sj("漢字") + " me@ex.jp @ x");
  ASSERT_EQ(view.LineCount(), 5);
  DoubleClick(X(3), Y(1));  // inside the URL, on its second piece
  EXPECT_EQ(Opened(), (std::vector<std::string>{"http://ex.jp/p"}));
  EXPECT_EQ(view.SelStart(), (TTextPos{4, 0}));  // collapsed to the start after opening
  EXPECT_EQ(view.SelEnd(), view.SelStart());

  DoubleClick(X(2), Y(3));  // a plain Japanese word: only the character under the pointer
  EXPECT_EQ(Selected(), Sj("漢"));
  DoubleClick(X(10), Y(3));  // the mail address
  EXPECT_EQ(Opened().back(), "mailto:me@ex.jp");
  EXPECT_EQ(Opened().size(), 2u);
  DoubleClick(X(8), Y(4));  // "@" alone
  EXPECT_EQ(Opened().size(), 2u);

  view.SetSelect(false);
  DoubleClick(X(3), Y(1));
  EXPECT_EQ(Opened().size(), 2u);
  EXPECT_EQ(view.SelectedText(), -1);
}

TEST_F(SelectionTest, DoubleClickOnWordsAndDelimiters) {
  Size(40, 4);
  view.AddLine("say (hello),world");
  DoubleClick(X(7), Y(0));
  EXPECT_EQ(Selected(), "hello");
  DoubleClick(X(5), Y(0));
  EXPECT_EQ(Selected(), "(");
  DoubleClick(X(30), Y(0));  // past the end: the last word
  EXPECT_EQ(Selected(), "world");
  EXPECT_TRUE(Opened().empty());
  // The trail byte of ア is "A": the word beside it does not take it in.
  view.Clear();
  view.AddLine(Sj("ア") + "BC");
  DoubleClick(X(3), Y(0));
  EXPECT_EQ(Selected(), "BC");
}

TEST_F(SelectionTest, LinkQueries) {
  view.AddLine("see http://ex.jp/p ok");  // "see http:/" + marker, "/ex.jp/p o" + marker, "k"
  view.AddLine("write a@b.jp");
  EXPECT_EQ(view.LinkAt({5, 0}).word, "http://ex.jp/p");
  EXPECT_EQ(view.LinkAt({5, 0}).kind, lkUrl);
  EXPECT_EQ(view.LinkAt({2, 0}).kind, lkNoLink);
  EXPECT_EQ(view.LinkAt({9, 3}).kind, lkMailAddress);
  EXPECT_EQ(view.LinkAt({9, 3}).word, "a@b.jp");
  EXPECT_EQ(view.LinkAt({0, 0}).kind, lkNoLink);
  EXPECT_EQ(view.LinkAt({1, 9}).kind, lkNoLink);

  view.SetSelStart({1, 1});  // on "/" of the URL's second piece
  EXPECT_EQ(view.FirstLinkInLine().word, "http://ex.jp/p");
  view.SetSelStart({1, 3});
  EXPECT_EQ(view.FirstLinkInLine().word, "a@b.jp");
  view.SetSelStart({10, 1});  // "o": no link there, but the logical text around it holds one
  EXPECT_EQ(view.FirstLinkInLine().kind, lkUrl);
  view.SetSelect(false);
  EXPECT_EQ(view.LinkAt({5, 0}).kind, lkNoLink);
}

TEST_F(SelectionTest, ArrowKeysMoveTheCaretOverWholeCharacters) {
  view.SetCaret(true);
  view.FocusIn();
  EXPECT_TRUE(view.CaretShown());
  view.AddLine("a" + Sj("漢") + "b");
  view.AddLine("xyz");
  view.SetSelStart({1, 0});
  view.SetSelEnd({1, 0});
  view.KeyDown(TViewKey::Right, {});
  EXPECT_EQ(view.SelEnd(), (TTextPos{2, 0}));
  view.KeyDown(TViewKey::Right, {.shift = true});  // over the trail byte
  EXPECT_EQ(view.SelEnd(), (TTextPos{4, 0}));
  EXPECT_EQ(view.SelStart(), (TTextPos{2, 0}));
  EXPECT_EQ(Selected(), Sj("漢"));
  EXPECT_EQ(view.CaretX(), 3 * kCell);
  view.KeyDown(TViewKey::Left, {});
  EXPECT_EQ(view.SelEnd(), (TTextPos{2, 0}));
  EXPECT_EQ(view.SelStart(), view.SelEnd());
  view.KeyDown(TViewKey::Down, {});
  EXPECT_EQ(view.SelEnd(), (TTextPos{2, 1}));
  EXPECT_EQ(view.CaretY(), kLine);
  view.KeyDown(TViewKey::Left, {});
  view.KeyDown(TViewKey::Left, {});
  EXPECT_EQ(view.SelEnd(), (TTextPos{1, 1}));
  view.SetSelEnd({3, 1});
  view.KeyDown(TViewKey::Up, {});  // column 3 is the trail byte of 漢 above
  EXPECT_EQ(view.SelEnd(), (TTextPos{2, 0}));
  // Shift without Select does nothing; the arrows do not scroll while the caret is on.
  view.SetSelect(false);
  view.KeyDown(TViewKey::Right, {.shift = true});
  EXPECT_EQ(view.SelEnd(), (TTextPos{2, 0}));
  view.FocusOut();
  EXPECT_FALSE(view.CaretShown());
}

TEST_F(SelectionTest, CaretKeysScrollTheEndIntoView) {
  view.SetCaret(true);
  view.FocusIn();
  for (int i = 0; i < 10; ++i) view.AddLine("l" + std::to_string(i));
  view.SetSelStart({1, 3});
  view.SetSelEnd({1, 3});
  for (int i = 0; i < 3; ++i) view.KeyDown(TViewKey::Down, {});
  EXPECT_EQ(view.BottomLine(), 6);
  EXPECT_EQ(view.TopLine(), 3);
}

TEST_F(SelectionTest, NormalisingMovesPastTheEndOntoTheNextPiece) {
  view.AddLine("0123456789abc");
  view.SetSelStart({14, 0});  // beyond stored length + 1 of a continuing line
  EXPECT_EQ(view.SelStart(), (TTextPos{4, 1}));
  view.SetSelEnd({20, 7});  // the last line: only clamped
  EXPECT_EQ(view.SelEnd(), (TTextPos{20, 1}));
  view.SetSelEnd({-3, 0});
  EXPECT_EQ(view.SelEnd(), (TTextPos{0, 0}));
}

TEST_F(SelectionTest, AnyKeyReleaseEndsDragging) {
  view.AddLine("text");
  std::vector<TViewKey> released;
  view.OnKeyUp = [&](TViewKey key, TShiftState) { released.push_back(key); };
  view.MouseDown(TMouseButton::Left, {}, X(1), Y(0));
  ASSERT_TRUE(view.Dragging());
  view.KeyUp(TViewKey::Other, {.shift = true});
  EXPECT_FALSE(view.Dragging());
  EXPECT_EQ(released, std::vector<TViewKey>{TViewKey::Other});
}

TEST_F(SelectionTest, RightButtonReportsThePointThenShowsThePopup) {
  std::vector<std::string> events;
  view.OnMouseMove = [&](TShiftState, int x, int y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  view.OnMouseDown = [&](TMouseButton, TShiftState, int, int) { events.push_back("down"); };
  view.MouseDown(TMouseButton::Right, {}, 7, 9);
  EXPECT_EQ(events, (std::vector<std::string>{"move 7,9", "down"}));
  EXPECT_EQ(host.popups, 1);
}

// Counts the bytes it is asked to measure.
class TCountingMeasure : public TFixedCellMeasure {
 public:
  using TFixedCellMeasure::TFixedCellMeasure;
  int TextWidth(std::string_view sjis) const override {
    measured += sjis.size();
    return TFixedCellMeasure::TextWidth(sjis);
  }
  mutable size_t measured = 0;
};

TEST(LongLineTest, ALongLineIsMeasuredAlongItOnceNotOncePerLinkOrProbe) {
  FakeEventLoop loop;
  TScriptedUiServices ui;
  TCountingMeasure measure(kCell, kLine);
  TPaintGuard guard;
  TCorvelView view(loop, ui, measure, guard);
  TViewGeometry g;
  g.width = g.clientWidth = 8000 * kCell;
  g.height = g.clientHeight = 3 * kLine + 6;
  view.SetGeometry(g);
  view.SetAddressColor(RGBColor(0, 0, 255));
  view.SetAccents({"LINK"});
  std::string text;
  while (text.size() < 200000) text += "a http://x.jp/ link " + Sj("漢字") + " b@c.jp ";
  const size_t length = text.size();
  measure.measured = 0;
  view.InsertLine(0, text);  // stored whole, drawn at once
  EXPECT_LT(measure.measured, 8 * length);
  // Positions stay exact: cells from the line's start.
  const size_t kanji = text.find(Sj("漢"), 150000);
  struct Case {
    int x;
    int column;
  } cases[] = {
      {0, 1},
      {static_cast<int>(kanji) * kCell + 2, static_cast<int>(kanji) + 1},
      {static_cast<int>(kanji + 1) * kCell + 2, static_cast<int>(kanji) + 3},  // its second half
      {static_cast<int>(length) * kCell + 50, static_cast<int>(length) + 1},
  };
  for (const Case& c : cases) {
    view.SetLeftColumn(0);
    const int left = c.x / kCell / 1000 * 1000;  // scrolled so that the point is in view
    view.SetLeftColumn(left);
    measure.measured = 0;
    EXPECT_EQ(view.PointToTextPos(c.x - left * kCell, 5).column, c.column) << c.x;
    EXPECT_LT(measure.measured, 3 * length) << c.x;
  }
}

}  // namespace
}  // namespace corvel
