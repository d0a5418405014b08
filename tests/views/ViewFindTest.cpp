#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Sjis.h"
#include "ViewFixture.h"
#include "core/Analysis.h"
#include "views/ViewFind.h"

namespace corvel {
std::ostream& operator<<(std::ostream& os, const TFindMatch& m) {
  return os << "(" << m.line << "," << m.start << "," << m.length << ")";
}
}  // namespace corvel

namespace corvel::test {
namespace {

struct TMark {
  int x, y, width;
  bool current;
  bool operator==(const TMark&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TMark& m) {
  return os << "{" << m.x << "," << m.y << "," << m.width << (m.current ? ",current}" : "}");
}

class ViewFindTest : public ViewTest {
 protected:
  ViewFindTest() {
    Size(40, 5);
    find.Open(view);
  }
  // The find's highlights in the view's buffer, in drawing order.
  std::vector<TMark> Marks() const {
    std::vector<TMark> out;
    for (const TPaintOp& op : view.Buffer())
      if (op.kind == TPaintOp::Fill && (op.color == kFindMatchBack || op.color == kFindCurrentBack))
        out.push_back({op.x, op.y, op.width, op.color == kFindCurrentBack});
    return out;
  }
  // Runs the search's posted slices.
  void Settle() {
    for (int i = 0; i < 1000 && find.Searching(); ++i) loop.Advance(0);
  }

