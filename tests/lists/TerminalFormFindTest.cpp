#include <gtest/gtest.h>

#include "Sjis.h"
#include "TerminalFormFixture.h"

namespace corvel::test {
namespace {

using V = TTerminalView;

TEST_F(TerminalFormTest, FindOpensOnTheChosenViewAndMarksOnlyThatOne) {
  Make();
  form->ShowUpperPanel(true);
  form->TerminalViewerAddLine(Sj("(12,ABC12345,たろう)こんにちは"));  // main and log
  form->OpenFind(V::Main);
  form->Find().SetText(Sj("ｺﾝﾆﾁﾊ"));
  EXPECT_EQ(form->FindViewer(), V::Main);
  EXPECT_EQ(form->Find().CountText(), "0/0");  // hiragana, not katakana
  form->Find().SetText(Sj("ＡＢＣ１２３"));
  EXPECT_EQ(form->Find().CountText(), "1/1");
  EXPECT_NE(form->View(V::Main).LineMarks(), nullptr);
  EXPECT_EQ(form->View(V::Log).LineMarks(), nullptr);

  form->OpenFind(V::Log);  // the text goes with it
  EXPECT_EQ(form->FindViewer(), V::Log);
  EXPECT_EQ(form->View(V::Main).LineMarks(), nullptr);
  EXPECT_NE(form->View(V::Log).LineMarks(), nullptr);
  EXPECT_EQ(form->Find().CountText(), "1/1");
  // Lines for other views do not count.
  form->EtcViewerAddLine("abc12345", 0);
  EXPECT_EQ(form->Find().Count(), 1);
  form->TerminalViewerAddLine("abc123 again");
  EXPECT_EQ(form->Find().Count(), 2);

  form->CloseFind();
  EXPECT_FALSE(form->Find().Opened());
  EXPECT_EQ(form->View(V::Log).LineMarks(), nullptr);
}

}  // namespace
}  // namespace corvel::test
