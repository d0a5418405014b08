#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <random>

#include "platform/FakeEventLoop.h"
#include "views/ListGridWidget.h"

namespace corvel {
namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::vector<std::string> GridColumn(const TListGrid& g, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.Cell(r, column));
  return out;
}

std::vector<std::string> ModelColumn(const QAbstractItemModel& m, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < m.rowCount(); ++r)
    out.push_back(m.data(m.index(r, column), Qt::DisplayRole).toString().toStdString());
  return out;
}

std::vector<int> ViewSelection(const QTableView& view) {
  std::vector<int> rows;
  for (const QModelIndex& i : view.selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Every kind of change of the grid, checked by Qt's model tester as it happens; after each, the
// model shows exactly the grid's rows.
TEST(ListGridModel, FollowsEveryChangeOfTheGridAsQtExpects) {
  TListGrid grid(2);
  TListGridModel model(grid);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  int resets = 0, inserts = 0;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
  auto same = [&](const char* step) {
    EXPECT_EQ(ModelColumn(model, 0), GridColumn(grid, 0)) << step;
    EXPECT_EQ(ModelColumn(model, 1), GridColumn(grid, 1)) << step;
  };
  std::mt19937 random(7);
  for (int i = 0; i < 40; ++i) grid.AddRow({std::to_string(random() % 100), std::to_string(i)});
  same("sorted inserts");
  EXPECT_EQ(inserts, 40);
  EXPECT_EQ(resets, 0);
  grid.SetSortDirection(-1);
  same("reversed");
  for (int i = 0; i < 10; ++i)
    grid.AddRow({std::to_string(random() % 100), "d" + std::to_string(i)});
  same("inserts while descending");
  grid.DeleteRow(3);
  grid.DeleteRow(grid.RowCount() - 1);
  same("deleted rows");
  grid.AddRow({"x", "dup"});
  grid.AddRow({"y", "dup"});
  EXPECT_EQ(grid.DeleteRowsByCell(1, "dup"), 2);
  same("deleted by cell");
  grid.SetCell(5, 0, "000");  // the sort cell: the row moves
  grid.SetCell(6, 1, "changed");
  same("cells changed");
  grid.ClickHeader(1);
  same("sorted by the other column");
  const int insertsBefore = inserts, resetsBefore = resets;
  grid.BeginUpdate();
  grid.BeginUpdate();
  for (int i = 0; i < 100; ++i) grid.AddRow({"b", "burst" + std::to_string(i)});
  grid.DeleteRow(0);
  grid.EndUpdate();
  EXPECT_EQ(resets, resetsBefore) << "nothing is told before the outermost end";
  EXPECT_EQ(model.rowCount(), 48) << "Qt keeps the count it was told";
  grid.EndUpdate();
  EXPECT_EQ(resets, resetsBefore + 1);
  EXPECT_EQ(inserts, insertsBefore);
  same("a burst");
  grid.Clear();
  same("cleared");
}

class ListGridWidgetTest : public ::testing::Test {
 protected:
  // The view's pixels as the window shows them (the offscreen screen keeps the window's
  // backing store), and as a full repaint of the view draws them.
  QImage OnScreen() {
    const QPoint at = view->viewport()->mapTo(view.get(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(view->winId(), at.x(), at.y(), view->viewport()->width(),
                     view->viewport()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  void ExpectAsRepainted(const char* what) {
    const QImage shown = OnScreen();
    view->viewport()->update();
    Settle();
    EXPECT_EQ(shown, OnScreen()) << what;
  }
  ListGridWidgetTest() {
    for (int c = 0; c < 3; ++c) grid.SetColumnTitle(c, "C" + std::to_string(c));
    grid.SetColumnWidth(0, 40);
    grid.SetColumnWidth(1, 60);
    grid.SetColumnWidth(2, 9999);
    for (const char* s : {"delta", "alpha", "Charlie", "bravo"}) grid.AddRow({s, s, s});
    view = std::make_unique<ListGridWidget>(grid, loop);
    view->resize(300, 200);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  QPoint HeaderPoint(int column) {
    QHeaderView* h = view->horizontalHeader();
    return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
  }
  QPoint RowPoint(int row) { return view->visualRect(view->model()->index(row, 1)).center(); }

  FakeEventLoop loop;
  TListGrid grid{3};
  std::unique_ptr<ListGridWidget> view;
};

TEST_F(ListGridWidgetTest, HeaderClicksSortAsTheGridSortsAndShowTheIndicator) {
  QHeaderView* h = view->horizontalHeader();
  EXPECT_EQ(ModelColumn(*view->model(), 0),
            (std::vector<std::string>{"alpha", "bravo", "Charlie", "delta"}));
  EXPECT_EQ(h->sortIndicatorSection(), 0);
  grid.SetCell(0, 1, "zz");
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, HeaderPoint(1));
  EXPECT_EQ(grid.SortColumn(), 1);
  EXPECT_EQ(ModelColumn(*view->model(), 1),
            (std::vector<std::string>{"bravo", "Charlie", "delta", "zz"}));
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, HeaderPoint(1));
  EXPECT_EQ(grid.SortDirection(), -1);
  EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
  EXPECT_EQ(ModelColumn(*view->model(), 1),
            (std::vector<std::string>{"zz", "delta", "Charlie", "bravo"}));
  // A click during a burst: the order shows once the burst ends.
  grid.BeginUpdate();
  grid.AddRow({"e", "echo", "e"});
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, HeaderPoint(2));
  Settle();
  grid.EndUpdate();
  EXPECT_EQ(ModelColumn(*view->model(), 2), GridColumn(grid, 2));
  EXPECT_EQ(h->sortIndicatorSection(), 2);
}

TEST_F(ListGridWidgetTest, ADraggedWidthGoesToTheGridAndStoredWidthsStayUsable) {
  QHeaderView* h = view->horizontalHeader();
  EXPECT_EQ(h->sectionSize(0), 40);
  EXPECT_EQ(h->sectionSize(1), 60);
  // Placed by the program, a width is not the user's.
  h->resizeSection(0, 70);
  EXPECT_EQ(grid.ColumnWidth(0), 40);
  // Dragged by the user, it is.
  const QPoint edge(h->sectionViewportPosition(1) + h->sectionSize(1) - 1, h->height() / 2);
  QTest::mousePress(h->viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(h->viewport(), edge + QPoint(25, 0));
  QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, edge + QPoint(25, 0));
  EXPECT_EQ(grid.ColumnWidth(1), h->sectionSize(1));
  EXPECT_GT(grid.ColumnWidth(1), 60);
  // Widths of 0 and 100,000 are kept, and shown so that the column can be seen and dragged.
  grid.SetColumnWidth(0, 0);
  grid.SetColumnWidth(1, 100000);
  EXPECT_EQ(h->sectionSize(0), ListGridWidget::kMinWidth);
  EXPECT_EQ(h->sectionSize(1), ListGridWidget::kMaxWidth);
  EXPECT_EQ(grid.ColumnWidth(0), 0);
  EXPECT_EQ(grid.ColumnWidth(1), 100000);
  EXPECT_GE(h->sectionSize(2), ListGridWidget::kMinWidth);  // the last column still shows
}

TEST_F(ListGridWidgetTest, TheViewMirrorsTheGridsSelectionAndTheUsersChoiceGoesToTheGrid) {
  grid.SetSelected(2, true);
  EXPECT_EQ(ViewSelection(*view), std::vector<int>{2});
  std::vector<int> clicked;
  view->OnRowClicked = [&](int row, Qt::KeyboardModifiers) { clicked.push_back(row); };
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(0));
  EXPECT_EQ(grid.SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(clicked, std::vector<int>{0});
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(3));
  EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{0, 3}));
  // The keys move the selection as the list does.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(1));
  QTest::keyClick(view.get(), Qt::Key_Down);
  EXPECT_EQ(grid.SelectedRows(), std::vector<int>{2});
  // A row inserted before the selection moves it down with it.
  grid.AddRow({"aaa", "aaa", "aaa"});
  EXPECT_EQ(grid.SelectedRows(), std::vector<int>{3});
  EXPECT_EQ(ViewSelection(*view), std::vector<int>{3});
  // A key the owner takes does not move anything.
  view->OnKey = [](const QKeyEvent& k) { return k.key() == Qt::Key_Down; };
  QTest::keyClick(view.get(), Qt::Key_Down);
  EXPECT_EQ(grid.SelectedRows(), std::vector<int>{3});
}

TEST_F(ListGridWidgetTest, RowMarksAreDrawnAtTheRowsTopLeftCorner) {
  view->Marks = [](int row) { return TGridRowMarks{row == 1, row == 1 || row == 2}; };
  view->viewport()->update();
  const QImage shot = view->viewport()->grab().toImage();
  auto at = [&](int row, int dx) {
    const QRect r = view->visualRect(view->model()->index(row, 0));
    return QColor(shot.pixel(r.left() + dx + 2, r.top() + 2));
  };
  EXPECT_EQ(at(1, 0), QColor(Qt::red));
  EXPECT_EQ(at(1, 6), QColor(Qt::green));
  EXPECT_EQ(at(2, 6), QColor(Qt::green));
  EXPECT_NE(at(2, 0), QColor(Qt::red));
  EXPECT_NE(at(0, 0), QColor(Qt::red));
  EXPECT_NE(at(0, 6), QColor(Qt::green));
}

// Records the regions the viewport paints.
class TPaintLog : public QObject {
 public:
  explicit TPaintLog(QWidget* w) { w->installEventFilter(this); }
  QRegion painted;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      painted += static_cast<QPaintEvent*>(event)->region();
      ++paints;
    }
    return false;
  }
};