  TViewFind find{loop};
};

TEST_F(ViewFindTest, LettersAndWidthsMatchWhateverTheirCaseAndWidth) {
  struct TCase {
    const char* line;    // UTF-8
    const char* needle;  // UTF-8
    std::vector<TFindMatch> want;
  };
  const TCase cases[] = {
      {"abc xyz ABC", "ＡＢＣ", {{0, 0, 3}, {0, 8, 3}}},
      {"xＡｂＣy", "abc", {{0, 1, 6}}},
      {"ｶﾞｷﾞｸﾞ", "ギ", {{0, 2, 2}}},     // a voiced pair is one character
      {"テスト中", "ﾃｽﾄ", {{0, 0, 6}}},  // half-width kana find full-width kana
      {"xｱｲz", "アイ", {{0, 1, 2}}},     // and the other way round: 1 byte each
      {"ア", "A", {}},                   // "ア" is 0x83 0x41: no match on a trail byte
      {"あいう", "アイ", {}},            // hiragana is not katakana
      {"aaaa", "aa", {{0, 0, 2}, {0, 2, 2}}},
      {"１２３ ４５", "12", {{0, 0, 4}}},
  };
  for (const TCase& c : cases) {
    view.Clear();
    view.AddLine(Sj(c.line));
    find.SetText(Sj(c.needle));
    EXPECT_EQ(find.Matches(), c.want) << c.line << " / " << c.needle;
  }
}

// Random lines and needles of the characters that normalising changes or confuses, against
// a reference that compares the normalised characters of each line one by one.
TEST_F(ViewFindTest, MatchesAreWhereTheNormalisedCharactersMatch) {
  Size(200, 5);
  const char* alphabet[] = {"a",  "A",  "z",  "Ａ", "ａ", "1",  "１", " ",  "　",
                            "ｶ",  "ﾞ",  "ｶﾞ", "カ", "ガ", "ﾊﾟ", "パ", "ア", "あ",
                            "検", "ー", "ｰ",  "(",  "（", "ﾟ",  "ﾝ"};
  std::mt19937 random(2026);
  auto pick = [&](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += Sj(alphabet[random() % std::size(alphabet)]);
    return t;
  };
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back(pick(1 + random() % 12));
  view.AddLines(lines);
  for (int round = 0; round < 300; ++round) {
    const std::string needle = pick(1 + random() % 3);
    const std::string n = ToHalfWidthUpper(needle);
    // The reference: the characters of each line as the normaliser makes them (by the offset of
    // the character each normalised byte came from); a match is a run of whole characters,
    // leftmost first, not overlapping.
    std::vector<TFindMatch> want;
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
      const std::string& t = lines[l];
      std::vector<char> out(2 * t.size());
      std::vector<int> from(2 * t.size());
      const size_t size = ToHalfWidthUpper(t, out.data(), from.data());
      std::vector<std::pair<int, std::string>> chars;  // (source offset, normalised form)
      for (size_t k = 0; k < size; ++k) {
        if (chars.empty() || chars.back().first != from[k]) chars.push_back({from[k], ""});
        chars.back().second.push_back(out[k]);
      }
      for (size_t u = 0; u < chars.size();) {
        std::string joined;
        size_t v = u;
        while (v < chars.size() && joined.size() < n.size()) joined += chars[v++].second;
        if (joined == n) {
          const int end = v < chars.size() ? chars[v].first : static_cast<int>(t.size());
          want.push_back({l, chars[u].first, end - chars[u].first});
          u = v;
        } else {
          ++u;
        }
      }
    }
    find.SetText(needle);
    ASSERT_EQ(find.Matches(), want) << Utf(needle);
  }
}

// Random changes of a store longer than a slice, some while the search is still going on:
// the matches kept up to date are always those a fresh search finds.
TEST_F(ViewFindTest, MatchesKeptUpToDateAreThoseOfAFreshSearch) {
  Size(10, 5);
  const char* alphabet[] = {"a", "b", "B", "ｂ", " ", "ｶ", "ﾞ", "ガ", "あ", "\x1f"};
  std::mt19937 random(4711);
  auto pick = [&](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += Sj(alphabet[random() % std::size(alphabet)]);
    return t;
  };
  std::vector<std::string> texts;
  for (int i = 0; i < TViewFind::kSliceLines + 2000; ++i)
    texts.push_back(i % 97 ? "hay" : pick(25));
  view.AddLines(texts);
  const char* needles[] = {"b", "ab", "ガ", "ｶﾞあ", " b"};
  view.SetTopLine(view.LineCount() / 2);  // the search starts in the middle
  find.SetText(Sj("b"));
  auto fresh = [&] {
    TViewFind other(loop);
    other.SetText(find.Text());
    other.Open(view);
    other.Finish();
    std::vector<TFindMatch> m = other.Matches();
    other.Close();
    return m;
  };
  for (int op = 0; op < 400; ++op) {
    const int count = view.LineCount();
    const int at = count ? static_cast<int>(random() % count) : 0;
    switch (random() % 10) {
      case 0:
        view.AddLine(pick(random() % 30));
        break;
      case 1:
        view.AddLines({pick(random() % 30), pick(random() % 30)});
        break;
      case 2:
        if (count) view.DeleteLine(0);
        break;
      case 3:
        if (count) view.DeleteLine(at);
        break;
      case 4:
        view.InsertLine(at, pick(random() % 12));  // may end with a continuation marker
        break;
      case 5:
        if (count) view.SetLine(at, pick(random() % 12));
        break;
      case 6:
        if (count) view.ExchangeLines(at, static_cast<int>(random() % count));
        break;
      case 7:
        view.SetTopLine(at);
        if (random() % 2) find.Close();  // searched again from the view's top line
        find.Open(view);
        find.SetText(Sj(needles[random() % std::size(needles)]));
        break;
      case 8:
        if (random() % 20 == 0) view.SetLines(texts);
        break;
      default:
        loop.Advance(0);
        break;
    }
    if (find.Searching() && random() % 3) continue;
    Settle();
    ASSERT_EQ(find.Matches(), fresh()) << "after operation " << op;
    if (find.HasCurrent()) {
      const std::vector<TFindMatch> all = find.Matches();
      ASSERT_NE(std::find(all.begin(), all.end(), find.Current()), all.end()) << op;
    }
  }
}

TEST_F(ViewFindTest, AMatchAcrossAWrapIsFoundOnceAndMarkedOnBothPieces) {
  Size(10, 5);
  view.AddLine("0123456HELLO789");  // stored as "0123456HEL" + marker and "LO789"
  ASSERT_EQ(view.LineCount(), 2);
  find.SetText("hello");
  ASSERT_EQ(find.Matches(), (std::vector<TFindMatch>{{0, 7, 5}}));
  EXPECT_EQ(find.CountText(), "1/1");
  EXPECT_EQ(Marks(),
            (std::vector<TMark>{{7 * kCell, 0, 3 * kCell, true}, {0, kLine, 2 * kCell, true}}));
  // A voiced half-width kana cut between the kana and its mark is one character: "ガ" finds it.
  view.Clear();
  view.AddLine(Sj("012345678ｶﾞx"));
  ASSERT_EQ(view.LineCount(), 2);
  find.SetText(Sj("ガ"));
  ASSERT_EQ(find.Matches(), (std::vector<TFindMatch>{{0, 9, 2}}));
  EXPECT_EQ(Marks(), (std::vector<TMark>{{9 * kCell, 0, kCell, true}, {0, kLine, kCell, true}}));
}

TEST_F(ViewFindTest, EveryMatchIsMarkedAndTheCurrentOneMoreStrongly) {
  view.AddLines({"one cat", "two cats cat", "none"});
  find.SetText("cat");
  EXPECT_EQ(find.CountText(), "1/3");
  EXPECT_EQ(Marks(), (std::vector<TMark>{{4 * kCell, 0, 3 * kCell, true},
                                         {4 * kCell, kLine, 3 * kCell, false},
                                         {9 * kCell, kLine, 3 * kCell, false}}));
  find.Next();
  EXPECT_EQ(find.CountText(), "2/3");
  EXPECT_EQ(Marks(), (std::vector<TMark>{{4 * kCell, 0, 3 * kCell, false},
                                         {9 * kCell, kLine, 3 * kCell, false},
                                         {4 * kCell, kLine, 3 * kCell, true}}));
}

TEST_F(ViewFindTest, NextAndPreviousWrapAroundAndSaySo) {
  view.AddLines({"x1", "-", "x2", "-", "x3"});
  find.SetText("x");
  EXPECT_EQ(find.Current(), (TFindMatch{0, 0, 1}));
  find.Next();
  find.Next();
  EXPECT_EQ(find.Current().line, 4);
  EXPECT_EQ(find.Wrapped(), TViewFind::NoWrap);
  find.Next();
  EXPECT_EQ(find.Current().line, 0);
  EXPECT_EQ(find.Wrapped(), TViewFind::WrappedToTop);
  find.Previous();
  EXPECT_EQ(find.Current().line, 4);
  EXPECT_EQ(find.Wrapped(), TViewFind::WrappedToBottom);
  EXPECT_EQ(find.CountText(), "3/3");
  find.Previous();
  EXPECT_EQ(find.Wrapped(), TViewFind::NoWrap);
  EXPECT_EQ(find.CountText(), "2/3");
}

TEST_F(ViewFindTest, TypingMoreSearchesOnFromTheCurrentMatch) {
  view.AddLines({"ab1", "a2", "ab3", "a4"});
  find.SetText("a");
  find.Next();
  ASSERT_EQ(find.Current().line, 1);
  find.SetText("ab");
  EXPECT_EQ(find.Current().line, 2);
  EXPECT_EQ(find.CountText(), "2/2");
  find.SetText("abz");
  EXPECT_FALSE(find.HasCurrent());
  EXPECT_EQ(find.CountText(), "0/0");
}

TEST_F(ViewFindTest, TheFirstMatchIsTheOneAtTheViewAndTheViewScrollsToEachMatch) {
  view.SetScrollBar(TScrollBarKind::Vertical);
  for (int i = 0; i < 100; ++i) view.AddLine(i % 10 == 3 ? "match " + std::to_string(i) : "-");
  view.SetTopLine(40);
  find.SetText("match");
  EXPECT_EQ(find.Current().line, 43);
  EXPECT_EQ(find.CountText(), "5/10");
  EXPECT_EQ(view.TopLine(), 40);  // shown already: no scrolling
  find.Next();
  EXPECT_EQ(find.Current().line, 53);
  EXPECT_LE(view.TopLine(), 53);
  EXPECT_GE(view.BottomLine(), 53);
  EXPECT_EQ(view.VScrollBar().position, view.TopLine());  // the bar follows
  find.Previous();
  find.Previous();
  find.Previous();
  find.Previous();
  find.Previous();
  EXPECT_EQ(find.Current().line, 3);
  EXPECT_LE(view.TopLine(), 3);
  EXPECT_GE(view.BottomLine(), 3);
}

TEST_F(ViewFindTest, ScrollingRightBringsAMatchBeyondTheRightEdgeIntoView) {
  view.SetScrollBar(TScrollBarKind::Both);
  view.SetEightyColumns(true);  // stored lines of 80 bytes in a view 40 cells wide
  view.AddLine(std::string(70, '-') + "far");
  find.SetText("FAR");
  const int left = view.LeftColumn() * kCell;
  EXPECT_LE(left, 70 * kCell);
  EXPECT_GE(left + view.Geometry().clientWidth, 73 * kCell);
}

TEST_F(ViewFindTest, LinesArrivingWhileOpenAreSearchedAndMarked) {
  view.AddLines({"-", "-"});
  find.SetText("new");
  EXPECT_EQ(find.CountText(), "0/0");
  view.AddLine("new one");
  EXPECT_EQ(find.CountText(), "1/1");
  EXPECT_EQ(find.Current(), (TFindMatch{2, 0, 3}));
  view.AddLines({"-", "and new"});
  EXPECT_EQ(find.CountText(), "1/2");
  EXPECT_EQ(Marks(), (std::vector<TMark>{{0, 2 * kLine, 3 * kCell, true},
                                         {4 * kCell, 4 * kLine, 3 * kCell, false}}));
}

TEST_F(ViewFindTest, DroppedLinesTakeTheirMatchesWithThem) {
  view.AddLines({"a x", "b", "c x", "d x"});
  find.SetText("x");
  ASSERT_EQ(find.Current().line, 0);
  view.DeleteLine(0);  // as a store trimmed at its front
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{1, 2, 1}, {2, 2, 1}}));
  EXPECT_EQ(find.Current(), (TFindMatch{1, 2, 1}));  // the next one
  EXPECT_EQ(find.CountText(), "1/2");
  view.DeleteLine(1);
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{1, 2, 1}}));
  view.InsertLine(0, "x first");
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{0, 0, 1}, {2, 2, 1}}));
  view.SetLine(2, "none");
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{0, 0, 1}}));
  view.Clear();
  EXPECT_EQ(find.CountText(), "0/0");
  EXPECT_FALSE(find.HasCurrent());
}

