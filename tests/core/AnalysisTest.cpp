#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "HostForms.h"
#include "Sjis.h"
#include "TempDir.h"
#include "core/Analysis.h"
#include "log/Trace.h"
#include "platform/ProgramFolder.h"

namespace corvel {
namespace {

using test::HostForm;
using test::HostForms;
using test::Sj;
using test::THostForm;
using test::Utf;

void ExpectForm(TAnalysis& a, const THostForm& f) {
  SCOPED_TRACE(std::string(f.name) + ": " + Utf(f.line));
  EXPECT_EQ(LineKindName(a.SetString(f.line, f.currentChannel)), std::string(LineKindName(f.kind)));
  EXPECT_EQ(Utf(a.ID()), Utf(f.id));
  EXPECT_EQ(Utf(a.Text()), Utf(f.text));
  EXPECT_EQ(Utf(a.Job()), Utf(f.job));
  EXPECT_EQ(Utf(a.Channel()), Utf(f.channel));
  EXPECT_EQ(a.Text(), f.text);  // byte for byte, also where UTF-8 would hide a difference
}

// One classifier for the whole corpus, forwards and backwards: no field survives from the line
// before.
TEST(AnalysisCorpus, EveryHostFormYieldsItsKindAndFields) {
  TAnalysis a;
  for (const THostForm& f : HostForms()) ExpectForm(a, f);
  for (auto it = HostForms().rbegin(); it != HostForms().rend(); ++it) ExpectForm(a, *it);
}

TEST(AnalysisCorpus, CoversEveryKindTheClassifierProduces) {
  for (TLineKind k : {lkUserListRow,
                      lkPage,
                      lkUserListHeader,
                      lkTalkNoID,
                      lkTalk,
                      lkWelcome,
                      lkConferenceStart,
                      lkEnteredRoom,
                      lkNeedParameter,
                      lkUsageTime,
                      lkInputError,
                      lkWhoRow,
                      lkWhoHeader,
                      lkRoomEnter,
                      lkRoomLeave,
                      lkChargeMinutes,
                      lkChargeConnection,
                      lkChargeExtra,
                      lkConferenceListHeader,
                      lkConferenceListRow,
                      lkMorePrompt}) {
    EXPECT_TRUE(std::any_of(HostForms().begin(), HostForms().end(), [k](const THostForm& f) {
      return f.kind == k;
    })) << LineKindName(k);
  }
}

// The exact-length forms and their near misses are only as good as their lengths.
TEST(AnalysisCorpus, ExactLengthFormsHaveTheirLengths) {
  struct {
    const char* name;
    size_t size;
  } cases[] = {{"conference list header", 66},
               {"conference header 65", 65},
               {"conference header 67", 67},
               {"conference list row", 66},
               {"conference row 65", 65},
               {"conference row 67", 67},
               {"more prompt", 25},
               {"more prompt 24", 24},
               {"more prompt 26", 26},
               {"who row too long", 32},
               {"who row handle filling its column", 30},
               {"talk cut after the id's comma", 13},
               {"user list row A without handle", 19},
               {"user list row B without handle", 20},
               {"charge minutes", 78},
               {"charge row 77", 77},
               {"charge first bar early", 78},
               {"charge second bar late", 78},
               {"charge third bar early", 78}};
  for (auto& c : cases) EXPECT_EQ(HostForm(c.name).line.size(), c.size) << c.name;
}

TEST(AnalysisCorpus, ListingAndChargeColumnsSitWhereTheHostPutsThem) {
  const std::string& b = HostForm("user list row B").line;
  EXPECT_EQ(b.substr(11, 8), "ABC12345");  // columns 12 to 19
  const std::string& a = HostForm("user list row A").line;
  EXPECT_EQ(a.substr(10, 8), "ABC12345");  // columns 11 to 18
  const std::string& charge = HostForm("charge connection").line;
  EXPECT_EQ(charge[25], '|');
  EXPECT_EQ(charge[43], '|');
  EXPECT_EQ(charge[61], '|');
  EXPECT_EQ(charge.substr(69, 7), "001,488");
}

TEST(AnalysisSetString, CurrentChannelDecidesOnlyThePrefixedSendForms) {
  TAnalysis a;
  const std::string plain = HostForm("send notice").line;
  const std::string gt = HostForm("send notice > outside a channel").line;
  const std::string forum = HostForm("send notice FORUM> outside a channel").line;
  for (int channel : {-5, -4, -3, -2, -1, 0, 1, 12, 999}) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(a.SetString(plain, channel), lkPage);
    EXPECT_EQ(a.SetString(gt, channel), channel < 1 ? lkPage : lkNone);
    EXPECT_EQ(a.SetString(forum, channel), channel < 1 ? lkPage : lkNone);
  }
}

TEST(AnalysisSetString, CutFormsAndOddBytesYieldNoStrayFields) {
  TAnalysis a;
  // Every prefix of every form, copied so that the bytes after the view are not the line's.
  for (const THostForm& f : HostForms()) {
    for (size_t n = 0; n <= f.line.size(); ++n) {
      std::string prefix = f.line.substr(0, n);
      const TLineKind kind = a.SetString(prefix, f.currentChannel);
      if (kind == lkNone) {
        EXPECT_TRUE(a.ID().empty() && a.Text().empty() && a.Job().empty() && a.Channel().empty());
      }
    }
  }
  const std::string nul("(12,ABC12345,a\0b)x", 18);
  EXPECT_EQ(a.SetString(nul, 0), lkTalk);
  EXPECT_EQ(a.Text(), std::string("a\0b", 3));
  EXPECT_EQ(a.SetString("\x81", 0), lkNone);
  EXPECT_EQ(a.SetString("(\x81", 0), lkNone);
  EXPECT_EQ(a.SetString(std::string(66, '\x82'), 0), lkNone);
  std::string big(100 * 1024, '\x81');
  EXPECT_EQ(a.SetString(big, 0), lkNone);
  big.replace(0, 7, "(12,abc");
  EXPECT_EQ(a.SetString(big, 0), lkTalkNoID);
  EXPECT_EQ(a.Text().size(), big.size() - 4) << "no ')': the handle runs to the end";
}

TEST(AnalysisSetString, IsTracedWithTheLineAsValue) {
  test::TTempDir dir;
  TTracer& t = Tracer();
  SetProgramName("/usr/bin/corvel");
  t.SetProgramFolder(dir.Path());
  t.StartTrace("A");
  ASSERT_TRUE(t.FileOpen());
  TAnalysis a;
  a.SetString("(1,x)", 0);
  const std::string path = t.FilePath();
  t.CloseFile();
  const std::string trace = test::ReadFile(path);
  EXPECT_NE(trace.find("Enter TAnalysis.SetString\r\n ((1,x))\r\nLeave TAnalysis.SetString\r\n"),
            std::string::npos)
      << trace;
  EXPECT_TRUE(t.CallStack().empty());
}

// The fields are the classifier's own bytes: they outlast the caller's line, and a field can be
// classified in turn.
TEST(AnalysisSetString, FieldsAreTheClassifiersOwn) {
  TAnalysis a;
  for (const char* name : {"user list row B", "job page two digits", "room enter", "talk"}) {
    SCOPED_TRACE(name);
    const THostForm& f = HostForm(name);
    {
      std::string line = f.line;
      ASSERT_EQ(a.SetString(line, f.currentChannel), f.kind);
      line.assign(line.size(), '#');
    }
    EXPECT_EQ(a.ID(), f.id);
    EXPECT_EQ(a.Text(), f.text);
    EXPECT_EQ(a.Job(), f.job);
    EXPECT_EQ(a.Channel(), f.channel);
  }
  ASSERT_EQ(a.SetString("(1,(12,XYZ00001,hanako)", 0), lkTalkNoID);
  TAnalysis copy;
  const TLineKind kind = copy.SetString(std::string(a.Text()), 0);
  EXPECT_EQ(a.SetString(a.Text(), 0), kind);
  EXPECT_EQ(a.ID(), copy.ID());
  EXPECT_EQ(a.Text(), copy.Text());
  EXPECT_EQ(a.Channel(), copy.Channel());
}

// What the error log would list after a line is classified: the same as after the traced
// bracket of the operation, whatever the tracer held before.
TEST(AnalysisSetString, LeavesTheTracerAsItsBracketWould) {
  TTracer& t = Tracer();
  struct TState {
    std::vector<std::string> stack;
    std::string last, failed;
    bool operator==(const TState&) const = default;
  };
  auto state = [&t] { return TState{t.CallStack(), t.LastObject(), t.TakeFailedObject()}; };
  struct {
    const char* name;
    std::function<void()> before, after;
  } cases[] = {
      {"outermost", [] {}, [] {}},
      {"inside a live operation", [&t] { t.Enter('A', "TLive", "Run"); }, [&t] { t.Leave('A'); }},
      {"after a failed operation of another category",
       [&t] {
         t.Enter('X', "TFailed", "Run");
         t.LeaveUnwinding('X');
       },
       [] {}},
      {"after a failed operation of its category",
       [&t] {
         t.Enter('A', "TFailed", "Run");
         t.LeaveUnwinding('A');
       },
       [&t] { t.DropUnwound(); }},
  };
  TAnalysis a;
  const std::string line = HostForm("talk").line;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    t.Enter('A', "TAnalysis", "SetString");
    t.TraceValue('A', line);
    t.Leave('A');
    const TState bracketed = state();
    c.after();
    c.before();
    a.SetString(line, 0);
    EXPECT_EQ(state(), bracketed);
    EXPECT_EQ(state().last, "TAnalysis");
    c.after();
  }
}

