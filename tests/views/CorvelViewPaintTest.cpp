#include <functional>
#include <sstream>

#include "ViewFixture.h"

namespace corvel {

void PrintTo(const TPaintOp& op, std::ostream* os) {
  *os << "{" << op.kind << " " << op.x << "," << op.y << " " << op.width << "x" << op.height
      << " colour " << op.color << (op.underline ? " underlined" : "") << " \"" << op.text << "\" "
      << op.fontName << "}";
}

namespace {

using test::kCell;
using test::kLine;
using test::Sj;
using test::ViewTest;

constexpr TColor kOwn = RGBColor(1, 1, 1);
constexpr TColor kConv = RGBColor(2, 2, 2);
constexpr TColor kUser = RGBColor(3, 3, 3);
constexpr TColor kPage = RGBColor(4, 4, 4);
constexpr TColor kHandle = RGBColor(5, 5, 5);
constexpr TColor kUrl = RGBColor(6, 6, 6);
constexpr TColor kMail = RGBColor(7, 7, 7);

class PaintTest : public ViewTest {
 protected:
  PaintTest() {
    Size(40, 10);
    view.SetConvColor(kConv);
    view.SetUserColor(kUser);
    view.SetPageColor(kPage);
    view.SetHandleColor(kHandle);
    view.SetAddressColor(kUrl);
    view.SetMailAddressColor(kMail);
    view.SetLineColor(kOwn);
  }
  // The text ops drawn for the visible stored line.
  std::vector<TPaintOp> TextsOf(int line) const {
    std::vector<TPaintOp> out;
    for (const TPaintOp& op : view.Buffer())
      if (op.kind == TPaintOp::Text && op.y == (line - view.TopLine()) * kLine) out.push_back(op);
    return out;
  }
  std::vector<std::pair<std::string, int>> Underlined(int line) const {
    std::vector<std::pair<std::string, int>> out;
    for (const TPaintOp& op : TextsOf(line))
      if (op.underline) out.emplace_back(op.text, op.x / kCell);
    return out;
  }
};

TEST_F(PaintTest, BaseColourFollowsTheKindOfTheLogicalLine) {
  struct Case {
    std::string text;
    TColor color;
  } cases[] = {
      {"(12,ABC12345,someone)hello", kConv},
      {"(TALK,nick)hi", kConv},
      {" JOB   CH  ID       HANDLE", kUser},
      {"001 TALK  ABC12345 someone", kUser},
      {"   JOB    " + Sj("１") + std::string(11, ' ') + "ABC12345", kPage},
      {"an ordinary host line", kOwn},
  };
  for (const Case& c : cases) {
    view.Clear();
    view.AddLine(c.text);
    ASSERT_FALSE(TextsOf(0).empty());
    EXPECT_EQ(TextsOf(0)[0].color, c.color) << c.text;
    EXPECT_EQ(TextsOf(0)[0].text, c.text);
  }
  // A wrapped talk line keeps its colour on every piece: each is classified with what precedes.
  view.Clear();
  view.AddLine("(12,ABC12345,someone)" + std::string(60, 'x'));
  ASSERT_EQ(view.LineCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TextsOf(i)[0].color, kConv) << i;
  EXPECT_EQ(TextsOf(0)[0].text.back(), 'x');  // the marker is not drawn

  view.SetIgnoreEffect(true);
  EXPECT_EQ(TextsOf(0)[0].color, kOwn);
}

TEST_F(PaintTest, ColoursFollowLinesThatChange) {
  const std::string talk = "(12,ABC12345,someone)hello";
  const std::string header = " JOB   CH  ID       HANDLE";
  view.AddLines({talk, "plain", header});
  auto colours = [&] {
    std::vector<TColor> out;
    for (int i = 0; i < view.LineCount(); ++i) out.push_back(TextsOf(i).at(0).color);
    return out;
  };
  using C = std::vector<TColor>;
  EXPECT_EQ(colours(), (C{kConv, kOwn, kUser}));
  view.ExchangeLines(0, 2);
  EXPECT_EQ(colours(), (C{kUser, kOwn, kConv}));
  view.SetLine(1, talk);
  EXPECT_EQ(colours(), (C{kUser, kConv, kConv}));
  view.DeleteLine(0);
  EXPECT_EQ(colours(), (C{kConv, kConv}));
  view.InsertLine(0, "plain");
  EXPECT_EQ(colours(), (C{kOwn, kConv, kConv}));
}

TEST_F(PaintTest, HandlePartOfHeadLinesOnlyWhenNormalModeIsOff) {
  view.AddLine("(12,abc)hello there, this wraps onto the next line");
  view.AddLine("(1,)x");
  ASSERT_EQ(TextsOf(0).size(), 1u);  // NormalMode on
  view.SetNormalMode(false);
  ASSERT_EQ(TextsOf(0).size(), 2u);
  EXPECT_EQ(TextsOf(0)[1].text, "(12,abc)");
  EXPECT_EQ(TextsOf(0)[1].color, kHandle);
  EXPECT_EQ(TextsOf(0)[1].x, 0);
  EXPECT_EQ(TextsOf(1).size(), 1u);  // the continuation
  EXPECT_EQ(TextsOf(2).size(), 2u);

  // Without classification a head line counts as talk: "abc)" is the handle part.
  view.Clear();
  view.SetIgnoreEffect(true);
  view.AddLines({"abc)message", "ab)", "(12,abc)"});
  ASSERT_EQ(TextsOf(0).size(), 2u);
  EXPECT_EQ(TextsOf(0)[1].text, "abc)");
  EXPECT_EQ(TextsOf(1).size(), 1u);  // three bytes: no head line
  view.SetHandleColor(kOwn);         // same as the base colour: nothing more to draw
  EXPECT_EQ(TextsOf(2).size(), 1u);
}

TEST_F(PaintTest, UrlsAndMailAddressesAreUnderlinedInTheirColours) {
  using U = std::vector<std::pair<std::string, int>>;
  struct Case {
    std::string text;
    U underlined;
  } cases[] = {
      {"see http://a.jp/x, ok", {{"http://a.jp/x", 4}}},
      {"HTTP://A.JP/X", {{"HTTP://A.JP/X", 0}}},
      {"xhttp://a.jp ftp://b telnet://c",
       {{"http://a.jp", 1}, {"ftp://b", 13}, {"telnet://c", 21}}},
      {"mail a.b@c.d now", {{"a.b@c.d", 5}}},
      {"at x@y here", {}},
      {Sj("宛先") + "me@ex.jp" + Sj("へ"), {{"me@ex.jp", 4}}},
      {"(http://q.jp/a)", {{"http://q.jp/a", 1}}},
      {"http://u@h.jp k", {{"http://u@h.jp", 0}}},  // its "@" starts no address of its own
  };
  for (const Case& c : cases) {
    view.Clear();
    view.AddLine(c.text);
    EXPECT_EQ(Underlined(0), c.underlined) << test::Utf(c.text);
  }
  view.Clear();
  view.AddLine("http://u.jp m@x.jp");
  EXPECT_EQ(TextsOf(0)[1].color, kUrl);
  EXPECT_EQ(TextsOf(0)[2].color, kMail);
  // Both colours equal to the font's: links are not drawn.
  view.SetAddressColor(view.Font().color);
  view.SetMailAddressColor(view.Font().color);
  EXPECT_EQ(Underlined(0), U{});
  TFontSpec font = view.Font();
  font.color = RGBColor(8, 8, 8);
  view.SetFont(font);
  EXPECT_EQ(Underlined(0).size(), 2u);  // the font's colour now differs
  view.SetAddressColor(font.color);
  view.SetMailAddressColor(font.color);
  EXPECT_EQ(Underlined(0), U{});
}

TEST_F(PaintTest, LinksSplitByWrappingAreUnderlinedOnEveryPiece) {
  view.AddLine(std::string(30, ' ') + "http://example.jp/a/very/long/path end");
  ASSERT_EQ(view.LineCount(), 2);
  using U = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Underlined(0), (U{{"http://exa", 30}}));
  EXPECT_EQ(Underlined(1), (U{{"mple.jp/a/very/long/path", 0}}));
  // A link wholly inside a piece that continues.
  view.Clear();
  view.AddLine("go http://a.jp now " + std::string(40, '-'));
  EXPECT_EQ(Underlined(0), (U{{"http://a.jp", 3}}));
}

TEST_F(PaintTest, AccentMatchesAfterFolding) {
  view.SetAccents({Sj("ﾊﾟﾝ"), "abc"});
  view.AddLines({Sj("あのパンは"), Sj("ﾊﾟﾝだ"), Sj("ぱん"), Sj("ＡＢＣ") + " aBc", Sj("アイ")});
  auto accents = [&](int line) {
    std::vector<std::pair<std::string, int>> out;
    for (const TPaintOp& op : TextsOf(line))
      if (op.color == view.AccentColor() && !op.underline) out.emplace_back(op.text, op.x / kCell);
    return out;
  };
  using A = std::vector<std::pair<std::string, int>>;
  view.SetAccentColor(RGBColor(9, 0, 0));
  EXPECT_EQ(accents(0), (A{{Sj("パン"), 4}}));
  EXPECT_EQ(accents(1), (A{{Sj("ﾊﾟﾝ"), 0}}));
  EXPECT_EQ(accents(2), A{});
  EXPECT_EQ(accents(3), (A{{Sj("ＡＢＣ"), 0}, {"aBc", 7}}));
  // The back colour is filled under the match, full height less the spacing.
  const TPaintOp* fill = nullptr;
  for (const TPaintOp& op : view.Buffer())
    if (op.kind == TPaintOp::Fill && op.color == view.AccentBackColor() && op.y == 0 && op.x > 0)
      fill = &op;
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->x, 4 * kCell);
  EXPECT_EQ(fill->width, 4 * kCell);
  EXPECT_EQ(fill->height, kLine);
  // A single-byte accent never matches the trail byte of a double-byte character.
  view.SetAccents({"A"});  // ア is 0x83 0x41
  EXPECT_EQ(accents(4), A{});
  view.SetIgnoreAccent(true);
  view.SetAccents({Sj("ﾊﾟﾝ")});
  EXPECT_EQ(accents(0), A{});
}

