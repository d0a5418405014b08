// The search across the daily logs: a folder of logs of our own (CP932, dates in the names,
// with files that are not logs and logs that cannot be read), searched by text and by ID
// without regard to case and width.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Sjis.h"
#include "TempDir.h"
#include "core/Analysis.h"
#include "data/LogQuery.h"
#include "data/LogSearch.h"
#include "platform/Codec.h"

namespace corvel {
namespace {

using test::Sj;

std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Where each test line went: file and line number (from 1).
struct TPlace {
  std::string file;
  int line;
  bool operator==(const TPlace&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TPlace& p) {
  return out << p.file << ":" << p.line;
}

class LogSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written out of date order; 251224 is of 2025, after the files of 1998.
    Write("Nif251224.log",
          {"", Sj("   ========  Log開始 2025/12/24 20:00:00  ========"), "",
           Sj("ABC12345 はなこ > メリークリスマス"), Sj("XYZ00001 ﾀﾛｳ > ｶﾞﾝﾊﾞﾛｳ")});
    Write("Nif980305.log", {"", Sj("   ========  Log開始 1998/03/05 21:00:00  ========"), "",
                            Sj("ABC12345 はなこ > こんにちは"), Sj("XYZ00001 タロウ > こんばんは"),
                            Sj("DEF55555 じろう > ＡＢＣ１２３４５さん、どうも"),
                            Sj("DEF55555 じろう > ｱｲｳｴｵ"),  // ア is 83 41: no "A" at a boundary
                            Sj("DEF55555 じろう > abc12345 は小文字")});
    Write("Nif980306.log", {Sj("XYZ00001 ﾀﾛｳ > ａｂｃ12345 と話した"), Sj("こんにちは、みなさん")});
    // Not logs: another prefix, another extension, not a date.
    Write("Foo980305.log", {"ABC12345"});
    Write("Nif980305.txt", {"ABC12345"});
    Write("Nif981340.log", {"ABC12345"});
    Write("readme.txt", {"ABC12345"});
    // Logs that cannot be read: a folder, a FIFO, one too large (sparse).
    mkdir(dir.File("Nif980307.log").c_str(), 0700);
    mkfifo(dir.File("Nif980308.log").c_str(), 0600);
    test::WriteFile(dir.File("Nif980309.log"), "ABC12345\r\n");
    ASSERT_EQ(truncate(dir.File("Nif980309.log").c_str(), TLogSearch::kMaxFileBytes + 1), 0);
  }
  void Write(const std::string& name, const std::vector<std::string>& lines) {
    test::WriteFile(dir.File(name), Lines(lines));
    written[name] = lines;
  }
  // The places of the written lines that hold `utf8` as the test reads it.
  std::vector<TPlace> PlacesOf(std::initializer_list<std::pair<const char*, int>> places) {
    std::vector<TPlace> out;
    for (auto [file, line] : places) out.push_back({file, line});
    return out;
  }
  std::vector<TPlace> Found(TLogSearch& search) {
    std::vector<TPlace> out;
    for (const TLogHit& hit : search.Hits()) {
      out.push_back({hit.file, hit.line});
      // The line's own bytes, as written.
      const std::vector<std::string>& lines = written.at(hit.file);
      EXPECT_EQ(hit.text, lines.at(static_cast<size_t>(hit.line - 1)))
          << hit.file << ":" << hit.line;
    }
    return out;
  }

  test::TTempDir dir;
  std::map<std::string, std::vector<std::string>> written;
};

TEST_F(LogSearchTest, ListsTheLogFilesByDateWithTheDateFromTheName) {
  TLogSearch search(dir.Path(), "Nif", 2026);
  std::vector<std::string> names;
  std::vector<int> dates;
  for (const TLogFile& f : search.ListFiles()) {
    names.push_back(f.name);
    dates.push_back(f.date);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Nif980305.log", "Nif980306.log", "Nif980307.log",
                                             "Nif980308.log", "Nif980309.log", "Nif251224.log"}));
  EXPECT_EQ(dates, (std::vector<int>{19980305, 19980306, 19980307, 19980308, 19980309, 20251224}));
}

