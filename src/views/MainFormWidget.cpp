#include "views/MainFormWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <algorithm>

#include "platform/Codec.h"
#include "platform/QtText.h"

namespace corvel {

TQuitWatch::TQuitWatch(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool TQuitWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) ending_ = true;
  return false;
}

void SetStaysOnTop(QWidget& window, bool on) {
  if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const bool shown = window.isVisible();
  window.setWindowFlag(Qt::WindowStaysOnTopHint, on);  // hides the window
  if (shown) window.show();
}

MainFormWidget::MainFormWidget(TMainForm& form, TEventLoop& loop, QWidget* parent)
    : QMainWindow(parent), form_(form), loop_(loop), quit_(new TQuitWatch(this)) {
  bar_ = new MainMenuBarWidget(
      form_.Menu(), loop_, [this](const std::string& name) { form_.MenuClick(name); }, this);
  setMenuBar(bar_);
  // The all-users list over the picked users; the splitter between them is the boundary.
  boundary_ = new QSplitter(Qt::Vertical, this);
  boundary_->setObjectName(QStringLiteral("Boundary"));
  boundary_->setHandleWidth(4);
  boundary_->setChildrenCollapsible(false);
  lists_[0] = new ListGridWidget(form_.AllViewer(), loop_, boundary_);
  lists_[0]->setObjectName(QStringLiteral("AllViewer"));
  lists_[0]->setToolTip(QStringLiteral("全データリスト"));
  lists_[1] = new ListGridWidget(form_.PickedViewer(), loop_, boundary_);
  lists_[1]->setObjectName(QStringLiteral("PickedViewer"));
  lists_[1]->setToolTip(QStringLiteral("IDPICKリスト"));
  setCentralWidget(boundary_);
  // The all-users list keeps its height as the window is sized; the picked list takes the rest.
  boundary_->setStretchFactor(0, 0);
  boundary_->setStretchFactor(1, 1);
  BindList(TMainForm::TList::All);
  BindList(TMainForm::TList::Picked);
  const TMainFormSettings& s = form_.Settings();
  boundary_->setSizes({std::max(1, s.AllViewerHeight), std::max(1, s.Height)});
  connect(boundary_, &QSplitter::splitterMoved, this, [this] {
    const int height = lists_[0]->height();
    loop_.Guard([&] { form_.Settings().AllViewerHeight = height; });
  });
  ShowLists();
  form_.OnRepaint = [this](TMainForm::TList list) { List(list).viewport()->update(); };
  setWindowTitle(QtText(form_.Caption()));
  move(s.Left, s.Top);
  resize(s.Width, s.Height);
  connections_.emplace_back(form_.OnCaptionChanged,
                            [this] { setWindowTitle(QtText(form_.Caption())); });
  connections_.emplace_back(form_.OnMove, [this](int left, int top) { move(left, top); });
  connections_.emplace_back(form_.OnAppearanceChange, [this] {
    const TMainFormSettings& s = form_.Settings();
    lists_[0]->SetGridFont(s.MainFont);
    lists_[0]->SetGridColor(s.AColor);
    lists_[1]->SetGridFont(s.PickFont);
    lists_[1]->SetGridColor(s.PColor);
  });
  connections_.emplace_back(form_.OnShowWindow,
                            [this](const std::string& item, bool on) { ShowWindow(item, on); });
  SetStaysOnTop(*this, s.ViewPrior);
  setVisible(form_.MainFormShown());
}

MainFormWidget::~MainFormWidget() {
  form_.OnRepaint = nullptr;
}

void MainFormWidget::ShowWindow(const std::string& item, bool on) {
  if (item == "MainFormVisible") setVisible(on);
  if (item == "ViewPriority") SetStaysOnTop(*this, on);
  if (item == "AllViewerVisible" || item == "IDPickViewerVisible") ShowLists();
}

void MainFormWidget::ShowLists() {
  const TMainFormSettings& s = form_.Settings();
  lists_[0]->setVisible(s.AllViewerVisible);
  lists_[1]->setVisible(s.IDPickViewerVisible);
}

void MainFormWidget::BindList(TMainForm::TList list) {
  ListGridWidget& view = List(list);
  TListGrid& grid = form_.Viewer(list);
  const TMainFormSettings& s = form_.Settings();
  const bool all = list == TMainForm::TList::All;
  view.SetGridFont(all ? s.MainFont : s.PickFont);
  view.SetGridColor(all ? s.AColor : s.PColor);
  view.Marks = [this, &grid](int row) {
    const TMainForm::TRowMarks marks = form_.RowMarks(grid, row);
    return TGridRowMarks{marks.profile, marks.autoPageSend};
  };
  // A plain click selects the row alone and hands its ID on; Ctrl and Shift extend the
  // selection as the list does.
  view.OnRowClicked = [this, list](int row, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) form_.ViewClick(list, row);
  };
  view.OnRowDoubleClicked = [this, &grid](int row) {
    form_.PerformUserEvent(TUserEvent::DoubleClick, grid, row, TUserColumns{});
  };
  view.OnKey = [this, &grid](const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    TUserEvent event;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
      event = TUserEvent::Enter;
    else if (key.key() == Qt::Key_Space)
      event = TUserEvent::Space;
    else
      return false;
    form_.PerformUserEvent(event, grid, grid.ItemIndex(), TUserColumns{});
    return true;
  };
  view.OnContextMenu = [this, list](QPoint at, Qt::KeyboardModifiers modifiers) {
    // Prepared by the model as it opens.
    form_.SetPopupTarget(list, modifiers.testFlag(Qt::ControlModifier));
    if (QMenu* popup = bar_->PopupMenu("PickPopup")) popup->popup(at);
  };
  view.OnFocused = [this, list] { form_.SetActiveList(list); };
}

void MainFormWidget::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  const QPoint at = pos();
  loop_.Guard([&] { form_.Moved(at.x(), at.y()); });
}

void MainFormWidget::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  loop_.Guard([&] { form_.Resized(width(), height()); });
}

void MainFormWidget::closeEvent(QCloseEvent* event) {
  if (quit_->Ending()) return;
  // The model hides the window when it agrees (the user list then stands in for it).
  event->ignore();
  loop_.Guard([&] { form_.CloseQuery(); });
}

}  // namespace corvel
