#include <algorithm>

#include "ViewFixture.h"

namespace corvel {
namespace {

using test::ViewTest;

class ScrollTest : public ViewTest {
 protected:
  void Fill(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back("line " + std::to_string(i));
    view.AddLines(texts);
  }
};

TEST_F(ScrollTest, AutoScrollFollowsTheEndOnlyWhenOn) {
  Size(40, 5);
  view.SetScrollBar(TScrollBarKind::Vertical);
  Fill(12);
  EXPECT_EQ(view.TopLine(), 0);
  EXPECT_EQ(view.BottomLine(), 4);
  view.SetAutoScroll(true);
  for (int i = 0; i < 3; ++i) {
    view.AddLine("more");
    EXPECT_EQ(view.BottomLine(), view.LineCount() - 1);
    EXPECT_EQ(view.TopLine(), view.LineCount() - 5);
    EXPECT_EQ(view.VScrollBar().position, view.TopLine());
  }
}

TEST_F(ScrollTest, HeldArrowAcceleratesUpToScrollSense) {
  Size(40, 20);
  view.SetScrollBar(TScrollBarKind::Vertical);
  view.SetScrollSense(5);
  Fill(1000);
  std::vector<int> steps;
  for (int i = 0; i < 45; ++i) {
    loop.Advance(50);
    const int before = view.TopLine();
    view.VScroll(scLineDown);
    steps.push_back(view.TopLine() - before);
  }
  // One line an event for the first ten, then one more every few events up to the sense.
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 10), std::vector<int>(10, 1));
  EXPECT_EQ(steps[10], 2);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  EXPECT_EQ(steps.back(), 5);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 3), std::count(steps.begin(), steps.end(), 4));

  // A pause longer than the window, or a change of direction, starts again at 1.
  loop.Advance(301);
  int before = view.TopLine();
  view.VScroll(scLineDown);
  EXPECT_EQ(view.TopLine() - before, 1);
  for (int i = 0; i < 25; ++i) {
    loop.Advance(50);
    view.VScroll(scLineDown);
  }
  loop.Advance(50);
  view.VScroll(scLineUp);
  loop.Advance(50);
  before = view.TopLine();
  view.VScroll(scLineUp);
  EXPECT_EQ(before - view.TopLine(), 1);
}

TEST_F(ScrollTest, ScrollSenseOutsideOneToTenIsIgnored) {
  view.SetScrollSense(4);
  view.SetScrollSense(0);
  view.SetScrollSense(11);
  EXPECT_EQ(view.ScrollSense(), 4);
}

TEST_F(ScrollTest, PagesMoveAVisibleLessOneOrHalfOfIt) {
  struct Case {
    int visible;
    bool half;
    int page;
  } cases[] = {{11, false, 10}, {11, true, 5}, {2, true, 1}, {1, true, 1}, {1, false, 1}};
  for (const Case& c : cases) {
    view.Clear();
    Size(40, c.visible);
    view.SetScrollBar(TScrollBarKind::Vertical);
    view.SetHalfScroll(c.half);
    Fill(100);
    view.ScrollToTop();
    view.PageDown();
    EXPECT_EQ(view.TopLine(), c.page) << c.visible << " " << c.half;
    view.KeyDown(TViewKey::Down, {.ctrl = true});  // Ctrl+Down pages too
    EXPECT_EQ(view.TopLine(), 2 * c.page);
    view.PageUp();
    EXPECT_EQ(view.TopLine(), c.page);
  }
}

TEST_F(ScrollTest, KeysScrollOnlyTheAxisWhoseBarIsShown) {
  Size(20, 5);
  Fill(50);
  view.KeyDown(TViewKey::PageDown, {});
  EXPECT_EQ(view.TopLine(), 0);  // no bar, no scrolling

  view.SetScrollBar(TScrollBarKind::Both);
  view.KeyDown(TViewKey::End, {.ctrl = true});
  EXPECT_EQ(view.TopLine(), 45);
  EXPECT_EQ(view.BottomLine(), 49);
  view.KeyDown(TViewKey::Home, {.ctrl = true});
  EXPECT_EQ(view.TopLine(), 0);

  view.SetMaxChar(100);
  view.KeyDown(TViewKey::End, {});
  EXPECT_EQ(view.LeftColumn(), 80);  // MaxChar less the 20 cells shown
  view.KeyDown(TViewKey::Left, {.ctrl = true});
  EXPECT_EQ(view.LeftColumn(), 60);
  view.KeyDown(TViewKey::Home, {});
  EXPECT_EQ(view.LeftColumn(), 0);
  EXPECT_EQ(view.TopLine(), 0);
}

