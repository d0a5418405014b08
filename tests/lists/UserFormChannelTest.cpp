#include <gtest/gtest.h>

#include "Sjis.h"
#include "views/ChannelText.h"
#include "views/FormBounds.h"

namespace corvel {
namespace {

TEST(ChannelText, ParsesViewCodes) {
  struct Case {
    std::string text;
    int code;
  } cases[] = {
      {"  12", 12},  {" 12S", 12},
      {"999", 999},  {"1000", 0},
      {"0", 0},      {"TALK", -5},
      {"talkx", -5}, {"C", -4},
      {" c ", -4},   {"CH", 0},
      {"ALL", -3},   {"all users", -3},
      {"ID", -2},    {"Page", 0},
      {"", 0},       {"S", 0},
      {"-3", 0},     {"12SS", 0},
      {" 7 ", 7},    {test::Sj("１２"), 12},  // full-width digits fold to ASCII
  };
  for (const Case& c : cases) EXPECT_EQ(ChannelViewCode(c.text), c.code) << test::Utf(c.text);
  EXPECT_TRUE(IsScrambledChannelText(" 12S"));
  EXPECT_FALSE(IsScrambledChannelText("TALK"));
}

}  // namespace
}  // namespace corvel
