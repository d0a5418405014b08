#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>

#include "TempDir.h"
#include "ViewFixture.h"

namespace corvel {
namespace {

using test::Sj;
using test::ViewTest;

class StoreTest : public ViewTest {};

TEST_F(StoreTest, WrapsAtTheWidthWithoutSplittingDoubleByteCharacters) {
  const std::string kan = Sj("漢");  // two bytes
  struct Case {
    std::string text;
    std::vector<std::string> stored;
  } cases[] = {
      {"123456789", {"123456789"}},                 // W - 1
      {"1234567890", {"1234567890"}},               // W, ends on a boundary
      {"12345678" + kan, {"12345678" + kan}},       // W with a character at the end
      {"123456789" + kan, {"123456789\x1F", kan}},  // lead byte at byte W
      {"1234567890abc", {"1234567890\x1F", "abc"}},
      {kan + kan + kan + kan + kan + kan, {kan + kan + kan + kan + kan + "\x1F", kan}},
      {"", {""}},
      {"ab\x1F"
       "cd\x1F",
       {"abcd"}},  // the marker byte is reserved
  };
  Size(10, 5);
  for (const Case& c : cases) {
    view.Clear();
    view.AddLine(c.text);
    EXPECT_EQ(Lines(), c.stored) << test::Utf(c.text);
  }
}

TEST_F(StoreTest, WidthOneSplitsALeadingDoubleByteCharacterOnly) {
  TViewGeometry g;
  g.width = 20 + test::kCell;  // wrap width 1
  view.SetGeometry(g);
  ASSERT_EQ(view.WrapWidth(), 1);
  const std::string kan = Sj("漢");
  EXPECT_EQ(view.AddLine("a" + kan), 2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a\x1F", std::string(1, kan[0]) + "\x1F",
                                               std::string(1, kan[1])}));
}

TEST_F(StoreTest, EightyColumnsWrapsAtEightyWhateverTheWidth) {
  Size(30, 5);
  view.SetEightyColumns(true);
  EXPECT_EQ(view.AddLine(std::string(200, 'x')), 2);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{std::string(80, 'x') + "\x1F", std::string(80, 'x') + "\x1F",
                                      std::string(40, 'x')}));
}

TEST_F(StoreTest, LinesKeepTheColourSetWhenTheyWereStored) {
  Size(10, 5);
  view.SetLineColor(RGBColor(1, 2, 3));
  view.AddLine("first line, wrapped");
  view.SetLineColor(RGBColor(4, 5, 6));
  view.AddLines({"second", "third"});
  view.AddColoredLines({"red", "green"}, {RGBColor(255, 0, 0), RGBColor(0, 255, 0)});
  const std::vector<TColor> expected = {RGBColor(1, 2, 3),   RGBColor(1, 2, 3),
                                        RGBColor(4, 5, 6),   RGBColor(4, 5, 6),
                                        RGBColor(255, 0, 0), RGBColor(0, 255, 0)};
  ASSERT_EQ(view.LineCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(view.LineColorAt(i), expected[i]) << i;
  // A colour list shorter than the texts is refused before anything is stored.
  EXPECT_THROW(view.AddColoredLines({"a", "b"}, {clBlack}), std::invalid_argument);
  EXPECT_EQ(view.LineCount(), 6);
}

TEST_F(StoreTest, CapacityGrowsInStepsOfThirtyTwo) {
  EXPECT_EQ(view.Capacity(), 0);
  view.AddLine("x");
  EXPECT_EQ(view.Capacity(), 32);
  for (int i = 0; i < 32; ++i) view.AddLine("x");
  EXPECT_EQ(view.Capacity(), 64);
  EXPECT_THROW(view.SetCapacity(10), std::out_of_range);
  view.SetCapacity(100);
  EXPECT_EQ(view.Capacity(), 100);
  view.Clear();
  EXPECT_EQ(view.Capacity(), 0);
}

TEST_F(StoreTest, AMegabyteOfAnyBytesWrapsIntoWholeLines) {
  // Random bytes hold control bytes, lone lead bytes and thousands of motion markers.
  std::string text(1 << 20, '\0');
  std::uint32_t seed = 12345;
  for (char& c : text) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  Size(60, 5);
  for (const bool motion : {false, true}) {
    view.Clear();
    view.SetIgnoreMotion(!motion);
    view.AddLine(text);
    const std::vector<std::string> lines = Lines();
    ASSERT_GT(lines.size(), 1000u);
    size_t stored = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      const bool last = i + 1 == lines.size();
      ASSERT_LE(l.size(), 61u) << i;
      ASSERT_EQ(!l.empty() && l.back() == '\x1F', !last) << i;
      ASSERT_EQ(std::count(l.begin(), l.end(), '\x1F'), last ? 0 : 1) << i;
      stored += l.size() - (last ? 0 : 1);
    }
    const size_t markers = std::count(text.begin(), text.end(), '\x1F');
    if (motion) {
      EXPECT_LT(stored, text.size() - markers);  // animations show one frame
    } else {
      EXPECT_EQ(stored, text.size() - markers);
    }
    view.SetSelStart({1, 0});
    view.SetSelEnd({5, static_cast<int>(lines.size()) - 1});
    EXPECT_GT(view.SelectedText(), 0);
  }
}