// A row repaints only what it moves or changes: a row sorted in below the shown rows repaints
// none of them (the scroll range still grows), one sorted in among them repaints from its place
// down, a changed cell its row; and what is painted is the grid's text.
TEST_F(ListGridWidgetTest, RowsRepaintOnlyTheShownRowsTheyMoveOrChange) {
  for (int i = 0; i < 60; ++i) grid.AddRow({"m" + std::to_string(100 + i), "x", "y"});
  Settle();
  const int h = view->verticalHeader()->defaultSectionSize();
  const int height = view->viewport()->height();
  ASSERT_LT(height, 60 * h) << "the rows fill more than the view";
  grid.SetSelected(5, true);  // a highlighted row moves with the others
  Settle();
  TPaintLog log(view->viewport());
  const int maximum = view->verticalScrollBar()->maximum();
  grid.AddRow({"zzz", "x", "y"});
  Settle();
  EXPECT_EQ(log.paints, 0) << "a row below the shown ones";
  EXPECT_EQ(view->verticalScrollBar()->maximum(), maximum + 1);

  // The rows below a new one move down: only the new row is painted.
  grid.AddRow({"Bz", "new", "y"});  // after "alpha" and "bravo": row 2
  ASSERT_EQ(grid.Cell(2, 1), "new");
  Settle();
  EXPECT_EQ(log.painted.boundingRect(), QRect(0, 2 * h, view->viewport()->width(), h));
  ExpectAsRepainted("the moved rows show what a full repaint shows");
  // Rows removed above the shown ones, among them, and the first shown one.
  view->verticalScrollBar()->setValue(10);
  Settle();
  grid.DeleteRow(3);
  grid.DeleteRow(12);
  grid.DeleteRow(10);
  grid.AddRow({"A0", "top", "y"});
  Settle();
  ExpectAsRepainted("rows removed and one come at the top");
  view->verticalScrollBar()->setValue(0);
  Settle();

  log.painted = {};
  grid.SetCell(3, 1, "changed");
  Settle();
  EXPECT_EQ(log.painted.boundingRect(), QRect(0, 3 * h, view->viewport()->width(), h));

  // The changed cell shows ink where its text starts; an emptied cell none.
  grid.SetCell(4, 1, "");
  Settle();
  const QImage shot = view->viewport()->grab().toImage();
  const QColor background = shot.pixelColor(view->viewport()->width() - 2, 3 * h + h / 2);
  auto inked = [&](int row) {
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    for (int x = cell.left() + 2; x < cell.left() + 14; ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        if (shot.pixelColor(x, y) != background) return true;
    return false;
  };
  EXPECT_TRUE(inked(3));
  EXPECT_FALSE(inked(4));
}

// Among thousands of rows one more does not move the slider: the scroll bar is not repainted
// for it, but is when it scrolls.
TEST_F(ListGridWidgetTest, TheScrollBarRepaintsWhenItsSliderMoves) {
  grid.BeginUpdate();
  for (int i = 0; i < 5000; ++i) grid.AddRow({"r" + std::to_string(i), "x", "y"});
  grid.EndUpdate();
  Settle();
  QScrollBar* bar = view->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  TPaintLog log(bar);
  const int maximum = bar->maximum();
  grid.AddRow({"zz", "x", "y"});
  Settle();
  EXPECT_EQ(bar->maximum(), maximum + 1);
  EXPECT_EQ(log.paints, 0);
  bar->setValue(bar->maximum());
  Settle();
  EXPECT_GT(log.paints, 0);
  EXPECT_EQ(view->rowAt(view->viewport()->height() - 1), grid.RowCount() - 1)
      << "the view scrolled with its bar";
}

TEST_F(ListGridWidgetTest, TenThousandRowsInOneBurstAndOneByOneStayUsable) {
  grid.BeginUpdate();
  for (int i = 0; i < 10000; ++i) grid.AddRow({std::to_string(i), "x", "y"});
  grid.EndUpdate();
  EXPECT_EQ(view->model()->rowCount(), 10004);
  for (int i = 0; i < 500; ++i) grid.AddRow({"n" + std::to_string(i), "x", "y"});
  Settle();
  EXPECT_EQ(view->model()->rowCount(), 10504);
  QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderPoint(0));
  EXPECT_EQ(ModelColumn(*view->model(), 0).front(), GridColumn(grid, 0).front());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(0));
  QTest::keyClick(view.get(), Qt::Key_PageDown);
  ASSERT_EQ(grid.SelectedCount(), 1);
  EXPECT_GT(grid.ItemIndex(), 5);
}

}  // namespace
}  // namespace corvel