// ---- syntax tests -----------------------------------------------------------------------------

TEST(AnalysisSyntax, ToHalfWidthUpper) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"abcXYZ 019", "ABCXYZ 019"},
      {"ａｂｃＡＢＣ０１２３４５６７８９ｚＺ", "ABCABC0123456789ZZ"},
      {"　，．：；？！＾／～｜（）［］｛｝＋－＝＜＞％＃＆＊＠＄", " ,.:;?!^/~|()[]{}+-=<>%#&*@$"},
      {"‘’′“”″￥", "'''\"\"\"\\"},
      {"漢字ひらがなカタカナ", "漢字ひらがなカタカナ"},
      {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ",
       "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲ"
       "ン"},
      {"ｧｨｩｪｫｬｭｮｯｰ｡｢｣､･", "ァィゥェォャュョッー。「」、・"},
      {"ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞｳﾞ", "ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ"},
      {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
      {"ｺﾝﾋﾟｭｰﾀｰ", "コンピューター"},
      {"ﾅﾞﾏﾟｱﾟ", "ナﾞマﾟアﾟ"},  // no voiced form: the mark stays
      {"ﾞﾟ", "ﾞﾟ"},
  };
  for (auto& c : cases) EXPECT_EQ(Utf(ToHalfWidthUpper(Sj(c.in))), c.out) << c.in;
  // Bytes that are no character pass unchanged; a lead byte keeps its trail byte.
  EXPECT_EQ(ToHalfWidthUpper(std::string("a\0b\x80\xA0\xFD\xFF", 7)),
            std::string("A\0B\x80\xA0\xFD\xFF", 7));
  EXPECT_EQ(ToHalfWidthUpper("\x82"), "\x82");
  EXPECT_EQ(ToHalfWidthUpper("\x82"
                             "0"),
            "\x82"
            "0")
      << "the 0 is a trail byte";
}