TEST_F(ViewFindTest, MatchesFollowTextsRewrittenInPlace) {
  view.SetIgnoreMotion(false);
  view.SetMotionInterval(100);
  view.AddLines({"cd first",
                 "x\x01"
                 "AB\x02"
                 "CD\x01"
                 "y"});  // shown as xABy, then xCDy
  ASSERT_EQ(Lines()[1], "xABy");
  find.SetText("cd");
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{0, 0, 2}}));
  loop.Advance(100);
  ASSERT_EQ(Lines()[1], "xCDy");
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{0, 0, 2}, {1, 1, 2}}));
  loop.Advance(100);
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{0, 0, 2}}));
  view.SetIgnoreMotion(true);
  view.ExchangeLines(0, 1);
  EXPECT_EQ(find.Matches(), (std::vector<TFindMatch>{{1, 0, 2}}));
  EXPECT_EQ(find.Current(), (TFindMatch{1, 0, 2}));
}

TEST_F(ViewFindTest, EmptyTextAndClosingClearTheMarks) {
  view.AddLines({"abc", "abc"});
  find.SetText("b");
  ASSERT_EQ(Marks().size(), 2u);
  find.SetText("");
  EXPECT_EQ(find.Count(), 0);
  EXPECT_TRUE(Marks().empty());
  find.SetText("b");
  ASSERT_EQ(Marks().size(), 2u);
  find.Close();
  EXPECT_FALSE(find.Opened());
  EXPECT_TRUE(Marks().empty());
  find.Open(view);  // the text is kept and searched again
  EXPECT_EQ(find.CountText(), "1/2");
}