TEST_F(PaintTest, ReplacedCharactersAreDrawnInTheirFont) {
  const std::string maru = Sj("①");  // 0x87 0x40
  view.AddLine("ab" + maru + maru + Sj("②"));
  TReplaceFontList& list = view.ReplaceFonts();
  list.Add({0x8740, 0x41, "Symbol"});
  list.Add({0x8741, 0, "Symbol"});  // substitute 0: no replacement
  view.RedrawBuffer();
  std::vector<TPaintOp> replaced;
  for (const TPaintOp& op : TextsOf(0))
    if (!op.fontName.empty()) replaced.push_back(op);
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[0].text, "A");
  EXPECT_EQ(replaced[0].x, 2 * kCell);
  EXPECT_EQ(replaced[1].x, 4 * kCell);
  EXPECT_EQ(replaced[0].fontName, "Symbol");
  EXPECT_EQ(replaced[0].color, kOwn);
  // The double-byte substitute keeps both bytes.
  list.Add({0x8740, 0x8741, "Other"});
  view.RedrawBuffer();
  for (const TPaintOp& op : TextsOf(0))
    if (op.fontName == "Other") {
      EXPECT_EQ(op.text, Sj("②"));
    }
}

TEST_F(PaintTest, OnlyTheVisibleLinesAndOneMoreAreDrawn) {
  Size(40, 3);
  for (int i = 0; i < 10; ++i) view.AddLine("line " + std::to_string(i));
  view.SetTopLine(4);
  std::vector<std::string> drawn;
  for (const TPaintOp& op : view.Buffer())
    if (op.kind == TPaintOp::Text) drawn.push_back(op.text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"line 4", "line 5", "line 6", "line 7"}));
}

