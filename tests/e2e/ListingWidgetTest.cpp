// The list windows over a real listing: the windowed program in this process with the simulated
// host and an engine stand-in as processes. In a band, the user list window's "全ﾕｰｻﾞｰ" asks the
// host for its users; the listing fills both pick lists and the user list; a member moved to a
// group from the user list's pop-up is recorded and joins the picked list with the group shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "E2eWorld.h"
#include "WindowedRun.h"
#include "Sjis.h"
#include "app/AppDialogsWidget.h"
#include "app/AppWidgets.h"
#include "app/Config2Widget.h"
#include "app/ConsoleProgram.h"
#include "platform/InstanceLock.h"
#include "platform/QtEventLoop.h"
#include "platform/ScriptedUiServices.h"
#include "platform/SystemFolders.h"
#include "views/CorvelViewWidget.h"
#include "views/MainFormWidget.h"
#include "views/UserFormWidget.h"

namespace corvel::e2e {
namespace {

using corvel::test::Sj;

bool Holds(QAbstractItemModel& model, int column, const QString& text) {
  for (int r = 0; r < model.rowCount(); ++r)
    if (model.data(model.index(r, column)).toString() == text) return true;
  return false;
}

TEST(ListWindows, AHostListingFillsThePickListsAndTheUserList) {
  TE2eWorld world;
  ASSERT_TRUE(world.Ready());
  TRawMember bob(world.Port(), "BOB00002", "bob");
  ASSERT_TRUE(bob.LogOn()) << bob.Transcript();
  ASSERT_TRUE(bob.EnterBand("BANDA", 1)) << bob.Transcript();

  {
    TWindowedRun run;
    TCorvelApp& app = run.App();
    TAppWidgets& windows = run.Windows();
    ASSERT_TRUE(run.IntoBand(1));

    // The user list's all-users button asks the host; its listing fills the lists.
    UserFormWidget& users = windows.Users();
    ASSERT_TRUE(users.isVisible());
    QPushButton* all = users.BottomButton(0);
    EXPECT_EQ(all->text(), QString::fromUtf8("全ﾕｰｻﾞｰ"));
    QTest::mouseClick(all, Qt::LeftButton);
    ListGridWidget& allViewer = windows.Main().List(TMainForm::TList::All);
    ASSERT_TRUE(ServeUntil([&] {
      return Holds(*allViewer.model(), TMainForm::ccID, "BOB00002") &&
             Holds(*users.List().model(), ucID, "BOB00002");
    })) << app.Main().AllViewer().RowCount();
    EXPECT_EQ(allViewer.model()->rowCount(), app.Main().AllViewer().RowCount());
    EXPECT_EQ(users.List().model()->rowCount(), app.Users().UserList().RowCount());
    EXPECT_EQ(users.ChannelBar().Button(1)->palette().color(QPalette::ButtonText), QColor(Qt::red));

    // Bob moved to group A from the user list's pop-up: recorded, and picked.
    const int row = app.Users().UserList().FindRow(ucID, "BOB00002");
    const QPoint at = users.List().visualRect(users.List().model()->index(row, ucID)).center();
    QTest::mouseClick(users.List().viewport(), Qt::LeftButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, users.List().viewport()->mapToGlobal(at));
    QApplication::sendEvent(users.List().viewport(), &menu);
    QAction* groupA = users.UserPopup().findChild<QAction*>(QStringLiteral("ChangeGroupA"));
    ASSERT_NE(groupA, nullptr);
    groupA->trigger();
    users.UserPopup().hide();
    ASSERT_TRUE(app.Ids().FindData("BOB00002"));
    EXPECT_EQ(app.Ids().GetGroup(), "A");
    ListGridWidget& picked = windows.Main().List(TMainForm::TList::Picked);
    EXPECT_TRUE(Holds(*picked.model(), TMainForm::ccID, "BOB00002"));
    QApplication::processEvents();
    QDir().mkpath(CORVEL_SCREENSHOT_DIR);
    users.grab().save(QStringLiteral(CORVEL_SCREENSHOT_DIR "/user-list-window-listing.png"));

    windows.CloseUnattended();
    EXPECT_TRUE(windows.Closed());
  }
  world.KillEngines();
}

}  // namespace
}  // namespace corvel::e2e