TEST(AnalysisSyntax, IsUserID) {
  struct {
    const char* in;
    bool ok;
  } cases[] = {
      {"ABC12345", true},          {"abc12345", true},
      {"ＡＢＣ１２３４５", true},  {"ａｂｃ12345", true},
      {" ABC12345 ", true},        {"　ABC12345\t", true},
      {"ABC00000", true},          {"AB123456", false},
      {"ABCD2345", false},         {"ABC1234", false},
      {"ABC123456", false},        {"ABC 2345", false},
      {"ABC-1234", false},         {"ABC+1234", false},
      {"ABC1234X", false},         {"", false},
      {"ｱBC12345", false},         {"ABC12345,", false},
      {"ABC１２３４５", true},     {"ＡＢＣ１２３４５　", true},
      {"ＡＢＣ１２３４，", false}, {"あBC12345", false},
      {"ABC1234５", true},         {"ABC1234＋", false},
  };
  for (auto& c : cases) EXPECT_EQ(IsUserID(Sj(c.in)), c.ok) << c.in;
  EXPECT_FALSE(IsUserID(std::string("ABC1234\0", 8)));
  EXPECT_TRUE(IsUserID(std::string(200, ' ') + "ABC12345" + std::string(200, ' ')));
}

TEST(AnalysisSyntax, IsJobNumber) {
  struct {
    const char* in;
    bool ok;
  } cases[] = {{"1", true},         {" 12", true},    {"123", true},  {"１２", true},
               {"007", true},       {"1234", false},  {"", false},    {"   ", false},
               {"-1", false},       {"+1", false},    {"1 2", false}, {"1a", false},
               {"１２３４", false}, {"　１２", true}, {"1２", true},  {"１ 2", false},
               {"あ1", false},      {"１ａ", false}};
  for (auto& c : cases) EXPECT_EQ(IsJobNumber(Sj(c.in)), c.ok) << c.in;
}

