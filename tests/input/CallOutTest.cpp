#include <gtest/gtest.h>

#include "Sjis.h"
#include "TempDir.h"
#include "input/CallOut.h"
#include "input/InputBox.h"

namespace corvel {
namespace {
using test::Sj;

TEST(CallOut, AHandleKeyTogglesTheCallOutAtTheEndOfTheText) {
  TCallOut callOut;
  std::string text = Sj("こんにちは");
  text = callOut.Toggle(text, Sj("ねこ"));
  EXPECT_EQ(text, Sj("こんにちは＞ねこさん"));
  text = callOut.Toggle(text, Sj("ねこ"));
  EXPECT_EQ(text, Sj("こんにちはねこ"));
  text = callOut.Toggle(text, Sj("ねこ"));
  EXPECT_EQ(text, Sj("こんにちは＞ねこさん"));
  // Another user's call-out is appended to, not replaced.
  EXPECT_EQ(callOut.Toggle(text, "bob"), Sj("こんにちは＞ねこさん＞bobさん"));
}

TEST(CallOut, AHandleEndingInAnIgnoredSuffixGetsNoFooter) {
  TCallOut callOut;
  callOut.SetIgnoredSuffixes({Sj("さん"), Sj("君")});
  EXPECT_EQ(callOut.For(Sj("田中君")), Sj("＞田中君"));
  EXPECT_EQ(callOut.For(Sj("田中")), Sj("＞田中さん"));
  callOut.SetFrame("<", "!");
  EXPECT_EQ(callOut.For("x"), "<x!");
}

TEST(CallOut, EndingsAreMatchedOnWholeCharacters) {
  // "ソ" is 83 5C: its second byte is a backslash; "表" is 95 5C.
  EXPECT_TRUE(EndsWithCharacters(Sj("aソ"), Sj("ソ")));
  EXPECT_FALSE(EndsWithCharacters(Sj("表"), "\\"));
  EXPECT_FALSE(EndsWithCharacters(Sj("ｱ表"), "\x5c"));
  // "ハ" is 83 6E: a handle "n" must not match the second byte.
  TCallOut callOut;
  callOut.SetIgnoredSuffixes({"n"});
  EXPECT_EQ(callOut.For(Sj("ハ")), Sj("＞ハさん"));
}

TEST(CallOut, RemovingCutsBeforeTheLastCallOutMark) {
  TCallOut callOut;
  callOut.SetFrame("@@", "");
  const std::pair<std::string, std::string> cases[] = {
      {Sj("やあ＞ねこさん"), Sj("やあ")},
      {Sj("a>b＞c"), "a>b"},
      {"x>y>z", "x>y"},
      {"hi @@bob", "hi "},
      {Sj("よろしく"), ""},
      {"", ""},
      // "＝" (81 81) then "А" (84 40) hold the bytes 81 84 across two characters: no mark.
      {Sj("＝") + "\x84\x40", ""},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(callOut.Remove(text), expected) << test::Utf(text);
}

TEST(CallOut, IgnoredSuffixesAreTheFilesNonEmptyLines) {
  test::TTempDir dir;
  test::WriteFile(dir.File("IgnoreSuf.txt"), Sj("さん\r\n\r\n君\r\nちゃん"));
  EXPECT_EQ(LoadIgnoredSuffixes(dir.File("IgnoreSuf.txt")),
            (std::vector<std::string>{Sj("さん"), Sj("君"), Sj("ちゃん")}));
  EXPECT_TRUE(LoadIgnoredSuffixes(dir.File("missing.txt")).empty());
}

TEST(InputBox, ReplacesTheSelectionAndKeepsCharactersWhole) {
  TInputBox box;
  box.SetText(Sj("あいう"));
  EXPECT_EQ(box.Caret(), 6);
  box.SetSelection(2, 2);
  EXPECT_EQ(box.SelText(), Sj("い"));
  box.ReplaceSelection("(^^)");
  EXPECT_EQ(box.Text(), Sj("あ(^^)う"));
  EXPECT_EQ(box.Caret(), 6);
  box.SetSelection(1, 2);  // inside "あ" and inside "("... snapped out to whole characters
  EXPECT_EQ(box.SelStart(), 0);
  EXPECT_EQ(box.SelText(), Sj("あ") + "(");
  box.SetSelection(-4, 1000);
  EXPECT_EQ(box.SelText(), box.Text());
}

}  // namespace
}  // namespace corvel