TEST_F(PaintTest, SelectionIsInvertedOverTheVisibleLines) {
  Size(10, 3);
  view.AddLine("0123456789abcdefghij");  // two stored lines
  view.AddLine("next");
  view.SetSelStart({3, 0});
  view.SetSelEnd({3, 2});
  view.RedrawBuffer();
  std::vector<std::vector<int>> rects;
  for (const TPaintOp& op : view.Buffer())
    if (op.kind == TPaintOp::Invert) rects.push_back({op.x, op.y, op.width, op.height});
  // Whole stored texts on the lines between, the marker cell included.
  EXPECT_EQ(rects, (std::vector<std::vector<int>>{{2 * kCell, 0, 9 * kCell, kLine},
                                                  {0, kLine, 10 * kCell, kLine},
                                                  {0, 2 * kLine, 2 * kCell, kLine}}));
}

TEST_F(PaintTest, LinesKeptFromTheLastDrawingMatchAFreshDrawing) {
  // The view draws only what received lines changed; its twin draws everything anew each time.
  TCorvelView twin(loop, ui, measure, guard);
  Size(20, 4);
  twin.SetGeometry(view.Geometry());
  auto both = [&](const std::function<void(TCorvelView&)>& step) {
    step(view);
    step(twin);
    twin.RedrawBuffer();
  };
  both([](TCorvelView& v) {
    v.SetLineColor(kOwn);
    v.SetConvColor(kConv);
    v.SetAddressColor(kUrl);
    v.SetNormalMode(false);
    v.SetHandleColor(kHandle);
    std::istringstream in("first\r\nsee http://exa\x1f\r\n");  // the last line continues
    v.LoadFromStream(in);
    v.SetAutoScroll(true);
  });
  const std::vector<std::function<void(TCorvelView&)>> steps = {
      [](TCorvelView& v) { v.AddLine("mple.jp/ and on"); },
      [](TCorvelView& v) { v.AddLine("(12,ABC12345,taro)a talk line long enough to wrap twice"); },
      [](TCorvelView& v) {
        v.AddLines({"x http://a.jp/" + std::string(30, 'u'), "y", "z"});
      },
      [](TCorvelView& v) { v.SetAccents({"on"}); },
      [](TCorvelView& v) { v.AddLine("on and on"); },
      [](TCorvelView& v) { v.SetUserColor(kUser); },
      [](TCorvelView& v) { v.AddLine("001 TALK  ABC12345 someone"); },
      [](TCorvelView& v) {
        v.SetSelStart({2, v.LineCount() - 2});
        v.SetSelEnd({3, v.LineCount() - 1});
        v.AddLine("selected above");
      },
      [](TCorvelView& v) { v.AddLine(Sj("①") + " to be replaced"); },
      [](TCorvelView& v) {
        v.ReplaceFonts().Add({0x8740, 0x41, "Symbol"});
        v.AddLine("replaced above");
      },
      [](TCorvelView& v) {
        v.SetColor(RGBColor(0, 0, 128));  // the replaced character's cell takes it
        v.AddLine("in blue");
      },
      [](TCorvelView& v) {
        // Changes made while redrawing is suspended show with the next line.
        v.SuspendRedraw();
        v.SetLine(v.TopLine() + 1, "changed and on");
        v.ResumeRedraw();
        v.AddLine("after a change");
      },
      [](TCorvelView& v) {
        v.SuspendRedraw();
        v.SetAccents({"blue"});
        v.ResumeRedraw();
        v.AddLine("after new accents");
      },
      [](TCorvelView& v) {
        v.SetAutoScroll(false);
        v.SetTopLine(3);
        v.AddLine("below the view");
      },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    both(steps[i]);
    ASSERT_EQ(view.TopLine(), twin.TopLine());
    EXPECT_EQ(view.Buffer(), twin.Buffer()) << "step " << i;
  }
}

}  // namespace
}  // namespace corvel
