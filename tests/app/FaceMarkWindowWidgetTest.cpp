// The short-text window of the assembled program: opened from the main menu, it shows the input
// window's list; choosing a text puts it into the input box, the buttons edit the list, and the
// edited list is what the program keeps.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "input/InputBoxWidget.h"
#include "input/InputFormWidget.h"
#include "views/FaceMarkWidget.h"

namespace corvel {
namespace {

using test::Sj;

class FaceMarkWindowTest : public test::TAppWindowsFixture {
 protected:
  void SetUp() override {
    THive seed(dir.File("registry.reg"));
    TRegSettings settings(seed);
    settings.WriteRegInteger("FaceMark", "Count", 3);
    settings.WriteRegString("FaceMark", "Text0", Sj("(^_^)"));
    settings.WriteRegString("FaceMark", "Text1", Sj("よろしく！"));
    settings.WriteRegString("FaceMark", "Text2", Sj("またね"));
    TAppWindowsFixture::SetUp();
  }
  FaceMarkFormWidget* Window() { return windows->FaceMarks(); }
  const TMenuItem& Item() { return *app->Main().Menu().Find("FaceFormVisible"); }
  // Clicks the list's row.
  void ClickRow(int row) {
    QListWidget* list = Window()->FaceMarkList();
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  }
};

TEST_F(FaceMarkWindowTest, AChosenTextGoesIntoTheInputBoxAndTheKeyVariantsClose) {
  Choose("FaceFormVisible");
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_TRUE(Item().checked);
  EXPECT_EQ(Window()->windowTitle(), test::Q("短文入力ｳｨﾝﾄﾞｳ"));
  EXPECT_EQ(Window()->pos(), QPoint(600, 0));  // the default place
  ASSERT_EQ(Window()->FaceMarkList()->count(), 3);
  EXPECT_EQ(Window()->FaceMarkList()->item(1)->text(), test::Q("よろしく！"));
  EXPECT_FALSE(Window()->DeleteButton()->isEnabled());  // nothing selected yet
  // The buttons share the width as the window lays them out.
  const auto places = TFaceMarkForm::ButtonLayout(Window()->width());
  EXPECT_EQ(Window()->UpButton()->geometry().left(), places[2].left);
  EXPECT_EQ(Window()->UpButton()->width(), places[2].width);

  // A double click inserts the text and leaves the window open.
  ClickRow(0);
  EXPECT_TRUE(Window()->DeleteButton()->isEnabled());
  test::Shoot(Window(), "FaceMarkForm.png");
  QListWidget* list = Window()->FaceMarkList();
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                     list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(app->Input().Box().Text(), "(^_^)");
  EXPECT_NE(Window(), nullptr);

  // "@" in the list inserts the selected text, not an at sign, and closes the window.
  ClickRow(1);
  list->setFocus();
  QTest::keyClick(list, '@');
  loop.Advance(10);
  test::Settle();
  EXPECT_EQ(app->Input().Box().Text(), "(^_^)" + Sj("よろしく！"));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(Item().checked);

  // It opens again from the menu, Esc closes it without a text.
  Choose("FaceFormVisible");
  ASSERT_NE(Window(), nullptr);
  QTest::keyClick(Window()->FaceMarkList(), Qt::Key_Escape);
  loop.Advance(10);
  test::Settle();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(app->Input().Box().Text(), "(^_^)" + Sj("よろしく！"));
}

TEST_F(FaceMarkWindowTest, TheButtonsEditTheListAndTheProgramKeepsIt) {
  Choose("FaceFormVisible");
  ASSERT_NE(Window(), nullptr);
  ui.QueueAnswer(Sj("おやすみ"));
  QTest::mouseClick(Window()->AddButton(), Qt::LeftButton);
  ASSERT_EQ(Window()->FaceMarkList()->count(), 4);
  EXPECT_EQ(Window()->FaceMarkList()->currentRow(), 3);  // the new text is selected
  QTest::mouseClick(Window()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Window()->FaceMarkList()->item(2)->text(), test::Q("おやすみ"));
  EXPECT_EQ(Window()->FaceMarkList()->currentRow(), 2);
  ClickRow(0);
  QTest::mouseClick(Window()->DeleteButton(), Qt::LeftButton);
  ASSERT_EQ(Window()->FaceMarkList()->count(), 3);
  EXPECT_FALSE(Window()->DeleteButton()->isEnabled());

  // Unticking the menu item closes the window; the list goes back to the input window.
  Choose("FaceFormVisible");
  loop.Advance(10);
  test::Settle();
  EXPECT_EQ(Window(), nullptr);
  const std::vector<std::string> kept = {Sj("よろしく！"), Sj("おやすみ"), Sj("またね")};
  EXPECT_EQ(app->Input().FaceMarks().items, kept);

  // ... and is written when the program ends.
  windows.reset();
  app.reset();
  THive written(dir.File("registry.reg"));
  TRegSettings settings(written);
  TFaceMarkList read;
  read.Load(settings);
  EXPECT_EQ(read.items, kept);
}

}  // namespace
}  // namespace corvel
