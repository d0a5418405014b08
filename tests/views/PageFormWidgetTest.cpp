#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <memory>

#include "Sjis.h"
#include "TempDir.h"
#include "data/PickEngine.h"
#include "pages/PageFormWidget.h"
#include "platform/FakeEventLoop.h"
#include "platform/Hive.h"
#include "platform/QtScreens.h"
#include "platform/ScriptedUiServices.h"
#include "settings/GenRegist.h"
#include "views/MainFormWidget.h"

namespace corvel {
namespace {
using test::Sj;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class PageListWindowTest : public ::testing::Test {
 protected:
  PageListWindowTest() {
    settings.WriteRegBool("View", "PageForm", true);
    settings.WriteRegBool("View", "MainForm", true);
    for (int i = 0; i < 50; ++i) longMessage += Sj("長");
    Start();
  }
  ~PageListWindowTest() override { Stop(); }
  void Start() {
    main = std::make_unique<TMainForm>(settings, ui, loop, ids, &screens);
    pages = std::make_unique<TPageForm>(settings, loop, ids, *main);
    mainFrame = std::make_unique<MainFormWidget>(*main, loop);
    frame = std::make_unique<PageFormWidget>(*pages, *main, loop);
    frame->resize(534, 140);
    Settle();
  }
  void Stop() {
    frame.reset();
    mainFrame.reset();
    pages.reset();
    main.reset();
  }
  ListGridWidget& List(TPageForm::TGridKind kind) { return frame->List(kind); }
  int Rows(TPageForm::TGridKind kind) { return List(kind).model()->rowCount(); }
  QPoint CellPoint(TPageForm::TGridKind kind, int row, int column) {
    return List(kind).visualRect(List(kind).model()->index(row, column)).center();
  }
  void Hover(TPageForm::TGridKind kind, QPoint at) {
    QWidget* viewport = List(kind).viewport();
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }

  test::TTempDir dir;
  TProgramFolder folder{dir.Path()};
  TScriptedUiServices ui;
  FakeEventLoop loop;
  THive hive{dir.File("registry.reg")};
  TRegSettings settings{hive};
  TPickData ids{folder, ui, loop};
  QtScreens screens;  // the screens Qt has, as the program gives them
  std::string longMessage;
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TPageForm> pages;
  std::unique_ptr<MainFormWidget> mainFrame;
  std::unique_ptr<PageFormWidget> frame;
};

TEST_F(PageListWindowTest, AReceivedPageAppearsInTheThreeGridsAndALongOneShowsItsHint) {
  ASSERT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), QString::fromUtf8("PAGE一覧ｳｨﾝﾄﾞｳ"));
  EXPECT_EQ(frame->ShownPane(), 1);  // by partner
  pages->DrawLine("  5", "AAA00001", Sj("こんにちは"), Sj("はなこ"));
  Settle();
  EXPECT_EQ(Rows(TPageForm::gkPageStack), 1);
  ASSERT_EQ(Rows(TPageForm::gkIDList), 1);
  EXPECT_EQ(Rows(TPageForm::gkPageList), 0);
  // The partner chosen, its pages show; a further page of the partner joins every grid.
  QTest::mouseClick(List(TPageForm::gkIDList).viewport(), Qt::LeftButton, {},
                    CellPoint(TPageForm::gkIDList, 0, TPageForm::icID));
  EXPECT_EQ(Rows(TPageForm::gkPageList), 1);
  pages->DrawLine("  5", "AAA00001", longMessage, Sj("はなこ"));
  Settle();
  EXPECT_EQ(Rows(TPageForm::gkPageStack), 2);
  EXPECT_EQ(Rows(TPageForm::gkIDList), 1);
  ASSERT_EQ(Rows(TPageForm::gkPageList), 2);
  ListGridWidget& view = List(TPageForm::gkPageList);
  EXPECT_TRUE(view.isColumnHidden(TPageForm::vcID));
  EXPECT_FALSE(view.isColumnHidden(TPageForm::vcMessage));
  // The short message fits its cell: no hint; the long one does not: the hint shows it in full.
  Hover(TPageForm::gkPageList, CellPoint(TPageForm::gkPageList, 0, TPageForm::vcMessage));
  EXPECT_FALSE(frame->Hint().isVisible());
  const QPoint longCell = CellPoint(TPageForm::gkPageList, 1, TPageForm::vcMessage);
  Hover(TPageForm::gkPageList, longCell);
  ASSERT_TRUE(frame->Hint().isVisible());
  EXPECT_EQ(pages->HintForm().Text(), longMessage);
  const QRect cell = view.visualRect(view.model()->index(1, TPageForm::vcMessage));
  const QPoint cellOnScreen = view.viewport()->mapToGlobal(cell.topLeft());
  EXPECT_EQ(frame->Hint().geometry().topLeft(), cellOnScreen);
  EXPECT_GT(frame->Hint().width(), cell.width());
  EXPECT_TRUE(frame->Hint().windowFlags().testFlag(Qt::FramelessWindowHint));
  QDir().mkpath(CORVEL_SCREENSHOT_DIR);
  frame->grab().save(QString(CORVEL_SCREENSHOT_DIR) + "/page-list-window.png");
  frame->Hint().grab().save(QString(CORVEL_SCREENSHOT_DIR) + "/page-list-hint.png");
  // Gone when the mouse moves to the time cell, and when it leaves the grid.
  Hover(TPageForm::gkPageList, CellPoint(TPageForm::gkPageList, 1, TPageForm::vcTime));
  EXPECT_FALSE(frame->Hint().isVisible());
  Hover(TPageForm::gkPageList, longCell);
  ASSERT_TRUE(frame->Hint().isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view.viewport(), &leave);
  EXPECT_FALSE(frame->Hint().isVisible());
  // Without the by-partner view the page stack shows.
  mainFrame->MenuBar().Action("IDListCheck")->trigger();
  EXPECT_EQ(frame->ShownPane(), 0);
}