TEST(AnalysisSyntax, IsChannel) {
  struct {
    const char* in;
    bool ok;
  } cases[] = {{"1", true},     {"12", true},   {"999", true},   {"12S", true}, {"12s", true},
               {"TALK", true},  {"talk", true}, {" 12 ", true},  {"0", false},  {"1000", false},
               {"S", false},    {"", false},    {"0S", false},   {"-1", false}, {"TALKS", false},
               {"１２", false}, {"1 2", false}, {"12SS", false}, {"CH", false}};
  for (auto& c : cases) EXPECT_EQ(IsChannel(Sj(c.in)), c.ok) << c.in;
}

TEST(AnalysisSyntax, ChannelNumber) {
  struct {
    const char* in;
    int number;
  } cases[] = {{"12", 12},
               {"12S", 12},
               {"999", 999},
               {"１２", 12},
               {" 7 ", 7},
               {"TALK", -5},
               {"talk", -5},
               {"TALKING", -5},
               {"C", -4},
               {"c", -4},
               {"ALL", -3},
               {"ALLx", -3},
               {"ID", -2},
               {"IDS", -2},
               {"ｉｄ", -2},
               {"CH", 0},
               {"0", 0},
               {"1000", 0},
               {"", 0},
               {"S", 0},
               {"-5", 0},
               {"CC", 0},
               {"99999999999999999999", 0}};
  for (auto& c : cases) EXPECT_EQ(ChannelNumber(Sj(c.in)), c.number) << c.in;
}

TEST(AnalysisSyntax, ParseDecimalTakesDigitsOnly) {
  long long v = -1;
  EXPECT_TRUE(ParseDecimal("0", v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(ParseDecimal("000123", v));
  EXPECT_EQ(v, 123);
  EXPECT_TRUE(ParseDecimal("2147483647", v));
  EXPECT_EQ(v, 2147483647);
  for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1,000", "0x10", "2147483648",
                          "99999999999999999999999999999999"}) {
    v = 7;
    EXPECT_FALSE(ParseDecimal(bad, v)) << bad;
    EXPECT_EQ(v, 7) << "a failed conversion leaves the value alone";
  }
}

TEST(AnalysisSyntax, LineKindNames) {
  EXPECT_STREQ(LineKindName(lkNone), "lkNone");
  EXPECT_STREQ(LineKindName(lkTalk), "lkTalk");
  EXPECT_STREQ(LineKindName(lkConferenceListRow), "lkConferenceListRow");
  EXPECT_STREQ(LineKindName(lkProfileText), "lkProfileText");
  EXPECT_STREQ(LineKindName(static_cast<TLineKind>(3)), "lkNone");
}

}  // namespace
}  // namespace corvel
