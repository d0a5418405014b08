#include <gtest/gtest.h>

#include "Sjis.h"
#include "TempDir.h"
#include "input/InputBox.h"
#include "platform/ScriptedUiServices.h"
#include "views/FaceMark.h"

namespace corvel {
namespace {
using test::Sj;

// The input window's side: its real input box, the focus and the window reference.
class TInputSide : public IFaceMarkHost {
 public:
  void InsertIntoInputBox(const std::string& text) override { box.ReplaceSelection(text); }
  void FocusInputBox() override { ++focused; }
  void FaceMarkFormClosed() override { closed = true; }
  TInputBox box;
  int focused = 0;
  bool closed = false;
};

class FaceMark : public ::testing::Test {
 protected:
  FaceMark() { list.items = {"(^^)", Sj("よろしく"), "m(_ _)m"}; }
  std::unique_ptr<TFaceMarkForm> Open() {
    return std::make_unique<TFaceMarkForm>(list, side, ui, reg);
  }
  test::TTempDir dir;
  THive hive{dir.File("registry.reg")};
  TRegSettings reg{hive};
  TScriptedUiServices ui;
  TInputSide side;
  TFaceMarkList list;
};

TEST_F(FaceMark, ChoosingPutsTheTextInPlaceOfTheSelection) {
  side.box.SetText(Sj("あいう"));
  side.box.SetSelection(2, 2);
  auto form = Open();
  form->SetItemIndex(0);
  form->ListDoubleClick();
  EXPECT_EQ(side.box.Text(), Sj("あ(^^)う"));
  EXPECT_FALSE(form->Closed());
  EXPECT_TRUE(form->ListKeyPress('@'));  // the text, not an at sign, and the window closes
  EXPECT_EQ(side.box.Text(), Sj("あ(^^)(^^)う"));
  EXPECT_TRUE(form->Closed());
  EXPECT_TRUE(side.closed);
  EXPECT_EQ(side.focused, 2);
  EXPECT_FALSE(form->ListKeyPress('a'));
}

TEST_F(FaceMark, WithAnEmptyListDeleteIsDisabledAndChoosingDoesNothing) {
  list.items.clear();
  auto form = Open();
  EXPECT_FALSE(form->DeleteEnabled());
  form->DeleteButtonClick();
  EXPECT_TRUE(form->ListKeyPress('\r'));
  form->ListDoubleClick();
  EXPECT_EQ(side.box.Text(), "");
  EXPECT_FALSE(form->Closed());
}

TEST_F(FaceMark, EditsGoBackToTheInputWindowsListWhenTheWindowGoes) {
  list.itemIndex = 5;  // remembered from a longer list
  auto form = Open();
  EXPECT_EQ(form->ItemIndex(), 2);
  ui.QueueAnswer(Sj("(*_*)"));
  form->AddButtonClick();
  EXPECT_EQ(ui.Records().back().caption, Sj("短文の登録"));
  EXPECT_EQ(ui.Records().back().text, Sj("短文の登録"));
  EXPECT_EQ(form->ItemIndex(), 3);
  ui.QueueAnswer(std::nullopt);
  form->AddButtonClick();  // cancelled
  form->SetItemIndex(1);
  form->DeleteButtonClick();
  EXPECT_FALSE(form->DeleteEnabled());
  EXPECT_EQ(list.items.size(), 3u);  // the input window's list is untouched while open
  form.reset();
  EXPECT_EQ(list.items, (std::vector<std::string>{"(^^)", "m(_ _)m", Sj("(*_*)")}));
}

TEST_F(FaceMark, UpAndDownMoveTheSelectedItemAndKeepItInView) {
  for (int i = 0; i < 20; ++i) list.items.push_back("t" + std::to_string(i));
  auto form = Open();
  form->SetVisibleRows(5);
  form->SetItemIndex(0);
  form->UpButtonClick();  // the first item stays
  EXPECT_EQ(form->Items()[0], "(^^)");
  form->DownButtonClick();
  EXPECT_EQ(form->Items()[1], "(^^)");
  EXPECT_EQ(form->ItemIndex(), 1);
  form->SetItemIndex(22);
  form->DownButtonClick();  // the last item stays
  EXPECT_EQ(form->Items()[22], "t19");
  form->SetTopIndex(0);
  form->SetItemIndex(10);
  EXPECT_EQ(form->TopIndex(), 6);
  form->SetTopIndex(10);
  form->UpButtonClick();
  EXPECT_EQ(form->Items()[9], "t7");
  EXPECT_EQ(form->ItemIndex(), 9);
  EXPECT_EQ(form->TopIndex(), 9);
}

TEST_F(FaceMark, EscapeFocusesTheInputBoxAndClosesAndTheBoundsAreKept) {
  auto form = Open();
  EXPECT_EQ(form->Bounds().left, 600);
  EXPECT_EQ(form->Bounds().height, 300);
  form->SetBounds({10, 20, 120, 200});
  form->EscapePressed();
  EXPECT_TRUE(side.closed);
  EXPECT_EQ(side.focused, 1);
  form.reset();
  auto again = Open();
  EXPECT_EQ(again->Bounds().top, 20);
  EXPECT_EQ(again->Bounds().width, 120);
}

TEST_F(FaceMark, TheButtonsShareTheWidth) {
  using P = TFaceMarkForm::TButtonPlace;
  EXPECT_EQ(TFaceMarkForm::ButtonLayout(100),
            (std::array<P, 4>{P{0, 20}, P{24, 20}, P{49, 20}, P{74, 20}}));
  EXPECT_EQ(TFaceMarkForm::ButtonLayout(103),
            (std::array<P, 4>{P{0, 20}, P{24, 20}, P{50, 20}, P{76, 20}}));
}

}  // namespace
}  // namespace corvel
