#include "TempDir.h"
#include "ViewFixture.h"
#include "views/FaceMarkMotion.h"
#include "views/ReplaceFont.h"

namespace corvel {
namespace {

using test::ViewTest;

TEST(FaceMarkMotion, ParsesFramesByTheControlBytes) {
  struct Case {
    std::string text;
    std::string shown;
    std::vector<std::string> frames;
  } cases[] = {
      {"x\x01"
       "AB\x02"
       "CD\x01y",
       "xABy",
       {"AB", "CD"}},
      {"x\x01"
       "AB\x05\x01",
       "xAB",
       {"AB", "  "}},
      {"\x01"
       "AB\x03"
       "C\x01",
       "AB ",
       {"AB", "ABC"}},
      {"\x01"
       "ABC\x04\x04"
       "D\x01",
       "ABC",
       {"ABC", "AD"}},
      {"\x01"
       "A\x02\x02"
       "B\x01",
       "A",
       {"A", "A", "B"}},  // an empty frame is a pause
      {"\x01"
       "ABC\x07"
       "D\x06"
       "E\x01!",
       "ABC!",
       {"ABC", "D", "DE"}},
      {"\x02"
       "a\x01"
       "X\x01",
       "\x02"
       "aX",
       {"X"}},  // before the opening byte nothing ends
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TMotionEntry e;
    ASSERT_TRUE(ParseMotion(text, e)) << c.shown;
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(e.frames, c.frames) << c.shown;
    EXPECT_EQ(e.frame, 1);
  }
  std::string open =
      "a\x01"
      "b\x02"
      "c";  // no closing byte: left as it is
  TMotionEntry e;
  EXPECT_FALSE(ParseMotion(open, e));
  EXPECT_EQ(open,
            "a\x01"
            "b\x02"
            "c");
  EXPECT_TRUE(e.frames.empty());
}

TEST(FaceMarkMotion, NextFrameRewritesTheTextAndWraps) {
  std::string text =
      "x\x01"
      "ABC\x02"
      "D\x01y";
  TMotionEntry e;
  ASSERT_TRUE(ParseMotion(text, e));
  EXPECT_EQ(text, "xABCy");
  EXPECT_TRUE(NextMotionFrame(text, e));
  EXPECT_EQ(text, "xD  y");
  EXPECT_TRUE(NextMotionFrame(text, e));
  EXPECT_EQ(text, "xABCy");
  std::string cut = "x";  // the text no longer reaches the frame: nothing out of range
  e.start = 5;
  EXPECT_FALSE(NextMotionFrame(cut, e));
}

class MotionTest : public ViewTest {};

TEST_F(MotionTest, VisibleAnimationsAlternateEveryInterval) {
  Size(40, 3);
  view.SetIgnoreMotion(false);
  view.AddLine(
      "x\x01"
      "AB\x02"
      "CD\x01y");
  std::string text;
  view.GetLine(0, text);
  EXPECT_EQ(text, "xABy");
  loop.Advance(499);
  view.GetLine(0, text);
  EXPECT_EQ(text, "xABy");
  loop.Advance(1);
  view.GetLine(0, text);
  EXPECT_EQ(text, "xCDy");
  loop.Advance(500);
  view.GetLine(0, text);
  EXPECT_EQ(text, "xABy");

  // Scrolled out of view it keeps the frame it showed.
  for (int i = 0; i < 5; ++i) view.AddLine("filler");
  view.SetTopLine(3);
  loop.Advance(1500);
  view.GetLine(0, text);
  EXPECT_EQ(text, "xABy");

  view.SetMotionInterval(100);
  view.SetTopLine(0);
  loop.Advance(100);
  view.GetLine(0, text);
  EXPECT_EQ(text, "xCDy");
  EXPECT_THROW(view.SetMotionInterval(-1), std::out_of_range);

  view.SetIgnoreMotion(true);
  loop.Advance(1000);
  view.GetLine(0, text);
  EXPECT_EQ(text, "xCDy");
}

TEST_F(MotionTest, LinesStoredWithTheAnimationOffAreParsedWhenShownWithItOn) {
  Size(40, 3);
  view.AddLine(
      "x\x01"
      "AB\x02"
      "CD\x01y");
  std::string text;
  view.GetLine(0, text);
  EXPECT_EQ(text,
            "x\x01"
            "AB\x02"
            "CD\x01y");
  view.SetIgnoreMotion(false);
  loop.Advance(500);
  view.GetLine(0, text);
  EXPECT_EQ(text, "xCDy");  // parsed, then advanced in the same tick
}

TEST_F(MotionTest, UnbalancedMarkersInALongTextStayAsTheyAre) {
  Size(40, 3);
  view.SetIgnoreMotion(false);
  view.AddLine("a\x01" + std::string(100, 'b'));
  std::string text;
  view.GetLine(0, text);
  EXPECT_EQ(text.substr(0, 2), "a\x01");
  EXPECT_EQ(view.MotionAt(0), nullptr);
  EXPECT_EQ(view.LineCount(), 3);
}

TEST_F(MotionTest, EachCutTakesTheNextAnimationOfTheText) {
  Size(10, 3);
  view.SetIgnoreMotion(false);
  view.AddLine(
      "ab\x01X\x02Y\x01"
      "cdefghijklmn\x01P\x02Q\x01rs");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abXcdefghi\x1F", "jklmnPrs"}));
  ASSERT_NE(view.MotionAt(0), nullptr);
  ASSERT_NE(view.MotionAt(1), nullptr);
  EXPECT_EQ(view.MotionAt(0)->start, 2);
  EXPECT_EQ(view.MotionAt(1)->start, 5);
  loop.Advance(500);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abYcdefghi\x1F", "jklmnQrs"}));
}

TEST_F(MotionTest, AFrameCutByWrappingKeepsTheLineAndItsMarker) {
  Size(10, 3);
  view.SetIgnoreMotion(false);
  view.AddLine("abcdefgh\x01XYZ\x02Q\x01tail");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefghXY\x1F", "Ztail"}));
  loop.Advance(500);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefghQ \x1F", "Ztail"}));
  loop.Advance(500);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefghXY\x1F", "Ztail"}));
  // A frame placed past the end of its stored line rewrites nothing.
  std::string text = "abc\x1F";
  TMotionEntry e;
  e.start = 3;
  e.width = 2;
  e.frames = {"xy", "zw"};
  EXPECT_FALSE(NextMotionFrame(text, e));
  EXPECT_EQ(text, "abc\x1F");
  // Half a double-byte character at the cut shows as a blank.
  text = "ab\x1F";
  e.start = 1;
  e.frames = {test::Sj("漢"), test::Sj("字")};
  EXPECT_TRUE(NextMotionFrame(text, e));
  EXPECT_EQ(text, "a \x1F");
}

TEST_F(MotionTest, ReplacingAnAnimatedLineEndsItsAnimation) {
  Size(40, 3);
  view.SetIgnoreMotion(false);
  view.AddLine(
      "x\x01"
      "AB\x02"
      "CD\x01y");
  view.SetLine(0, "plain text");
  loop.Advance(1500);
  std::string text;
  view.GetLine(0, text);
  EXPECT_EQ(text, "plain text");
}

TEST(ReplaceFontList, LoadsColumnsAndSkipsBadLines) {
  test::TTempDir dir;
  test::WriteFile(dir.File("Replace.txt"),
                  "34624 00065 Symbol\r\n"
                  "\r\n"
                  "   \n"
                  "3462x 00066 Bad\n"
                  "34625\n"
                  "34626 33088 Wing Dings\n"
                  "34624 00067 Later\n"
                  " 1234   12 \n");
  TReplaceFontList list;
  list.LoadFromFile(dir.File("Replace.txt"));
  EXPECT_EQ(list.Count(), 3);
  const TReplaceFont a = list.Find(34624);
  EXPECT_EQ(a.substitute, 67);  // the later line replaced the entry's fields
  EXPECT_EQ(a.fontName, "Later");
  EXPECT_EQ(list.Find(34626).fontName, "Wing Dings");
  EXPECT_EQ(list.Find(1234).substitute, 12);
  const TReplaceFont none = list.Find(999);
  EXPECT_EQ(none.code, 999);
  EXPECT_EQ(none.substitute, 0);
  EXPECT_EQ(none.fontName, "");
  list.LoadFromFile(dir.File("missing.txt"));
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace corvel
