#include <gtest/gtest.h>

#include "Sjis.h"
#include "platform/ScriptedUiServices.h"

namespace corvel {
namespace {

using test::Sj;

TEST(ScriptedUiServices, TheFontDialogTakesAReadableAnswerAndIsCancelledOtherwise) {
  TScriptedUiServices ui;
  const TFontChoice initial{Sj("ＭＳ ゴシック"), 9, false, false, 0x00FF00};
  ui.QueueAnswer("IPAGothic,12,Bold");
  ui.QueueAnswer("IPAGothic,12,italic,bold");
  ui.QueueAnswer("IPAGothic,big");
  ui.QueueAnswer("IPAGothic,12,underline");
  ui.QueueAnswer(std::nullopt);
  EXPECT_EQ(ui.ChooseFont(initial), (TFontChoice{"IPAGothic", 12, true, false, 0x00FF00}));
  EXPECT_EQ(ui.ChooseFont(initial), (TFontChoice{"IPAGothic", 12, true, true, 0x00FF00}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ui.ChooseFont(initial), std::nullopt);  // 3 bad, 1 empty
  ASSERT_EQ(ui.Records().size(), 6u);
  EXPECT_EQ(ui.Records()[0].kind, TUiRecord::Font);
  EXPECT_EQ(ui.Records()[0].text, Sj("ＭＳ ゴシック,9"));
  EXPECT_EQ(ui.Records()[0].answer, "IPAGothic,12,bold");
  EXPECT_EQ(ui.Records()[5].answer, "Cancel");  // none left
}

TEST(ScriptedUiServices, TheColourDialogReadsHexadecimalAndDecimalColours) {
  TScriptedUiServices ui;
  for (const char* a : {"0x0000FF", "65280", "0X123456", "0x1000000", "-1", "red", ""})
    ui.QueueAnswer(a);
  EXPECT_EQ(ui.ChooseColor(0), 0x0000FFu);
  EXPECT_EQ(ui.ChooseColor(0), 0x00FF00u);
  EXPECT_EQ(ui.ChooseColor(0), 0x123456u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ui.ChooseColor(0x80000005), std::nullopt);
  EXPECT_EQ(ui.Records()[1].answer, "0x00FF00");
  EXPECT_EQ(ui.Records()[3].text, "0x80000005");
  EXPECT_EQ(ui.Records()[3].answer, "Cancel");
}

}  // namespace
}  // namespace corvel
