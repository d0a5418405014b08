#include <gtest/gtest.h>

#include "MainFormFakes.h"
#include "views/FormBounds.h"
#include "views/MainFormLock.h"

namespace corvel {
namespace {

TEST(FormBounds, OnOneScreenOnlyWindowsOffItMove) {
  const std::vector<TScreenRect> screen{{0, 0, 800, 600}};
  struct Case {
    TFormBounds in, out;
  } cases[] = {
      {{10, 20, 300, 200}, {10, 20, 300, 200}},
      {{-299, -199, 300, 200}, {-299, -199, 300, 200}},  // still partly on the screen
      {{-301, -201, 300, 200}, {0, 0, 300, 200}},
      {{801, 601, 300, 200}, {500, 400, 300, 200}},
      {{800, 600, 300, 200}, {800, 600, 300, 200}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepOnScreen(c.in, screen), c.out) << c.in.Left;
  EXPECT_EQ(KeepOnScreen({2000, 10, 300, 200}, {}), (TFormBounds{724, 10, 300, 200}))
      << "without screens: one of 1024 by 768";
}

// The primary screen on the left, a second one to its right whose work area starts lower and
// ends higher (a dock above, a task bar below).
class TwoScreens : public ::testing::Test {
 protected:
  const std::vector<TScreenRect> screens{{0, 0, 1000, 800}, {1000, 100, 800, 600}};
};

TEST_F(TwoScreens, AWindowIsKeptOnTheScreenItIsOn) {
  struct Case {
    const char* what;
    TFormBounds in, out;
  } cases[] = {
      {"on the right screen", {1200, 200, 300, 200}, {1200, 200, 300, 200}},
      {"partly off the right screen's right edge", {1650, 200, 300, 200}, {1650, 200, 300, 200}},
      {"past the right screen's right edge", {1850, 200, 300, 200}, {1500, 200, 300, 200}},
      {"below the right screen's work area", {1200, 750, 300, 200}, {1200, 500, 300, 200}},
      {"above the right screen's work area", {1200, -150, 300, 200}, {1200, 100, 300, 200}},
      {"between the screens, mostly on the right", {900, 200, 300, 200}, {900, 200, 300, 200}},
      {"between the screens, only the left one under it",
       {900, 750, 300, 200},
       {900, 750, 300, 200}},
      {"left of every screen", {-500, 300, 300, 200}, {0, 300, 300, 200}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepOnScreen(c.in, screens), c.out) << c.what;
}

TEST_F(TwoScreens, TheScreenOfAWindowHoldsMostOfItOrIsTheNearest) {
  EXPECT_EQ(ScreenOf({100, 100, 300, 200}, screens), 0u);
  EXPECT_EQ(ScreenOf({900, 200, 300, 200}, screens), 1u);
  EXPECT_EQ(ScreenOf({750, 200, 300, 200}, screens), 0u);
  EXPECT_EQ(ScreenOf({2500, 300, 300, 200}, screens), 1u);
  EXPECT_EQ(ScreenOf({-800, 300, 300, 200}, screens), 0u);
}

// The lock moves the others by the displacement; one it would push off every screen stays on
// the one it was taken to, at its edge.
TEST_F(TwoScreens, TheWindowLockKeepsTheWindowsItMovesOnTheScreens) {
  const TFixedScreens fixed(screens);
  TWindowLock lock(&fixed);
  test::TFakeWindow main(1100, 150, 300, 200), terminal(1450, 150, 300, 200),
      users(1100, 400, 300, 200);
  lock.SetWindow(TLockedWindow::Main, &main);
  lock.SetWindow(TLockedWindow::Terminal, &terminal);
  lock.SetWindow(TLockedWindow::UserList, &users);
  lock.SetLocked(true);
  main.MoveTo(1500, 150);
  lock.Moved(TLockedWindow::Main, 1500, 150);
  EXPECT_EQ(users.Left(), 1500) << "still on the right screen: moved as far as the main window";
  EXPECT_EQ(terminal.Left(), 1500) << "would have passed the right edge: kept at it";
  EXPECT_EQ(terminal.Top(), 150);
  main.MoveTo(1000, 150);
  lock.Moved(TLockedWindow::Main, 1000, 150);
  EXPECT_EQ(terminal.Left(), 1000) << "the lock's next move starts where the window is";
}

}  // namespace
}  // namespace corvel