TEST_F(PageListWindowTest, ThePartnerListSortsByAHeaderClickAndTheLayoutSurvivesARestart) {
  pages->DrawLine("  7", "CCC00003", "c", "zeta");
  pages->DrawLine("  5", "BBB00002", "b", "alpha");
  pages->DrawLine("  9", "AAA00001", "a", "mid");
  Settle();
  QHeaderView* h = List(TPageForm::gkIDList).horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                    QPoint(h->sectionViewportPosition(TPageForm::icID) + 5, h->height() / 2));
  EXPECT_EQ(pages->IDList().SortColumn(), TPageForm::icID);
  QAbstractItemModel& m = *List(TPageForm::gkIDList).model();
  EXPECT_EQ(m.data(m.index(0, TPageForm::icID)).toString(), "AAA00001");
  EXPECT_EQ(m.data(m.index(2, TPageForm::icID)).toString(), "CCC00003");
  // The partner pane above the pages, from the pop-up.
  QContextMenuEvent menu(
      QContextMenuEvent::Mouse, CellPoint(TPageForm::gkIDList, 0, 1),
      List(TPageForm::gkIDList).viewport()->mapToGlobal(CellPoint(TPageForm::gkIDList, 0, 1)));
  QApplication::sendEvent(List(TPageForm::gkIDList).viewport(), &menu);
  ASSERT_TRUE(frame->Popup().isVisible());
  EXPECT_NE(frame->Popup().findChild<QAction*>("Page1"), nullptr);
  frame->Popup().findChild<QAction*>("VerticalViewer")->trigger();
  frame->Popup().hide();
  EXPECT_EQ(frame->Separator().orientation(), Qt::Vertical);
  frame->move(30, 40);
  Settle();
  Stop();
  Start();
  EXPECT_EQ(pages->IDList().SortColumn(), TPageForm::icID);
  EXPECT_EQ(frame->Separator().orientation(), Qt::Vertical);
  EXPECT_EQ(frame->pos(), QPoint(30, 40));
}

TEST_F(PageListWindowTest, TheShowMenuAndTheWindowLockMoveIt) {
  main->ToggleWindow("PageFormVisible");
  EXPECT_FALSE(frame->isVisible());
  main->ToggleWindow("PageFormVisible");
  EXPECT_TRUE(frame->isVisible());
  // Closed by the user: hidden, and the item unticked.
  frame->close();
  EXPECT_FALSE(frame->isVisible());
  EXPECT_FALSE(mainFrame->MenuBar().Action("PageFormVisible")->isChecked());
  main->ToggleWindow("PageFormVisible");
  const QPoint before = frame->pos();
  main->SetLockWindow(true);
  mainFrame->move(mainFrame->pos() + QPoint(15, 25));
  Settle();
  EXPECT_EQ(frame->pos(), before + QPoint(15, 25));
  EXPECT_EQ(pages->Left, before.x() + 15);
}

TEST_F(PageListWindowTest, AWindowPlacedOffEveryScreenComesBack) {
  Stop();
  settings.WriteRegInteger("Window", "P-Left", -5000);
  settings.WriteRegInteger("Window", "P-Top", 90000);
  Start();
  // The screens reach the window's bounds as Qt has them: each screen's available area.
  std::vector<TScreenRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect r = s->availableGeometry();
    areas.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  ASSERT_FALSE(areas.empty());
  EXPECT_EQ(screens.WorkAreas(), areas);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.intersects(frame->geometry()));
  EXPECT_EQ(frame->pos(), QPoint(screen.left(), screen.bottom() + 1 - pages->Height));
}

}  // namespace
}  // namespace corvel
