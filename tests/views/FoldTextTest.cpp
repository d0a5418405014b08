#include <gtest/gtest.h>

#include "Sjis.h"
#include "views/FoldText.h"

namespace corvel {
namespace {

using test::Sj;

TEST(FoldText, FoldsLettersKanaAndFullWidthForms) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"abc xyz", "ABC XYZ"},
      {"ＡＢＣａｂｃ０９", "ABCABC09"},
      {"ｱｲｳｴｵ", "アイウエオ"},
      {"ｶﾞｷﾞﾀﾞﾄﾞｳﾞ", "ガギダドヴ"},
      {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾊﾞﾎﾞ", "パピプペポバボ"},
      {"ｱﾞﾝﾟ", "アン"},  // no voiced form: the plain kana, the mark consumed
      {"｡｢｣､･ｦｧｯｰ", "。「」、・ヲァッー"},
      {"　，．：；？！＾／～｜", " ,.:;?!^/~|"},
      {"‘’′“”″（）［］｛｝", "'''\"\"\"()[]{}"},
      {"＋－＝≠＜＞￥＄％＃＆＊＠", "+-=≠<>\\$%#&*@"},
      {"あア漢", "あア漢"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldText(Sj(c.in)), Sj(c.out)) << c.in;
  // A voicing mark after something that is no kana stays.
  EXPECT_EQ(FoldText("a\xDE"), "A\xDE");
}

TEST(FoldText, MapPointsEachFoldedByteAtItsSourceCharacter) {
  const std::string src = "a" + Sj("ｶﾞ") + Sj("Ａ") + "b";  // 1 + 2 + 2 + 1 bytes
  const TFoldedText f = FoldTextWithMap(src);
  EXPECT_EQ(f.text, "A" + Sj("ガ") + "AB");
  EXPECT_EQ(f.map, (std::vector<int>{0, 1, 1, 3, 5, 6}));
  EXPECT_EQ(f.text, FoldText(src));
}

TEST(FoldText, MapKeepsPositionsPastTwoHundredFiftyFive) {
  const std::string src = std::string(300, 'x') + Sj("ｱ");
  const TFoldedText f = FoldTextWithMap(src);
  ASSERT_EQ(f.map.size(), 303u);
  EXPECT_EQ(f.map[300], 300);
  EXPECT_EQ(f.map.back(), 301);
}

}  // namespace
}  // namespace corvel