TEST(LogFileDateTest, NamesOfTheDailyLog) {
  struct {
    const char* name;
    const char* pre;
    int date;
  } cases[] = {
      {"Nif980305.log", "Nif", 19980305}, {"NIF980305.LOG", "Nif", 19980305},
      {"Nif260101.log", "Nif", 20260101}, {"Nif271231.log", "Nif", 20271231},  // next year
      {"Nif281231.log", "Nif", 19281231}, {"980305.log", "", 19980305},
      {"Nif98035.log", "Nif", 0},         {"Nif980A05.log", "Nif", 0},
      {"Nif981305.log", "Nif", 0},        {"Nif980300.log", "Nif", 0},
      {"Nif980305.log.bak", "Nif", 0},    {"Nifty980305.log", "Nif", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LogFileDate(c.name, c.pre, 2026), c.date) << c.name;
  EXPECT_EQ(LogDateText(19980305), "1998/03/05");
}

TEST_F(LogSearchTest, AnIDIsFoundInEveryCaseAndWidthWithItsLineNumber) {
  for (const char* query : {"ABC12345", "abc12345", "ＡＢＣ１２３４５"}) {
    TLogSearch search(dir.Path(), "Nif", 2026);
    search.Run(Sj(query));
    EXPECT_EQ(Found(search), PlacesOf({{"Nif980305.log", 4},
                                       {"Nif980305.log", 6},
                                       {"Nif980305.log", 8},
                                       {"Nif980306.log", 1},
                                       {"Nif251224.log", 4}}))
        << query;
  }
}

TEST_F(LogSearchTest, TextIsFoundWidthInsensitivelyHalfWidthKanaAsFullWidth) {
  struct {
    const char* query;
    std::vector<TPlace> places;
  } cases[] = {
      {"こんにちは", {{"Nif980305.log", 4}, {"Nif980306.log", 2}}},
      {"タロウ", {{"Nif980305.log", 5}, {"Nif980306.log", 1}, {"Nif251224.log", 5}}},
      {"ﾀﾛｳ", {{"Nif980305.log", 5}, {"Nif980306.log", 1}, {"Nif251224.log", 5}}},
      {"ガンバ", {{"Nif251224.log", 5}}},
      {"ア", {{"Nif980305.log", 7}}},
      {"> ア", {{"Nif980305.log", 7}}},
      {"ｶ", {}},  // ｶﾞ is ガ
      {"小文字", {{"Nif980305.log", 8}}},
      {"ABC12345さん", {{"Nif980305.log", 6}}},
      {"見つからない", {}},
  };
  for (const auto& c : cases) {
    TLogSearch search(dir.Path(), "Nif", 2026);
    search.Run(Sj(c.query));
    EXPECT_EQ(Found(search), c.places) << c.query;
  }
}

TEST_F(LogSearchTest, ALetterDoesNotMatchTheSecondByteOfAKanaOrKanji) {
  // ア is 83 41 and ゴ 83 53: neither holds "A" or "S" as a character.
  test::WriteFile(dir.File("Nif990101.log"), Lines({Sj("アゴ"), Sj("ASさん")}));
  TLogSearch search(dir.Path(), "Nif", 2026);
  search.Run("AS");
  ASSERT_EQ(search.Hits().size(), 1u);
  EXPECT_EQ(search.Hits()[0].file, "Nif990101.log");
  EXPECT_EQ(search.Hits()[0].line, 2);
}

TEST_F(LogSearchTest, LogsThatCannotBeReadAreSkippedWithANote) {
  TLogSearch search(dir.Path(), "Nif", 2026);
  search.Run("ABC12345");
  std::vector<std::string> skipped;
  for (const TLogSkip& s : search.Skipped()) skipped.push_back(s.file);
  EXPECT_EQ(skipped, (std::vector<std::string>{"Nif980307.log", "Nif980308.log", "Nif980309.log"}));
  EXPECT_EQ(search.FilesSearched(), 6u);
  // The other logs were searched all the same.
  EXPECT_EQ(search.Hits().size(), 5u);
}

TEST_F(LogSearchTest, AFolderThatCannotBeListedGivesANoteAndNoHits) {
  TLogSearch search(dir.File("missing"), "Nif", 2026);
  search.Run("ABC12345");
  EXPECT_TRUE(search.Hits().empty());
  ASSERT_EQ(search.Skipped().size(), 1u);
  EXPECT_TRUE(search.Done());
}

TEST_F(LogSearchTest, TheHitsStopAtTheBound) {
  std::vector<std::string> many(TLogSearch::kMaxHits + 5, "ABC12345");
  test::WriteFile(dir.File("Nif970101.log"), Lines(many));
  TLogSearch search(dir.Path(), "Nif", 2026);
  search.Run("abc12345");
  EXPECT_TRUE(search.Truncated());
  EXPECT_EQ(search.Hits().size(), TLogSearch::kMaxHits);
  EXPECT_EQ(search.Hits().back().line, static_cast<int>(TLogSearch::kMaxHits));
}

TEST_F(LogSearchTest, AVeryLongLineKeepsItsBeginningCutAtACharacter) {
  const std::string line = "ABC12345 " + std::string(TLogSearch::kMaxHitText, 'x');
  std::string wide = "ABC12345";
  while (wide.size() < TLogSearch::kMaxHitText + 10) wide += Sj("あ");
  wide = wide.substr(0, TLogSearch::kMaxHitText + 9);  // "ABC12345" + an odd number of halves
  test::WriteFile(dir.File("Nif970102.log"), Lines({line, Sj("ABC12345") + wide}));
  TLogSearch search(dir.Path(), "Nif", 2026);
  search.Run("ABC12345");
  ASSERT_GE(search.Hits().size(), 2u);
  EXPECT_EQ(search.Hits()[0].text, line.substr(0, TLogSearch::kMaxHitText));
  const std::string& cut = search.Hits()[1].text;
  EXPECT_LE(cut.size(), TLogSearch::kMaxHitText);
  EXPECT_GE(cut.size(), TLogSearch::kMaxHitText - 1);
  EXPECT_EQ(cut.size() % 2, 0u);  // 16 bytes of IDs, then whole characters of two bytes
}

TEST_F(LogSearchTest, ABlankQuerySearchesNothing) {
  TLogSearch search(dir.Path(), "Nif", 2026);
  search.Run("");
  EXPECT_TRUE(search.Done());
  EXPECT_TRUE(search.Files().empty());
}

// The reference: the line normalised as the classifier does holds the normalised query where a
// character begins.
bool Holds(const std::string& line, const std::string& query) {
  const std::string text = ToHalfWidthUpper(line), key = ToHalfWidthUpper(query);
  size_t boundary = 0;
  for (size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + 1)) {
    while (boundary < pos)
      boundary += IsLeadByte(text[boundary]) && boundary + 1 < text.size() ? 2 : 1;
    if (boundary == pos) return true;
  }
  return false;
}

