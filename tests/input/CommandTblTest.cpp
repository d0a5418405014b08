#include <gtest/gtest.h>

#include "Sjis.h"
#include "input/CommandTbl.h"

namespace corvel {
namespace {
using test::Sj;

TEST(CommandTbl, HeaderEscapes) {
  const TLocalTime t{2026, 12, 24, 9, 5, 7, 0, 4};
  struct {
    const char* text;
    bool pageMode;
    const char* expected;
  } cases[] = {
      {"(%p:%h)", true, "(Page:tav)"},
      {"(%P:%h)", false, "(SEND:tav)"},
      {"%H:%M:%S", true, "09:05:07"},
      {"100%", true, "100%"},
      {"%x%%H", true, "%x%%H"},
      {"%", true, "%"},
      {"", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandHeader(c.text, c.pageMode, t, "tav"), c.expected) << c.text;
  // A double-byte character after "%" stays whole, and its trail byte is never an escape.
  EXPECT_EQ(ExpandHeader(Sj("%表%h"), true, t, "tav"), Sj("%表tav"));
  EXPECT_EQ(ExpandHeader("\x95\x5c%h", true, t, "x"), "\x95\x5cx");
  EXPECT_EQ(ExpandHeader("%\x95", true, t, "x"), "%\x95");  // a lead byte cut off at the end
}

TEST(CommandTbl, ChannelArgument) {
  struct {
    const char* word;
    int expected;
  } cases[] = {{"5", 5},     {"999", 999},  {"1000", 0}, {"0", 0},  {"12s", 12},  {"S", 0},
               {"talk", -5}, {"TALKS", -5}, {"c", -4},   {"ch", 0}, {"all", -3},  {"id", -2},
               {"-3", 0},    {"+3", 0},     {" 7 ", 7},  {"", 0},   {"0012", 12}, {"abc", 0}};
  for (const auto& c : cases) EXPECT_EQ(ChannelArgument(c.word), c.expected) << c.word;
  EXPECT_EQ(ChannelArgument(Sj("１２")), 12);  // full-width digits are normalised
}

TEST(CommandTbl, SelectMessage) {
  EXPECT_EQ(SelectMessage("/p 12 hello  world ", 2), "hello  world");
  EXPECT_EQ(SelectMessage(Sj("　/p　12　こんにちは　です"), 2), Sj("こんにちは　です"));
  EXPECT_EQ(SelectMessage("/handle", 1), "");
  EXPECT_EQ(SelectMessage("/handle   a b", 1), "a b");
  EXPECT_EQ(SelectMessage("", 3), "");
  EXPECT_EQ(SelectMessage("/p 12 \x82", 2), "\x82");  // a trailing lead byte is kept as it is
}

TEST(CommandTbl, AlignmentPadding) {
  EXPECT_EQ(AlignText("abc12", true, 80, "abc", false, 12).size(), 33u);
  EXPECT_EQ(AlignText("abc12", false, 80, "abc", false, 12).size(), 67u);
  EXPECT_EQ(AlignText("abc12", false, 80, "abc", true, -5).size(), 80u - 4 - 3 - 5 - 9 - 2);
  EXPECT_EQ(AlignText(std::string(75, 'x'), true, 80, "", false, 1), "");  // P = 1
  EXPECT_EQ(AlignText(std::string(300, 'x'), false, 80, "", false, 1), "");
}

}  // namespace
}  // namespace corvel
