#include "views/ListGridWidget.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/Codec.h"
#include "platform/QtText.h"
#include "views/CorvelViewWidget.h"

namespace corvel {
namespace {
constexpr int kMarkSize = 5;
// Posted to the view when the row count changed: the scroll range follows.
constexpr QEvent::Type kGeometryDue = static_cast<QEvent::Type>(QEvent::User + 1);
// Laid-out cell texts kept at most; beyond it they are laid out anew.
constexpr size_t kMaxTexts = 8192;

}  // namespace

// ---- The item model

TListGridModel::TListGridModel(TListGrid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      count_(grid.RowCount()),
      columns_(grid.ColumnCount()) {
  connections_.emplace_back(grid_.OnRowAboutToBeInserted, [this](int row) {
    changingRows_ = true;
    beginInsertRows({}, row, row);
  });
  connections_.emplace_back(grid_.OnRowInserted, [this](int) {
    ++count_;
    endInsertRows();
    changingRows_ = false;
  });
  connections_.emplace_back(grid_.OnRowAboutToBeRemoved, [this](int row) {
    changingRows_ = true;
    beginRemoveRows({}, row, row);
  });
  connections_.emplace_back(grid_.OnRowRemoved, [this] {
    --count_;
    endRemoveRows();
    changingRows_ = false;
  });
  connections_.emplace_back(grid_.OnRowChanged, [this](int row) {
    if (row >= 0 && row < count_) emit dataChanged(index(row, 0), index(row, columns_ - 1));
  });
  connections_.emplace_back(grid_.OnAboutToReset, [this] { beginResetModel(); });
  connections_.emplace_back(grid_.OnReset, [this] {
    count_ = grid_.RowCount();
    endResetModel();
    if (OnResetDone) OnResetDone();
  });
  connections_.emplace_back(grid_.OnColumnChanged, [this](int column) {
    emit headerDataChanged(Qt::Horizontal, column, column);
  });
}

int TListGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

int TListGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QVariant TListGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_) return {};
  // Inside an update bracket a row Qt still counts may be gone: it reads as empty.
  return QtText(grid_.Cell(index.row(), index.column()));
}

QVariant TListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  if (role == Qt::DisplayRole) return QtText(grid_.ColumnTitle(section));
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  return {};
}

// ---- The scroll bar

TListScrollBar::TListScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

TListScrollBar::TLook TListScrollBar::Look() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
          value() == minimum(), value() == maximum()};
}

void TListScrollBar::sliderChange(SliderChange change) {
  if ((change == SliderRangeChange || change == SliderValueChange) && Look() == painted_) return;
  QScrollBar::sliderChange(change);
}

void TListScrollBar::paintEvent(QPaintEvent* event) {
  painted_ = Look();
  QScrollBar::paintEvent(event);
}

// ---- The view

ListGridWidget::ListGridWidget(TListGrid& grid, TEventLoop& loop, QWidget* parent)
    : QTableView(parent), grid_(grid), loop_(loop), model_(new TListGridModel(grid, this)) {
  setModel(model_);
  setItemDelegate(new TGridMarksDelegate(*this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setCornerButtonEnabled(false);
  setMouseTracking(true);
  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(1);
  rows->setDefaultSectionSize(grid_.ItemHeight());
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  auto* bar = new TListScrollBar(Qt::Vertical, this);
  setVerticalScrollBar(bar);
  // What the view heard from the bar it had.
  connect(bar, &QScrollBar::actionTriggered, this, &ListGridWidget::verticalScrollbarAction);
  connect(bar, &QScrollBar::valueChanged, this, &ListGridWidget::verticalScrollbarValueChanged);
  // The table would lay out and repaint every shown row on each change of the row count: the
  // rows repaint what they move (rowsInserted, rowsAboutToBeRemoved) and the scroll range
  // follows once per burst.
  disconnect(rows, &QHeaderView::sectionCountChanged, this, nullptr);
  connect(rows, &QHeaderView::sectionCountChanged, this, [this] { CountChanged(); });
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  header->setMinimumSectionSize(kMinWidth);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->viewport()->installEventFilter(this);
  connect(header, &QHeaderView::sectionClicked, this, &ListGridWidget::HeaderClicked);
  connect(header, &QHeaderView::sectionResized, this, &ListGridWidget::SectionResized);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionChangedByUser(); });
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || !OnRowClicked) return;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    Guard([&] { OnRowClicked(index.row(), modifiers); });
  });
  model_->OnResetDone = [this] {
    SyncHeader();
    SyncSelection(false);
  };
  connections_.emplace_back(grid_.OnSelectionChanged, [this] { SyncSelection(true); });
  connections_.emplace_back(grid_.OnColumnChanged, [this](int) { SyncHeader(); });
  SyncHeader();
  SyncSelection(false);
}

