// The windows the settings hide at start (the main window, the page list window, the user list
// window) get their widget when their model first shows them: in the place the model holds
// (moved by the window lock meanwhile), with what arrived while they had none, and the main
// menu on the frame that carries it. The windows opened on demand come up when their model
// opens them.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTest>
#include <functional>

#include "AppWindowsFixture.h"
#include "Sjis.h"
#include "host/HostForms.h"
#include "pages/PageFormWidget.h"

namespace corvel {
namespace {

using test::Sj;

// A frame's place (its frame's corner) and client size.
QRect Bounds(const QWidget& frame) {
  return {frame.pos(), frame.size()};
}

// The top-level window of that name on the screen, or null.
QWidget* ShownWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

using HiddenWindowsTest = test::TAppWindowsFixture;

TEST_F(HiddenWindowsTest, AWindowOpenedOnDemandComesUpWhenItsModelOpensIt) {
  const struct {
    const char* window;
    std::function<void()> open;
  } cases[] = {
      {"ResultForm", [this] { Choose("ListData"); }},
      {"AutoPilotForm", [this] { Choose("UserCheck"); }},
      {"SelectCHForm", [this] { app->RoomSelection().Open(); }},
      {"Config2Form",
       [this] {
         app->Link().SetSelect("NIFTY");  // a connection target: no engine settings on the way
         Choose("Navigation");
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownWindow(c.window), nullptr) << c.window;
    c.open();
    test::Settle();
    EXPECT_NE(ShownWindow(c.window), nullptr) << c.window;
  }
}

TEST_F(HiddenWindowsTest, ThePageListGetsItsWidgetWhenShownWithThePagesAndThePlaceOfMeanwhile) {
  ASSERT_FALSE(app->Main().Settings().PageFormVisible);
  EXPECT_FALSE(windows->PagesMade());
  EXPECT_FALSE(windows->MainMade());  // hidden by default: the user list carries the menu

  // A page arrives and the lock moves every window while the page list has no widget.
  app->Link().OnReceive(host::JobPageHeader(12, "ABC01234", Sj("はなこ")));
  app->Link().OnReceive(Sj("こんにちは"));
  loop.Advance(50);
  test::Settle();
  const TPageForm& pages = app->Pages();
  const QPoint before(pages.Left, pages.Top);
  app->Main().SetLockWindow(true);
  windows->Users().move(windows->Users().pos() + QPoint(15, 25));
  test::Settle();
  EXPECT_EQ(QPoint(pages.Left, pages.Top), before + QPoint(15, 25));
  EXPECT_FALSE(windows->PagesMade());

  Choose("PageFormVisible");
  ASSERT_TRUE(windows->PagesMade());
  PageFormWidget& frame = windows->Pages();
  EXPECT_TRUE(frame.isVisible());
  EXPECT_EQ(Bounds(frame), QRect(pages.Left, pages.Top, pages.Width, pages.Height));
  EXPECT_EQ(frame.pos(), before + QPoint(15, 25));
  const QAbstractItemModel* stack = frame.List(TPageForm::gkPageStack).model();
  ASSERT_EQ(stack->rowCount(), 1);
  EXPECT_EQ(stack->index(0, TPageForm::scMessage).data().toString(), test::Q("こんにちは"));

  // From now on the widget follows the model as always.
  Choose("PageFormVisible");
  EXPECT_FALSE(frame.isVisible());
  windows->Users().move(windows->Users().pos() + QPoint(5, 5));
  test::Settle();
  EXPECT_EQ(frame.pos(), before + QPoint(20, 30));
}

TEST_F(HiddenWindowsTest, TheMainWindowShownFromTheUserListTakesTheMenuInItsStoredBounds) {
  ASSERT_FALSE(windows->MainMade());
  ASSERT_TRUE(windows->Users().MenuBar().isVisible());
  Choose("MainFormVisible");
  ASSERT_TRUE(windows->MainMade());
  MainFormWidget& frame = windows->Main();
  EXPECT_TRUE(frame.isVisible());
  const TMainFormSettings& s = app->Main().Settings();
  EXPECT_EQ(Bounds(frame), QRect(s.Left, s.Top, s.Width, s.Height));
  EXPECT_TRUE(frame.MenuBar().isVisible());
  EXPECT_FALSE(windows->Users().MenuBar().isVisible());
  ASSERT_NE(frame.MenuBar().Action("PageFormVisible"), nullptr);
  EXPECT_FALSE(frame.MenuBar().Action("PageFormVisible")->isChecked());
}

// The main window shown and the user list hidden by the settings.
class HiddenUserListTest : public test::TAppWindowsFixture {
 protected:
  HiddenUserListTest() {
    THive seed(dir.File("registry.reg"));
    TRegSettings settings(seed);
    settings.WriteRegBool("View", "MainForm", true);
    settings.WriteRegBool("View", "UserForm", false);
  }
};

TEST_F(HiddenUserListTest, TheUserListGetsItsWidgetWhenShownInItsStoredBounds) {
  ASSERT_TRUE(windows->MainMade());
  EXPECT_TRUE(windows->Main().isVisible());
  EXPECT_FALSE(windows->UsersMade());
  Choose("UserFormVisible");
  ASSERT_TRUE(windows->UsersMade());
  UserFormWidget& frame = windows->Users();
  EXPECT_TRUE(frame.isVisible());
  const TFormBounds b = app->Users().Bounds();
  EXPECT_EQ(Bounds(frame), QRect(b.Left, b.Top, b.Width, b.Height));
  EXPECT_FALSE(frame.MenuBar().isVisible());  // the main window carries the menu
  EXPECT_TRUE(frame.List().isVisible());
}

}  // namespace
}  // namespace corvel
