// The one list view of the pick lists, the user list and the page list: a table view over a
// TListGrid through an item model that follows the grid's row-level announcements. The grid
// sorts, selects and keeps the column widths; the view mirrors its selection, shows its sort
// column in the header, reports header clicks, width drags, clicks, keys and the context menu,
// and draws the row marks that its owner gives for a row.
#pragma once

#include <QAbstractTableModel>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "settings/GenRegist.h"
#include "views/ListGrid.h"
#include "views/ViewColor.h"

namespace corvel {

// The grid as a Qt item model. Qt sees the rows the grid has announced: inside an update
// bracket it keeps the count it knew until the bracket's reset.
class TListGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TListGridModel(TListGrid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  TListGrid& Grid() { return grid_; }
  // Rows are being inserted or removed: what Qt's selection does meanwhile is its own
  // bookkeeping, not a choice of the user.
  bool ChangingRows() const { return changingRows_; }
  // After a reset the view takes the grid's selection again.
  std::function<void()> OnResetDone;

 private:
  TListGrid& grid_;
  int count_;
  int columns_;
  bool changingRows_ = false;
  std::vector<TScopedConnection> connections_;
};

// The lists' scroll bar: a change of its range or value repaints it only when the slider or the
// arrows look different (among thousands of rows a row more does not move the slider).
class TListScrollBar : public QScrollBar {
 public:
  TListScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct TLook {
    QRect slider;
    bool atMinimum = false, atMaximum = false;
    bool operator==(const TLook&) const = default;
  };
  TLook Look() const;
  TLook painted_;
};

// What a row shows besides its cells: the two squares at its top-left corner.
struct TGridRowMarks {
  bool red = false;    // the record holds a profile
  bool green = false;  // automatic page/send registered
};

class ListGridWidget : public QTableView {
  Q_OBJECT

 public:
  // Shows `grid`, which must outlive the widget; the handlers run through `loop`'s guard.
  ListGridWidget(TListGrid& grid, TEventLoop& loop, QWidget* parent = nullptr);
  ~ListGridWidget() override;

  TListGrid& Grid() { return grid_; }
  TListGridModel& Model() { return *model_; }
  // The width a column shows for a stored width: a stored width is kept as it is, but shown
  // within bounds so that every column can be seen and dragged.
  static int ShownWidth(int stored);
  static constexpr int kMinWidth = 8;
  static constexpr int kMaxWidth = 2000;

  void SetGridFont(const TFontSpec& font);
  void SetGridColor(TColor color);
  // Columns kept in the grid but not shown (the page list's hidden cells).
  void SetHiddenColumns(const std::vector<int>& columns);
  // Sections this many pixels wider than the grid's columns (the page list keeps a column one
  // pixel narrower than its section).
  void SetWidthOffset(int pixels) {
    widthOffset_ = pixels;
    SyncHeader();
  }
  // The row marks, drawn at the top-left corner of a row; none without it.
  std::function<TGridRowMarks(int row)> Marks;

  // What the user does. A header click sorts the grid unless OnHeaderClick is set; a dragged
  // width goes to the grid unless OnWidthDragged is set.
  std::function<void(int column)> OnHeaderClick;
  std::function<void(int column, int width)> OnWidthDragged;
  std::function<void(int row, Qt::KeyboardModifiers modifiers)> OnRowClicked;
  std::function<void(int row)> OnRowDoubleClicked;
  // A key pressed in the list; true when it was taken (the list then does nothing more).
  std::function<bool(const QKeyEvent& key)> OnKey;
  std::function<void(QPoint globalPos, Qt::KeyboardModifiers modifiers)> OnContextMenu;
  std::function<void(Qt::KeyboardModifiers modifiers)> OnMouseMoved;
  std::function<void()> OnFocused;

  // The grid's selection as the view shows it: the first selected row is current and visible.
  void SyncSelection(bool scroll);
  // The columns' titles, widths and the sort indicator from the grid.
  void SyncHeader();
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // A cell's text laid out once for the list's font: the same texts are drawn again and again.
  const QStaticText& CellText(int row, int column);

 protected:
  // Rows inserted, removed or changed repaint only what they move or change; the scroll range
  // follows once for all the rows that came together (before the next paint or input).
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectionChangedByUser();
  void HeaderClicked(int column);
  void SectionResized(int column, int oldSize, int newSize);
  void Guard(const std::function<void()>& work) { loop_.Guard(work); }
  // The shown rows from `row` down (every shown row when `row` lies above them) move by `rows`.
  void ShiftFrom(int row, int rows);
  void RepaintRows(int first, int last);
  void CountChanged();
  void SyncGeometry();

  TListGrid& grid_;
  TEventLoop& loop_;
  TListGridModel* model_;
  std::vector<int> hidden_;
  int widthOffset_ = 0;
  std::vector<TScopedConnection> connections_;
  bool syncing_ = false;      // the view takes the grid's selection or widths
  bool dragging_ = false;     // the user holds a header section's edge
  bool geometryDue_ = false;  // the row count changed since the scroll range was set
  bool shifted_ = false;      // shown rows were moved on screen since the last paint
  std::unordered_map<std::string, QStaticText> texts_;
};

// Draws a cell as the style does, and the row marks over the first cell.
class TGridMarksDelegate : public QStyledItemDelegate {
 public:
  explicit TGridMarksDelegate(ListGridWidget& list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  ListGridWidget& list_;
};

}  // namespace corvel