ListGridWidget::~ListGridWidget() {
  model_->OnResetDone = nullptr;
}

int ListGridWidget::ShownWidth(int stored) {
  return std::clamp(stored, kMinWidth, kMaxWidth);
}

void ListGridWidget::SetGridFont(const TFontSpec& font) {
  setFont(QtFontOf(font));
  // Rows keep the grid's height; a taller font is clipped as the original list clips it.
  verticalHeader()->setDefaultSectionSize(grid_.ItemHeight());
}

void ListGridWidget::SetGridColor(TColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, QtColorOf(color, p));
  setPalette(p);
}

void ListGridWidget::SetHiddenColumns(const std::vector<int>& columns) {
  hidden_ = columns;
  SyncHeader();
}

void ListGridWidget::SyncHeader() {
  syncing_ = true;
  QHeaderView* header = horizontalHeader();
  const int columns = grid_.ColumnCount();
  int last = -1;
  for (int c = 0; c < columns; ++c) {
    const bool hide = std::find(hidden_.begin(), hidden_.end(), c) != hidden_.end();
    setColumnHidden(c, hide);
    if (!hide) last = c;
  }
  // The last shown column takes the rest of the width (from its narrowest, so that a stored
  // width wider than the window makes no scroll bar).
  for (int c = 0; c < columns; ++c)
    if (!isColumnHidden(c))
      header->resizeSection(
          c, c == last ? kMinWidth : ShownWidth(grid_.ColumnWidth(c) + widthOffset_));
  header->setSortIndicator(grid_.SortColumn(),
                           grid_.SortDirection() > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
  syncing_ = false;
}

void ListGridWidget::SyncSelection(bool scroll) {
  syncing_ = true;
  QItemSelection selection;
  const int count = model_->rowCount();
  int first = -1, start = -1, end = -1;
  auto flush = [&] {
    if (start >= 0)
      selection.select(model_->index(start, 0), model_->index(end, grid_.ColumnCount() - 1));
  };
  for (int row : grid_.SelectedRows()) {
    if (row >= count) break;
    if (first < 0) first = row;
    if (row == end + 1 && start >= 0) {
      end = row;
      continue;
    }
    flush();
    start = end = row;
  }
  flush();
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (first >= 0) {
    selectionModel()->setCurrentIndex(model_->index(first, 0), QItemSelectionModel::NoUpdate);
    if (scroll) scrollTo(model_->index(first, 0), QAbstractItemView::EnsureVisible);
  }
  syncing_ = false;
}

// The user changed the view's selection (a click, a drag, the keys): the grid takes it.
void ListGridWidget::SelectionChangedByUser() {
  if (syncing_ || model_->ChangingRows()) return;
  std::vector<bool> chosen(static_cast<size_t>(grid_.RowCount()), false);
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (row < grid_.RowCount()) chosen[static_cast<size_t>(row)] = true;
  Guard([&] {
    syncing_ = true;
    for (int row : grid_.SelectedRows())
      if (!chosen[static_cast<size_t>(row)]) grid_.SetSelected(row, false);
    for (size_t row = 0; row < chosen.size(); ++row)
      if (chosen[row] && !grid_.Selected(static_cast<int>(row)))
        grid_.SetSelected(static_cast<int>(row), true);
    syncing_ = false;
  });
}

void ListGridWidget::HeaderClicked(int column) {
  Guard([&] {
    if (OnHeaderClick)
      OnHeaderClick(column);
    else
      grid_.ClickHeader(column);
  });
  SyncHeader();
}

void ListGridWidget::SectionResized(int column, int, int newSize) {
  if (syncing_ || !dragging_) return;
  Guard([&] {
    if (OnWidthDragged)
      OnWidthDragged(column, newSize);
    else
      grid_.SetColumnWidth(column, newSize);
  });
}

bool ListGridWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == horizontalHeader()->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) dragging_ = true;
    if (event->type() == QEvent::MouseButtonRelease) dragging_ = false;
  }
  return QTableView::eventFilter(watched, event);
}

void ListGridWidget::keyPressEvent(QKeyEvent* event) {
  SyncGeometry();
  bool taken = false;
  if (OnKey) Guard([&] { taken = OnKey(*event); });
  if (taken) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void ListGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && OnRowDoubleClicked) Guard([&] { OnRowDoubleClicked(index.row()); });
}

void ListGridWidget::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  if (OnMouseMoved) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    Guard([&] { OnMouseMoved(modifiers); });
  }
}

void ListGridWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (!OnContextMenu) return QTableView::contextMenuEvent(event);
  const QPoint at = event->globalPos();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  Guard([&] { OnContextMenu(at, modifiers); });
  event->accept();
}

void ListGridWidget::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  if (OnFocused) Guard([&] { OnFocused(); });
}

void ListGridWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
  SyncGeometry();  // the row may be one that has just come
  QTableView::scrollTo(index, hint);
}

const QStaticText& ListGridWidget::CellText(int row, int column) {
  // Inside an update bracket a row Qt still counts may be gone: it reads as empty.
  const std::string& bytes = grid_.Cell(row, column);
  auto found = texts_.find(bytes);
  if (found != texts_.end()) return found->second;
  if (texts_.size() >= kMaxTexts) texts_.clear();
  QStaticText text(QtText(bytes));
  text.setTextFormat(Qt::PlainText);
  text.setTextWidth(-1);
  text.prepare(QTransform(), font());
  return texts_.emplace(bytes, std::move(text)).first->second;
}

void ListGridWidget::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTableView::rowsInserted(parent, start, end);
  ShiftFrom(start, end - start + 1);
}

void ListGridWidget::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QTableView::rowsAboutToBeRemoved(parent, start, end);
  ShiftFrom(start, -(end - start + 1));
}

void ListGridWidget::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>&) {
  if (topLeft.isValid() && bottomRight.isValid()) RepaintRows(topLeft.row(), bottomRight.row());
}

// Rows are all of one height and scrolled by whole rows: the scroll value is the top row.
// The shown rows from `row` down move by `rows` (down for an insert, up for a removal): the
// first move before a paint moves their pixels, so that only the row that comes into view is
// painted; further moves before that paint repaint what they move, in the same paint.
void ListGridWidget::ShiftFrom(int row, int rows) {
  const int top = verticalScrollBar()->value();
  const int h = verticalHeader()->defaultSectionSize();
  const QRect shown = viewport()->rect();
  const int y = std::max(0, (row - top) * h);
  if (y >= shown.height()) return;
  const QRect moved(0, y, shown.width(), shown.height() - y);
  if (shifted_) {
    viewport()->update(moved);
    return;
  }
  shifted_ = true;
  viewport()->scroll(0, rows * h, moved);
}

void ListGridWidget::RepaintRows(int first, int last) {
  const int top = verticalScrollBar()->value();
  const int h = verticalHeader()->defaultSectionSize();
  const QRect shown = viewport()->rect();
  const int y0 = std::max(0, (first - top) * h);
  const int y1 = std::min(shown.height(), (last - top + 1) * h);
  if (y1 > y0) viewport()->update(QRect(0, y0, shown.width(), y1 - y0));
}

void ListGridWidget::CountChanged() {
  if (geometryDue_) return;
  geometryDue_ = true;
  QCoreApplication::postEvent(this, new QEvent(kGeometryDue));
}

void ListGridWidget::SyncGeometry() {
  if (!geometryDue_) return;
  geometryDue_ = false;
  updateGeometries();
}

bool ListGridWidget::event(QEvent* event) {
  if (event->type() == kGeometryDue) {
    SyncGeometry();
    return true;
  }
  if (event->type() == QEvent::FontChange) texts_.clear();
  return QTableView::event(event);
}

bool ListGridWidget::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Paint) shifted_ = false;
  switch (event->type()) {
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Resize:
      SyncGeometry();
      break;
    default:
      break;
  }
  return QTableView::viewportEvent(event);
}

// ---- The row marks

TGridMarksDelegate::TGridMarksDelegate(ListGridWidget& list)
    : QStyledItemDelegate(&list), list_(list) {}

// A cell as the list draws it: its text from the left, clipped at the cell's edge, on the
// selection's colour when its row is selected.
void TGridMarksDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QPalette& palette = option.palette;
  const QPalette::ColorGroup group =
      option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
  if (selected) painter->fillRect(option.rect, palette.color(group, QPalette::Highlight));
  const QStaticText& text = list_.CellText(index.row(), index.column());
  const QRect& r = option.rect;
  const QPoint at(r.left() + 2, r.top() + (r.height() - option.fontMetrics.height()) / 2);
  // Clipped only when it passes the cell's edge, as most cells' texts do not.
  const bool clip =
      at.x() + text.size().width() > r.right() || r.height() < option.fontMetrics.height();
  if (clip) {
    painter->save();
    painter->setClipRect(r);
  }
  if (painter->font() != option.font) painter->setFont(option.font);
  painter->setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawStaticText(at, text);
  if (clip) painter->restore();
  if (!list_.Marks || index.column() != list_.horizontalHeader()->logicalIndex(0)) return;
  const TGridRowMarks marks = list_.Marks(index.row());
  const QPoint corner = option.rect.topLeft();
  if (marks.red) painter->fillRect(QRect(corner, QSize(kMarkSize, kMarkSize)), Qt::red);
  if (marks.green)
    painter->fillRect(QRect(corner + QPoint(kMarkSize + 1, 0), QSize(kMarkSize, kMarkSize)),
                      Qt::green);
}

}  // namespace corvel