TEST_F(ScrollTest, ThumbSetsThePositionAndTheTopFollows) {
  Size(40, 10);
  view.SetScrollBar(TScrollBarKind::Vertical);
  Fill(30);
  EXPECT_EQ(view.VScrollBar().max, 20);
  view.VScroll(scThumbTrack, 7);
  EXPECT_EQ(view.TopLine(), 7);
  view.VScroll(scThumbPosition, 99);
  EXPECT_EQ(view.TopLine(), 20);
  view.VScroll(scEndScroll);
  EXPECT_EQ(view.TopLine(), 20);
}

TEST_F(ScrollTest, ShrinkingKeepsTheBottomLineInView) {
  Size(40, 10);
  Fill(30);
  view.SetTopLine(5);
  EXPECT_EQ(view.BottomLine(), 14);
  int changes = 0;
  view.OnViewLineChanged = [&] { ++changes; };
  int resized = 0;
  view.OnResize = [&] { ++resized; };
  Size(40, 4);
  EXPECT_EQ(view.BottomLine(), 14);
  EXPECT_EQ(view.TopLine(), 11);
  EXPECT_EQ(changes, 0);  // detached while resizing
  EXPECT_EQ(resized, 1);
  view.SetTopLine(0);
  EXPECT_EQ(changes, 1);
}

TEST_F(ScrollTest, ViewLineChangingMayAlterTheNewTop) {
  Size(40, 5);
  Fill(30);
  view.OnViewLineChanging = [](int& n) { n = n / 10 * 10; };
  view.SetTopLine(17);
  EXPECT_EQ(view.TopLine(), 10);
  view.OnViewLineChanging = [](int& n) { n = 1000; };  // still kept within the lines
  view.SetTopLine(3);
  EXPECT_EQ(view.TopLine(), 29);
}

TEST_F(ScrollTest, VisibleLinesLeaveRoomForFrameCaptionAndBar) {
  TViewGeometry g;
  g.height = 6 + 5 * test::kLine + 10;
  g.captionHeight = 10;
  g.hScrollBarHeight = 15;
  view.SetGeometry(g);
  EXPECT_EQ(view.VisibleLines(), 5);
  view.SetBvStyle(bvCaption | bvClientLow);
  EXPECT_EQ(view.VisibleLines(), 5);
  view.SetScrollBar(TScrollBarKind::Horizontal);
  EXPECT_EQ(view.VisibleLines(), 4);
  g.height = 3;  // never below 0
  view.SetGeometry(g);
  EXPECT_EQ(view.VisibleLines(), 0);
  view.AddLine("shown in no line");
  EXPECT_EQ(view.BottomLine(), 0);
}

TEST_F(ScrollTest, PCanLimitLeavesRedrawsToThePaintCycle) {
  Size(40, 5);
  Fill(20);
  view.SetPCanLimit(-3);
  EXPECT_EQ(view.PCanLimit(), 0);
  host.paintedNow = host.invalidated = 0;
  view.SetTopLine(1);
  EXPECT_EQ(host.paintedNow, 1);
  EXPECT_EQ(host.invalidated, 0);

  view.SetPCanLimit(2);
  host.paintedNow = 0;
  for (int i = 0; i < 3; ++i) view.SetTopLine(2 + i);
  EXPECT_EQ(host.invalidated, 2);
  EXPECT_EQ(host.paintedNow, 1);
  // A paint resets the count.
  EXPECT_EQ(view.Paint().action, TPaintResult::Copy);
  view.SetTopLine(8);
  EXPECT_EQ(host.invalidated, 3);
}

