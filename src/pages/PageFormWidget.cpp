#include "pages/PageFormWidget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"
#include "views/FormBounds.h"
#include "views/MainFormWidget.h"
#include "views/UserTexts.h"

namespace corvel {
namespace {
constexpr int kHintMargin = 2;

}  // namespace

// ---- The hint

PageHintWidget::PageHintWidget(TPageHintForm& hint, const QFont& font)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus),
      hint_(hint) {
  setObjectName(QStringLiteral("PageHintForm"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(font);
}

void PageHintWidget::Sync() {
  if (!hint_.Visible()) {
    hide();
    return;
  }
  setGeometry(hint_.Left(), hint_.Top(), hint_.Width(), hint_.Height());
  update();
  show();
}

void PageHintWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
  p.setPen(palette().color(QPalette::ToolTipText));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QFontMetrics metrics(font());
  int y = kHintMargin + metrics.ascent();
  for (const std::string& line : hint_.Lines()) {
    p.drawText(kHintMargin, y, QtText(line));
    y += metrics.height();
  }
}

// ---- The window's place in the window lock: it follows the others.

class PageFormWidget::TPlace : public ILockedWindow {
 public:
  explicit TPlace(PageFormWidget& w) : w_(w) {}
  int Left() const override { return w_.pages_.Left; }
  int Top() const override { return w_.pages_.Top; }
  int Width() const override { return w_.width(); }
  int Height() const override { return w_.height(); }
  void MoveTo(int left, int top) override {
    w_.pages_.Left = left;
    w_.pages_.Top = top;
    w_.placing_ = true;
    w_.move(left, top);
    w_.placing_ = false;
  }

 private:
  PageFormWidget& w_;
};

// ---- The window

PageFormWidget::PageFormWidget(TPageForm& pages, TMainForm& main, TEventLoop& loop, QWidget* parent)
    : QWidget(parent), pages_(pages), main_(main), loop_(loop), quit_(new TQuitWatch(this)) {
  setObjectName(QStringLiteral("PageForm"));
  setWindowTitle(QtText(TPageForm::Caption()));
  stack_ = new QStackedWidget(this);
  separator_ = new QSplitter(Qt::Horizontal, stack_);
  separator_->setObjectName(QStringLiteral("Separator"));
  separator_->setChildrenCollapsible(false);
  lists_[TPageForm::gkPageStack] = new ListGridWidget(pages_.PageStackList(), loop_, stack_);
  lists_[TPageForm::gkIDList] = new ListGridWidget(pages_.IDList(), loop_, separator_);
  lists_[TPageForm::gkPageList] = new ListGridWidget(pages_.PageList(), loop_, separator_);
  lists_[TPageForm::gkPageStack]->setObjectName(QStringLiteral("PageStackList"));
  lists_[TPageForm::gkIDList]->setObjectName(QStringLiteral("IDList"));
  lists_[TPageForm::gkPageList]->setObjectName(QStringLiteral("PageList"));
  lists_[TPageForm::gkPageList]->SetHiddenColumns(
      {TPageForm::vcJob, TPageForm::vcID, TPageForm::vcHandle});
  separator_->setStretchFactor(0, 0);
  separator_->setStretchFactor(1, 1);
  stack_->addWidget(lists_[TPageForm::gkPageStack]);
  stack_->addWidget(separator_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);
  for (auto kind : {TPageForm::gkPageStack, TPageForm::gkIDList, TPageForm::gkPageList})
    BindList(kind);
  measure_.SetFont(lists_[0]->font());
  hint_ = std::make_unique<PageHintWidget>(pages_.HintForm(), lists_[0]->font());
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PagePopup"));
  // Each opening fills the pop-up from the models as they stand then.
  connect(popup_, &QMenu::aboutToShow, this, [this] { FillPopup(); });
  connect(separator_, &QSplitter::splitterMoved, this, [this] {
    const QSize partners = lists_[TPageForm::gkIDList]->size();
    Guard([&] {
      if (pages_.VerticalView)
        pages_.IDListHeight = partners.height();
      else
        pages_.IDListWidth = partners.width();
    });
  });

  // A window placed off the screens comes back onto the one it is nearest.
  const TFormBounds b = KeepOnScreen({pages_.Left, pages_.Top, pages_.Width, pages_.Height},
                                     WorkAreasOf(main_.Screens()));
  pages_.Left = b.Left;
  pages_.Top = b.Top;
  placing_ = true;
  move(b.Left, b.Top);
  resize(std::max(1, b.Width), std::max(1, b.Height));
  placing_ = false;
  place_ = std::make_unique<TPlace>(*this);
  main_.SetLockedWindow(TLockedWindow::Page, place_.get());
  connections_.emplace_back(pages_.OnAppearanceChange, [this] {
    for (ListGridWidget* list : lists_) list->SetGridColor(pages_.Color);
  });
  connections_.emplace_back(main_.OnShowWindow, [this](const std::string& item, bool on) {
    if (item == "PageFormVisible") setVisible(on);
    if (item == "IDListCheck") ApplyLayout();
    if (item == "ViewPriority") SetStaysOnTop(*this, on);
  });
  ApplyLayout();
  SetStaysOnTop(*this, main_.Settings().ViewPrior);
  setVisible(main_.Settings().PageFormVisible);
}

PageFormWidget::~PageFormWidget() {
  main_.SetLockedWindow(TLockedWindow::Page, nullptr);
}

int PageFormWidget::ShownPane() const {
  return stack_->currentIndex();
}

void PageFormWidget::ApplyLayout() {
  stack_->setCurrentIndex(main_.Settings().IDList ? 1 : 0);
  const bool vertical = pages_.VerticalView;
  separator_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  const int first = std::max(1, vertical ? pages_.IDListHeight : pages_.IDListWidth);
  separator_->setSizes({first, std::max(1, (vertical ? height() : width()) - first)});
}

void PageFormWidget::BindList(TPageForm::TGridKind kind) {
  ListGridWidget& view = *lists_[kind];
  view.SetGridColor(pages_.Color);
  view.SetWidthOffset(1);
  // The page grids keep the order of arrival: only the partner list sorts.
  view.horizontalHeader()->setSortIndicatorShown(kind == TPageForm::gkIDList);
  view.OnWidthDragged = [this, kind](int column, int width) {
    pages_.ColumnResized(kind, column, width);
  };
  view.OnHeaderClick = [this, kind](int column) {
    if (kind == TPageForm::gkIDList) pages_.ClickIDListHeader(column);
  };
  view.OnRowClicked = [this, kind](int row, Qt::KeyboardModifiers) {
    pages_.SetActiveGrid(kind);
    if (kind == TPageForm::gkIDList) pages_.SelectPartner(row);
  };
  view.OnRowDoubleClicked = [this, kind](int) {
    pages_.SetActiveGrid(kind);
    pages_.DoubleClick();
  };
  view.OnKey = [this, kind](const QKeyEvent& key) {
    pages_.HintForm().KeyPress();
    hint_->Sync();
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    pages_.SetActiveGrid(kind);
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
      pages_.EnterKey();
      return true;
    }
    if (key.key() == Qt::Key_Space) {
      pages_.SpaceKey();
      return true;
    }
    return false;
  };
  view.OnContextMenu = [this, kind](QPoint at, Qt::KeyboardModifiers modifiers) {
    popupCtrl_ = modifiers.testFlag(Qt::ControlModifier);
    ShowPopup(kind, at);
  };
  view.OnFocused = [this, kind] { pages_.SetActiveGrid(kind); };
  view.viewport()->installEventFilter(this);
  // A new page row comes into view.
  connections_.emplace_back(view.Grid().OnRowInserted, [&view](int row) {
    view.scrollTo(view.model()->index(row, 0), QAbstractItemView::EnsureVisible);
  });
}