// A store larger than a slice, of logical lines of three stored lines each (so that slices end
// inside logical lines): the search goes on on the loop, from the view's place first; what
// arrives or goes meanwhile is counted exactly once.
TEST_F(ViewFindTest, ALongStoreIsSearchedInSlicesAndCountedExactly) {
  Size(10, 5);
  const int n = TViewFind::kSliceLines + 100;  // texts; 3 stored lines each
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) {
    std::string t = i % 1000 == 7 ? "0123456needle" : "hay " + std::to_string(i);
    t.resize(25, '.');
    texts.push_back(t);
  }
  view.AddLines(texts);
  ASSERT_EQ(view.LineCount(), 3 * n);
  view.SetTopLine(2 * TViewFind::kSliceLines);
  find.SetText("NEEDLE");
  EXPECT_TRUE(find.Searching());
  EXPECT_EQ(find.CountText().substr(0, 2), "?/");
  // The first match at the view is current before the rest is counted: "nee" + "dle".
  const int firstText = (2 * TViewFind::kSliceLines / 3 / 1000 + 1) * 1000 + 7;
  EXPECT_EQ(find.Current(), (TFindMatch{3 * firstText, 7, 6}));
  loop.Advance(0);
  view.AddLine("needle at the end");
  for (int i = 0; i < 3; ++i) view.DeleteLine(0);  // the first text goes
  Settle();
  ASSERT_FALSE(find.Searching());
  std::vector<TFindMatch> want;
  for (int i = 7; i < n; i += 1000) want.push_back({3 * (i - 1), 7, 6});
  want.push_back({3 * (n - 1), 0, 6});
  EXPECT_EQ(find.Matches(), want);
  // Next during a search finishes it first.
  find.SetText("needle.");
  EXPECT_TRUE(find.Searching());
  find.Next();
  EXPECT_FALSE(find.Searching());
  EXPECT_EQ(find.Count(), static_cast<int>(want.size()) - 1);
}

}  // namespace
}  // namespace corvel::test
