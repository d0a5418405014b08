#include <gtest/gtest.h>

#include "Sjis.h"
#include "platform/Codec.h"

namespace corvel {
namespace {

TEST(Codec, RoundTripsJapaneseText) {
  const std::string utf8 = "こんにちは、ＡＢＣ１２３ ｱｲｳ 表示";
  std::string sjis = Utf8ToSjis(utf8);
  EXPECT_EQ(sjis.substr(0, 2), "\x82\xb1");
  EXPECT_EQ(SjisToUtf8(sjis), utf8);
}

TEST(Codec, LeadBytes) {
  struct Case { unsigned char byte; bool lead; };
  for (auto c : {Case{0x80, false}, Case{0x81, true}, Case{0x9F, true}, Case{0xA0, false},
                 Case{0xB1, false}, Case{0xDF, false}, Case{0xE0, true}, Case{0xFC, true},
                 Case{0xFD, false}, Case{'A', false}})
    EXPECT_EQ(IsLeadByte(c.byte), c.lead) << int(c.byte);
}

TEST(Codec, InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  // A lone lead byte at the end, an invalid pair, and control bytes that must stay themselves.
  EXPECT_EQ(SjisToUtf8("A\x82"), "A\xEF\xBF\xBD");
  EXPECT_EQ(SjisToUtf8("\x85\x40" "B"), "\xEF\xBF\xBD@B");
  EXPECT_EQ(SjisToUtf8(std::string("\x1a\x1c\x7f\0", 4)), std::string("\x1a\x1c\x7f\0", 4));
  std::string mask;
  SjisToUtf8Checked("a\xFFz", &mask);
  EXPECT_EQ(mask, std::string("\0\1\0", 3));
}

TEST(Codec, UnencodableCharactersBecomeReplacement) {
  EXPECT_EQ(Utf8ToSjis("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji
  EXPECT_EQ(Utf8ToSjis("a\xFF" "b"), "a?b");              // not UTF-8
  EXPECT_EQ(Utf8ToSjis("x\xE3\x81"), "x?");               // cut short
}

}  // namespace
}  // namespace corvel