bool PageFormWidget::eventFilter(QObject* watched, QEvent* event) {
  for (auto kind : {TPageForm::gkPageStack, TPageForm::gkIDList, TPageForm::gkPageList}) {
    if (watched != lists_[kind]->viewport()) continue;
    if (event->type() == QEvent::MouseMove)
      HoverAt(kind, static_cast<QMouseEvent*>(event)->position().toPoint());
    else if (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut)
      HideHint();
  }
  return QWidget::eventFilter(watched, event);
}

// The mouse rests on a cell: a message wider than its cell shows in full over it.
void PageFormWidget::HoverAt(TPageForm::TGridKind kind, QPoint at) {
  ListGridWidget& view = *lists_[kind];
  const QModelIndex index = view.indexAt(at);
  if (!index.isValid()) return HideHint();
  const QRect cell = view.visualRect(index);
  const TCellGeometry geometry{cell.left(), cell.right() + 1, view.viewport()->width(),
                               view.verticalScrollBar()->isVisible()};
  const QPoint origin = view.viewport()->mapToGlobal(QPoint(0, 0));
  const QScreen* screen = view.screen();
  const int screenWidth = screen ? screen->geometry().right() + 1 : 1024;
  Guard([&] {
    pages_.DrawPageHintForm(kind, index.column(), index.row(), measure_, geometry,
                            origin.y() + cell.top(), origin.x(), screenWidth);
  });
  hint_->Sync();
}