TEST_F(ScrollTest, ReceivedLinesAreLeftToOnePaintInTheNormalCycle) {
  Size(40, 5);
  view.SetScrollBar(TScrollBarKind::Vertical);
  view.SetAutoScroll(true);
  Fill(3);
  EXPECT_EQ(view.Paint().action, TPaintResult::Copy);
  host.paintedNow = host.invalidated = 0;
  for (int i = 0; i < 50; ++i) view.AddLine("burst " + std::to_string(i));
  view.AddLines({"x", "y"});
  view.AddColoredLines({"last"}, {RGBColor(1, 2, 3)});
  EXPECT_EQ(host.invalidated, 1);
  EXPECT_EQ(host.paintedNow, 0);
  auto bottomText = [&] {
    for (const TPaintOp& op : view.Buffer())
      if (op.kind == TPaintOp::Text && op.y == 4 * test::kLine) return op.text;
    return std::string();
  };
  EXPECT_EQ(bottomText(), "last");
  // Another view is painting: the paint asked for is still to come.
  guard.Raise();
  EXPECT_EQ(view.Paint().action, TPaintResult::Skipped);
  guard.Lower();
  view.AddLine("more");
  EXPECT_EQ(host.invalidated, 1);
  // Once painted, the next line asks again.
  EXPECT_EQ(view.Paint().action, TPaintResult::Copy);
  view.AddLine("again");
  EXPECT_EQ(host.invalidated, 2);
  EXPECT_EQ(bottomText(), "again");
  EXPECT_EQ(host.paintedNow, 0);
}

TEST_F(ScrollTest, PaintGuardStopsNestedPaintsAndAColourChangeRedrawsFirst) {
  Size(40, 5);
  view.AddLine("text");
  guard.Raise();  // another view is painting
  EXPECT_EQ(view.Paint().action, TPaintResult::Skipped);
  guard.Lower();

  view.SetColor(RGBColor(0, 0, 128));
  EXPECT_EQ(view.BufferColor(), clWindow);
  EXPECT_EQ(view.Paint().action, TPaintResult::Redrawn);
  EXPECT_EQ(guard.Depth(), 0);
  ASSERT_FALSE(view.Buffer().empty());
  EXPECT_EQ(view.Buffer()[0].kind, TPaintOp::Fill);
  EXPECT_EQ(view.Buffer()[0].color, RGBColor(0, 0, 128));
  EXPECT_EQ(view.Buffer()[0].width, view.BufferWidth());
  view.SetLeftColumn(3);
  const TPaintResult r = view.Paint();
  EXPECT_EQ(r.action, TPaintResult::Copy);
  EXPECT_EQ(r.sourceX, 3 * test::kCell);
  EXPECT_EQ(r.fillFromY, 5 * test::kLine);
}

TEST_F(ScrollTest, ClientWiderThanTheBufferGrowsMaxChar) {
  TViewGeometry g;
  g.clientWidth = 300 * test::kCell + 3;
  view.SetGeometry(g);
  EXPECT_EQ(view.MaxChar(), 301);
  EXPECT_EQ(view.BufferWidth(), 302 * test::kCell);
}

TEST_F(ScrollTest, FrameStylesDecideWhatTheFrameAnswers) {
  using H = TFrameHit;
  struct Case {
    TBvStyles style;
    std::vector<std::pair<H, H>> hits;  // raw hit, answer
  } cases[] = {
      {bvClientLow,
       {{H::Caption, H::Nowhere},
        {H::Top, H::Nowhere},
        {H::Left, H::Nowhere},
        {H::BottomRight, H::Nowhere},
        {H::Client, H::Client}}},
      {bvCaption | bvMove, {{H::Caption, H::Caption}, {H::Bottom, H::Nowhere}}},
      {bvVResize,
       {{H::Top, H::Top},
        {H::Right, H::Nowhere},
        {H::TopLeft, H::Top},
        {H::BottomRight, H::Bottom}}},
      {bvHResize,
       {{H::Left, H::Left},
        {H::Bottom, H::Nowhere},
        {H::TopLeft, H::Left},
        {H::BottomRight, H::Right}}},
      {bvVResize | bvHResize, {{H::TopRight, H::TopRight}, {H::Caption, H::Nowhere}}},
  };
  for (const Case& c : cases) {
    view.SetBvStyle(c.style);
    for (auto [raw, answer] : c.hits)
      EXPECT_EQ(view.HitTest(raw), answer) << int(c.style) << " " << int(raw);
  }
  // The changing event may alter the new style; the changed event follows.
  std::vector<std::string> events;
  view.OnBvStyleChanging = [&](TBvStyles& s) {
    events.push_back("changing");
    s |= bvClientLow;
  };
  view.OnBvStyleChanged = [&] { events.push_back("changed"); };
  view.SetBvStyle(bvCaption);
  EXPECT_EQ(view.BvStyle(), bvCaption | bvClientLow);
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed"}));
  view.SetCaption(std::string(300, 'c'));
  EXPECT_EQ(view.Caption(), std::string(255, 'c'));
}

}  // namespace
}  // namespace corvel