// Whatever the prefilter, the lines found are exactly the lines whose normalised form holds the
// query.
TEST(LogQueryTest, ThePrefilterNeverMissesALine) {
  std::vector<std::string> lines;
  const char* pieces[] = {"ABC12345",
                          "abc12345",
                          "ＡＢＣ１２３４５",
                          "ａｂｃ１２３４５",
                          "Ａbc12３45",
                          "タロウ",
                          "ﾀﾛｳ",
                          "ﾀロｳ",
                          "ガンバ",
                          "ｶﾞﾝﾊﾞ",
                          "こんにちは",
                          "漢字",
                          "＞",
                          ">",
                          "！？",
                          "!?",
                          "ア",
                          "ゴ",
                          "A",
                          "S"};
  // Every piece alone, every pair, and each after a lone lead byte that swallows the next byte.
  for (const char* a : pieces) {
    lines.push_back(Sj(a));
    lines.push_back("\x81" + Sj(a));
    for (const char* b : pieces) lines.push_back(Sj(a) + " " + Sj(b) + Sj(a));
  }
  const std::string bytes = Lines(lines) + Sj("ABC12345 最後の行");  // no line end at the end
  lines.push_back(Sj("ABC12345 最後の行"));
  const char* queries[] = {"abc12345", "ABC", "１２", "タロウ",      "ﾀﾛｳ", "ガンバ", "こんにちは",
                           "字",       "> ",  "!?",   "ＡＢＣ12345", "A",   "S",      "ア",
                           "ロウ",     "行",  "ﾀ",    "ｶﾞﾝ",         "Aア", "ﾛｳ ﾀ",   "c1"};
  std::set<TLogQuery::TStrategy> strategies;
  for (const char* q : queries) {
    const TLogQuery query(Sj(q));
    strategies.insert(query.Strategy());
    std::vector<size_t> expected, found;
    for (size_t i = 0; i < lines.size(); ++i)
      if (Holds(lines[i], Sj(q))) expected.push_back(i);
    size_t line = 0, counted = 0;
    query.FindLines(bytes, [&](size_t start, size_t end) {
      for (; counted < start; ++counted)
        if (bytes[counted] == '\n') ++line;
      found.push_back(line);
      EXPECT_EQ(bytes.substr(start, end - start), lines[line]) << q;
      return true;
    });
    EXPECT_EQ(found, expected) << q;
    EXPECT_FALSE(expected.empty()) << q;
  }
  // The queries take every way of finding but the last resort.
  EXPECT_EQ(strategies, (std::set<TLogQuery::TStrategy>{TLogQuery::TStrategy::Anchor,
                                                        TLogQuery::TStrategy::Forms}));
}

TEST(LogQueryTest, AQueryEndingInALoneLeadByteChecksEveryLine) {
  const TLogQuery query("abc\x83");
  EXPECT_EQ(query.Strategy(), TLogQuery::TStrategy::EveryLine);
  std::vector<size_t> found;
  query.FindLines("ABC\x83\r\nabc\x83\x40\r\nxABC\x83", [&](size_t start, size_t) {
    found.push_back(start);
    return true;
  });
  // Each line holds "ABC" and then that byte where a character begins.
  EXPECT_EQ(found, (std::vector<size_t>{0, 6, 13}));
}

}  // namespace
}  // namespace corvel