void PageFormWidget::HideHint() {
  pages_.HintForm().MouseLeave();
  hint_->Sync();
}

// The pick lists' pop-up, acting on this window's selected row, and the window's own items.
void PageFormWidget::ShowPopup(TPageForm::TGridKind kind, QPoint globalPos) {
  Guard([&] { pages_.SetActiveGrid(kind); });
  popup_->popup(globalPos);
}

void PageFormWidget::FillPopup() {
  const TPageForm::TGridKind kind = pages_.ActiveGrid();
  for (QMenu* sub : popup_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
  popup_->clear();
  FillPopup(popup_, "PickPopup");
  popup_->addSeparator();
  if (kind == TPageForm::gkIDList) {
    QAction* remove = popup_->addAction(QtText(user_texts::kDeleteData1));
    remove->setObjectName(QStringLiteral("DeleteID"));
    remove->setEnabled(pages_.IDList().SelectedCount() > 0);
    connect(remove, &QAction::triggered, this, [this] { Guard([&] { pages_.DeletePartner(); }); });
  }
  QAction* vertical = popup_->addAction(QStringLiteral("ﾘｽﾄを上下に並べる(&L)"));
  vertical->setObjectName(QStringLiteral("VerticalViewer"));
  vertical->setCheckable(true);
  vertical->setChecked(pages_.VerticalView);
  connect(vertical, &QAction::triggered, this, [this] {
    Guard([&] { pages_.VerticalView = !pages_.VerticalView; });
    ApplyLayout();
  });
  if (QAction* remote = popup_->findChild<QAction*>(QStringLiteral("Remote1")))
    remote->setVisible(popupCtrl_);
}

void PageFormWidget::FillPopup(QMenu* menu, const std::string& parent) {
  const bool selected = pages_.Grid(pages_.ActiveGrid()).SelectedCount() > 0;
  const int mode = main_.ChatMode();
  for (const TMenuItem* item : main_.Menu().Children(parent)) {
    if (item->name == "GroupVisible") continue;  // the pick lists' own
    const QString caption = QtText(item->caption);
    if (item->name == "ChangeGroup1") {
      QMenu* groups = menu->addMenu(caption);
      groups->setEnabled(selected);
      for (const TPageGroupItem& g : pages_.MakeGroupMenu()) {
        QAction* action = groups->addAction(QtText(g.caption));
        action->setObjectName(QString::fromStdString(g.name));
        const char letter = g.letter;
        connect(action, &QAction::triggered, this,
                [this, letter] { Guard([&] { pages_.ChangeGroup(letter); }); });
      }
      continue;
    }
    if (item->submenu) {
      QMenu* sub = menu->addMenu(caption);
      sub->setEnabled(selected);
      FillPopup(sub, item->name);
      continue;
    }
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromStdString(item->name));
    action->setEnabled(selected && item->available);
    action->setVisible(!(item->name == "Send1" && mode == 0) &&
                       !(item->name == "Page1" && mode == 2));
    const int tag = item->tag;
    connect(action, &QAction::triggered, this,
            [this, tag] { Guard([&] { pages_.PopupAction(tag); }); });
  }
}

void PageFormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (placing_) return;
  const QPoint at = pos();
  Guard([&] {
    pages_.Left = at.x();
    pages_.Top = at.y();
    main_.WindowMoved(TLockedWindow::Page, at.x(), at.y());
  });
}

void PageFormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (placing_) return;
  const QSize size = this->size();
  Guard([&] {
    pages_.Width = size.width();
    pages_.Height = size.height();
  });
}

void PageFormWidget::closeEvent(QCloseEvent* event) {
  HideHint();
  if (quit_->Ending()) return;
  // Closed by the user: the Show menu's item is unticked, which hides the window.
  if (main_.Settings().PageFormVisible) {
    event->ignore();
    Guard([&] { main_.ToggleWindow("PageFormVisible"); });
  }
}

}  // namespace corvel
