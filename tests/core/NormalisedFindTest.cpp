#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Sjis.h"
#include "core/Analysis.h"
#include "core/NormalisedFind.h"
#include "platform/Codec.h"

namespace corvel::test {
namespace {

using TSpans = std::vector<std::pair<std::size_t, std::size_t>>;

// The reference: the line normalised whole, by the offset of the character each normalised
// byte came from; a match is a run of whole characters that spells the normalised text,
// leftmost first, not overlapping.
TSpans Reference(const std::string& line, const std::string& text) {
  const std::string key = ToHalfWidthUpper(text);
  std::vector<char> out(2 * line.size() + 1);
  std::vector<int> from(2 * line.size() + 1);
  const std::size_t size = ToHalfWidthUpper(line, out.data(), from.data());
  std::vector<std::pair<std::size_t, std::string>> chars;
  for (std::size_t k = 0; k < size; ++k) {
    if (chars.empty() || chars.back().first != static_cast<std::size_t>(from[k]))
      chars.push_back({static_cast<std::size_t>(from[k]), ""});
    chars.back().second.push_back(out[k]);
  }
  TSpans want;
  for (std::size_t u = 0; u < chars.size();) {
    std::string joined;
    std::size_t v = u;
    while (v < chars.size() && joined.size() < key.size()) joined += chars[v++].second;
    if (joined == key) {
      want.push_back({chars[u].first, v < chars.size() ? chars[v].first : line.size()});
      u = v;
    } else {
      ++u;
    }
  }
  return want;
}

TSpans Found(const TNormalisedPattern& pattern, const std::string& line) {
  TSpans found;
  pattern.Matches(line, [&](std::size_t start, std::size_t end) {
    found.push_back({start, end});
    return true;
  });
  return found;
}

// Characters that normalising changes or confuses: letters of both cases and widths, half-width
// kana with and without their marks, lone marks, katakana and kanji whose second byte looks like
// ASCII ("ア" 0x83 0x41, "ー" 0x81 0x5B, "表" 0x95 0x5C), hiragana whose bytes are all lead bytes
// ("り" 0x82 0xE8).
const char* const kAlphabet[] = {"a",  "A",  "z",  "Ａ", "ａ", "1",  "１", " ",  "　", "ｶ",
                                 "ﾞ",  "ﾟ",  "ｶﾞ", "ﾊﾟ", "ﾊ",  "カ", "ガ", "パ", "ア", "あ",
                                 "り", "表", "ー", "ｰ",  "(",  "（", "ﾝ",  "\\", "検", "ｳﾞ"};

std::string Pick(std::mt19937& random, int n) {
  std::string t;
  for (int i = 0; i < n; ++i) t += Sj(kAlphabet[random() % std::size(kAlphabet)]);
  return t;
}

// Random lines and texts: the matches are the reference's, and a text without a probe holds no
// match, whatever probes the sample made the pattern choose.
TEST(NormalisedFindTest, MatchesAreTheReferencesAndThePrefilterNeverMisses) {
  std::mt19937 random(1225);
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) lines.push_back(Pick(random, 1 + random() % 16));
  // Lone bytes too: a lead byte at the end, a stray trail byte, a mark alone.
  lines.push_back("A\x83");
  lines.push_back("\x41\xde\x83");
  std::string all;
  std::vector<std::size_t> starts;
  for (const std::string& line : lines) {
    starts.push_back(all.size());
    all += line + "\n";
  }
  for (int round = 0; round < 400; ++round) {
    const std::string text = Pick(random, 1 + random() % 4);
    TNormalisedPattern pattern(text);
    if (round % 2) pattern.ChooseFor(all.substr(0, random() % all.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const TSpans want = Reference(line, text);
      ASSERT_EQ(Found(pattern, line), want) << Utf(line) << " / " << Utf(text);
      EXPECT_EQ(pattern.Holds(line), !want.empty());
      if (!want.empty()) {
        ASSERT_TRUE(pattern.MayHold(line)) << Utf(line) << " / " << Utf(text);
        // Found in the bytes of every line together, scanning from the line's start.
        ASSERT_LT(pattern.NextProbe(all, starts[i]), starts[i] + want.front().second)
            << Utf(line) << " / " << Utf(text);
      }
    }
  }
}

TEST(NormalisedFindTest, ThePrefilterLooksForFewByteStrings) {
  struct TCase {
    const char* text;
    std::size_t probes;  // how many byte strings the default prefilter looks for
  };
  const TCase cases[] = {
      {"こんにちは", 1},  // one raw form each: the run itself
      {"abc12345", 4},    // a pair of digits, each half- or full-width
      {"タロウ", 4},      // each katakana full- or half-width
      {"ガ", 2},          // "ガ" or "ｶﾞ"
  };
  for (const TCase& c : cases) {
    const TNormalisedPattern pattern(Sj(c.text));
    EXPECT_TRUE(pattern.Filtered()) << c.text;
    EXPECT_EQ(pattern.ProbeCount(), c.probes) << c.text;
  }
  // A text ending in half a character has no probes: every text is compared.
  const TNormalisedPattern half("abc\x83");
  EXPECT_FALSE(half.Filtered());
  EXPECT_TRUE(half.Holds("xABC\x83\x40"));
  EXPECT_TRUE(TNormalisedPattern("").Empty());
}

TEST(NormalisedFindTest, NoMatchStartsOnASecondByteOrInsideAKanaAndItsMark) {
  const struct {
    const char* line;
    const char* text;
    TSpans want;
  } cases[] = {
      {"ア", "A", {}},                  // 0x83 0x41
      {"表示", "\\", {}},               // 0x95 0x5C
      {"ｶﾞ", "ﾞ", {}},                  // the mark belongs to the kana
      {"ﾞｶﾞﾞ", "ﾞ", {{0, 1}, {3, 4}}},  // lone marks
      {"りりりA", "A", {{6, 7}}},       // lead bytes all the way
      {"ﾃｽﾄ中", "テスト", {{0, 3}}},
  };
  for (const auto& c : cases) {
    const TNormalisedPattern pattern(Sj(c.text));
    EXPECT_EQ(Found(pattern, Sj(c.line)), c.want) << c.line << " / " << c.text;
  }
}

}  // namespace
}  // namespace corvel::test

namespace corvel {
namespace {

// Text that is not CP932 (a lone lead byte, as a damaged log holds) is looked for without
// empty matches: every match holds at least one byte, in order, inside the text.
TEST(NormalisedFindTest, BrokenBytesGiveNoEmptyMatch) {
  const std::string cases[][2] = {
      {"\x81", std::string("\x04\x81\x04\x81", 4)},
      {"\x82", "\x82"},
      {"A\x83", "A\x83" "A\x83\x41"},
  };
  for (const auto& c : cases) {
    TNormalisedPattern pattern(c[0]);
    std::size_t last = 0;
    pattern.Matches(c[1], [&](std::size_t start, std::size_t end) {
      EXPECT_LT(start, end) << testing::PrintToString(c[0]);
      EXPECT_GE(start, last);
      EXPECT_LE(end, c[1].size());
      last = end;
      return true;
    });
  }
}

}  // namespace
}  // namespace corvel
