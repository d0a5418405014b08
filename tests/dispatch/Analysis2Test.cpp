#include <gtest/gtest.h>

#include "Sjis.h"
#include "core/Analysis2.h"

namespace corvel {
namespace {
using test::Sj;

TEST(TrimBlanks, TrimsHalfAndFullWidthBlanksOnly) {
  EXPECT_EQ(TrimBlanks(Sj("　 abc 　")), "abc");
  EXPECT_EQ(TrimBlanks(Sj(" 　 ")), "");
  // "ア" is 0x83 0x41: its trail byte is no blank; "@" (0x40) alone is no blank either.
  EXPECT_EQ(TrimBlanks(Sj("ア@ ")), Sj("ア@"));
  // A trailing 0x81 0x40 that is not a character of its own: "\x82\x81" + "\x40".
  EXPECT_EQ(TrimBlanks(std::string("\x82\x81\x40", 3)), std::string("\x82\x81\x40", 3));
  EXPECT_EQ(TrimBlanks("\tx\t"), "\tx\t");  // only blanks, not control characters
}

struct TCase {
  const char* input;  // UTF-8
  int channel;
  int code;
  const char* param1;
  const char* param2;
};

void PrintTo(const TCase& c, std::ostream* os) {
  *os << '"' << c.input << '"';
}

class Analize : public ::testing::TestWithParam<TCase> {};

TEST_P(Analize, GivesCodeAndParameters) {
  const TCase& c = GetParam();
  TAnalysis2 a;
  EXPECT_EQ(a.Analize(Sj(c.input), c.channel), c.code) << c.input;
  EXPECT_EQ(a.Param1(), Sj(c.param1)) << c.input;
  EXPECT_EQ(a.Param2(), Sj(c.param2)) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Analize,
    ::testing::Values(
        TCase{"chan 12", 0, 1, "12", ""},        // at the prompt every line is a command
        TCase{"/ch", 5, 1, "", ""},              // CHANNEL comes before CHANGE
        TCase{"hello everyone", 5, 99, "", ""},  // talk in a channel
        TCase{"/hello", 5, 11, "", ""},
        TCase{"／ＴＵＮＥ　５", 5, 1, "5", ""},  // full width throughout
        TCase{"/UST", 5, 49, "", ""}, TCase{"/UST2", 5, 50, "", ""},
        TCase{"/CHANNELS", 5, 99, "", ""},  // no keyword begins with it
        TCase{"/T", 5, 11, "", ""}, TCase{"/M", 5, 7, "", ""}, TCase{"/E", 5, 11, "", ""},
        TCase{"/SE", 5, 3, "", ""}, TCase{"/SEL", 5, 41, "", ""},
        TCase{"/PAGE 12 hi there", 5, 3, "12", "HI THERE "},
        TCase{"/page 12   hi  there  ", 5, 3, "12", "HI  THERE "}, TCase{"/", 5, 99, "", ""},
        TCase{"/ ch 5", 5, 99, "", ""}, TCase{"", 0, 99, "", ""},
        TCase{"  /nosend abc12345", 5, 4, "ABC12345", ""}, TCase{"/bye", 5, 15, "", ""},
        TCase{"/name x", 5, 18, "X", ""}, TCase{"/now", 5, 12, "", ""},
        TCase{"/tune 3", 5, 1, "3", ""}, TCase{"/change 3", 5, 1, "3", ""},
        TCase{"/log", 5, 11, "", ""}, TCase{"/mail", 0, 11, "", ""}, TCase{"/tt", 5, 11, "", ""},
        TCase{"/send ABC12345 yo", 5, 3, "ABC12345", "YO "}, TCase{"/nopage", 5, 4, "", ""},
        TCase{"/cr", 5, 47, "", ""}, TCase{"/iam abc12345", 5, 48, "ABC12345", ""}));

TEST(Analize, ClearsParametersOfThePreviousLine) {
  TAnalysis2 a;
  a.Analize("/page 12 hi", 5);
  EXPECT_EQ(a.Analize("talk", 5), 99);
  EXPECT_EQ(a.Param1(), "");
  EXPECT_EQ(a.Param2(), "");
}

}  // namespace
}  // namespace corvel