TEST_F(StoreTest, AHugeMaxCharKeepsPixelsWithinRange) {
  Size(10, 3);
  view.SetScrollBar(TScrollBarKind::Horizontal);
  view.AddLine("text");
  view.SetMaxChar(std::numeric_limits<int>::max());
  EXPECT_EQ(view.BufferWidth(), std::numeric_limits<int>::max());
  view.HScroll(scBottom);
  EXPECT_GT(view.LeftColumn(), 0);
  EXPECT_EQ(view.PointToTextPos(5, 5), (TTextPos{5, 0}));
  EXPECT_EQ(view.Paint().sourceX, std::numeric_limits<int>::max());
}

TEST_F(StoreTest, ListOperations) {
  Size(40, 3);
  view.SetLines({"zero", "one", "two", "three"});
  std::string text;
  EXPECT_TRUE(view.GetLine(2, text));
  EXPECT_EQ(text, "two");
  EXPECT_FALSE(view.GetLine(4, text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(view.GetLine(-1, text));
  EXPECT_EQ(view.IndexOfLine("three"), 3);
  EXPECT_EQ(view.IndexOfLine("four"), -1);

  view.ExchangeLines(0, 3);
  view.DeleteLine(1);
  view.InsertLine(0, "new\x1F");  // stored as given
  view.SetLine(1, "replaced");
  view.SetLine(9, "ignored");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"new\x1F", "replaced", "two", "zero"}));
  view.InsertLine(4, "end");
  EXPECT_EQ(view.IndexOfLine("end"), 4);

  EXPECT_THROW(view.DeleteLine(5), std::out_of_range);
  EXPECT_THROW(view.ExchangeLines(0, 5), std::out_of_range);
  EXPECT_THROW(view.InsertLine(7, "x"), std::out_of_range);
  EXPECT_EQ(view.LineCount(), 5);
}

TEST_F(StoreTest, DeletingBelowTheTopMovesTheTopToTheLastLine) {
  Size(40, 2);
  view.AddLines({"a", "b", "c", "d"});
  view.SetTopLine(3);
  view.DeleteLine(3);
  EXPECT_EQ(view.TopLine(), 2);
  EXPECT_EQ(view.SelStart(), TTextPos{});
}

TEST_F(StoreTest, SavedLinesLoadBackAsTheyWereStored) {
  test::TTempDir dir;
  Size(10, 4);
  view.AddLine("a line long enough to wrap twice");
  view.AddLine(Sj("日本語の行"));
  const std::vector<std::string> stored = Lines();
  view.SaveToFile(dir.File("view.txt"));
  EXPECT_EQ(test::ReadFile(dir.File("view.txt")).substr(0, 12), "a line lon\x1F\r");

  TCorvelView other(loop, ui, measure, guard);
  other.SetLineColor(RGBColor(9, 9, 9));
  other.LoadFromFile(dir.File("view.txt"));
  std::vector<std::string> loaded;
  other.GetLines(loaded);
  EXPECT_EQ(loaded, stored);
  EXPECT_EQ(other.LineColorAt(0), RGBColor(9, 9, 9));
  EXPECT_EQ(other.TopLine(), 0);
  EXPECT_EQ(other.MaxChar(), 255);

  // A missing file is reported and the lines stay.
  EXPECT_THROW(other.LoadFromFile(dir.File("missing.txt")), std::runtime_error);
  EXPECT_EQ(other.LineCount(), static_cast<int>(stored.size()));
  EXPECT_THROW(view.SaveToFile(dir.File("no/such/folder/x.txt")), std::runtime_error);
}

TEST_F(StoreTest, LoadingWithMotionOnWrapsAndParses) {
  Size(10, 4);
  view.SetIgnoreMotion(false);
  std::istringstream in(
      "x\x01"
      "AB\x02"
      "CD\x01y\r\nlonger than ten bytes\nlast");
  view.LoadFromStream(in);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"xABy", "longer tha\x1F", "n ten byte\x1F", "s", "last"}));
  ASSERT_NE(view.MotionAt(0), nullptr);
  EXPECT_EQ(view.MotionAt(1), nullptr);
}

TEST_F(StoreTest, LoadingGrowsMaxCharToTheLongestLine) {
  std::istringstream in(std::string(1000, 'x') + "\nshort\n");
  view.LoadFromStream(in);
  EXPECT_EQ(Lines().at(0).size(), 1000u);  // stored unwrapped with the animation off
  EXPECT_EQ(view.MaxChar(), 1000);
}

}  // namespace
}  // namespace corvel
