#include "views/TerminalFormWidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <algorithm>

#include "platform/Codec.h"
#include "platform/QtText.h"
#include "views/TerminalTexts.h"
#include "views/ViewFindTexts.h"

namespace corvel {
namespace {
constexpr int kSplitterWidth = 4;

QSplitter* MakeSplitter(QWidget* parent, const char* name) {
  auto* s = new QSplitter(Qt::Vertical, parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setHandleWidth(kSplitterWidth);
  s->setChildrenCollapsible(false);
  s->setOpaqueResize(true);
  return s;
}

// The first child keeps its height when the splitter grows or shrinks; the second fills.
void SetSizes(QSplitter& s, int first) {
  const QList<int> now = s.sizes();
  if (now.size() == 2 && now[0] == first) return;
  const int rest = std::max(0, s.height() - first - s.handleWidth());
  s.setSizes({first, rest});
}

// The items of the pop-up menu in their order, with a separator before the marked ones.
constexpr struct {
  TTerminalMenuItem item;
  bool separatorBefore;
} kMenuOrder[] = {
    {tmCopy1, false},    {tmCopy2, false},    {tmPaste, false}, {tmClear1, true},
    {tmSeeProf, true},   {tmEditData, false}, {tmJump1, true},  {tmShortcut1, false},
    {tmURLCopy1, false}, {tmCloseLog, true},  {tmUNMon, false},
};

}  // namespace

TerminalFormWidget::TerminalFormWidget(TTerminalForm& form, TEventLoop& loop, QWidget* parent)
    : QWidget(parent, Qt::Tool), form_(form), loop_(loop) {
  setWindowTitle(QtText(terminal_texts::kCaption));
  TFontSpec windowFont;
  windowFont.name = std::string(terminal_texts::kWindowFont);
  windowFont.height = -12;
  setFont(QtFontOf(windowFont));

  outer_ = MakeSplitter(this, "EtcSplitter");
  upper_ = MakeSplitter(outer_, "TerminalPanel1");
  inner_ = MakeSplitter(upper_, "LogSplitter");
  TPaintGuard& guard = form_.PaintGuard();
  auto make = [&](TTerminalView v, QWidget* parent) {
    auto* w = new CorvelViewWidget(form_.View(v), guard, parent);
    w->setToolTip(QtText(TTerminalForm::Hint(v)));
    w->installEventFilter(this);
    views_[static_cast<int>(v)] = w;
    connect(w, &CorvelViewWidget::PopupRequested, this,
            [this, v](QPoint global) { ShowMenu(v, global); });
    return w;
  };
  upper_->addWidget(make(TTerminalView::Monitor, upper_));
  upper_->addWidget(inner_);
  inner_->addWidget(make(TTerminalView::Log, inner_));
  inner_->addWidget(make(TTerminalView::Main, inner_));
  outer_->addWidget(upper_);
  outer_->addWidget(make(TTerminalView::Etc, outer_));
  // The log and monitor views never become lower than the collapsed log view.
  ViewWidget(TTerminalView::Log).setMinimumHeight(TTerminalForm::kLogCollapsed);
  ViewWidget(TTerminalView::Monitor).setMinimumHeight(TTerminalForm::kLogCollapsed);
  for (QSplitter* s : {outer_, upper_, inner_}) {
    s->setStretchFactor(0, 0);
    s->setStretchFactor(1, 1);
  }
  connect(outer_, &QSplitter::splitterMoved, this,
          [this] { Guard([&] { form_.SetUpperPanelHeight(outer_->sizes()[0]); }); });
  connect(upper_, &QSplitter::splitterMoved, this,
          [this] { Guard([&] { form_.SetMonitorHeight(upper_->sizes()[0]); }); });
  connect(inner_, &QSplitter::splitterMoved, this,
          [this] { Guard([&] { form_.SetLogHeight(inner_->sizes()[0]); }); });
  BuildMenu();
  findBar_ = new ViewFindWidget(form_.Find(), loop_, this);
  findBar_->hide();
  connect(findBar_, &ViewFindWidget::Closed, this,
          [this] { ViewWidget(form_.FindViewer()).setFocus(Qt::OtherFocusReason); });

  connections_.emplace_back(form_.Find().OnChange, [this] { FindChanged(); });
  connections_.emplace_back(form_.OnLayoutChange, [this] { ApplyLayout(); });
  connections_.emplace_back(form_.OnMove, [this](const TFormBounds& b) { ApplyBounds(b); });
  connections_.emplace_back(form_.OnShowChange, [this](bool shown) { ApplyVisibility(shown); });
  connections_.emplace_back(form_.OnAppearanceChange,
                            [this](TTerminalView v) { ViewWidget(v).update(); });

  ApplyBounds(form_.Bounds());
  ApplyLayout();
  ApplyVisibility(form_.Shown());
}

QWidget& TerminalFormWidget::UpperPanel() {
  return *upper_;
}

TerminalFormWidget::~TerminalFormWidget() {
  // Every move, resize and drag has been reported as it happened; the model writes them.
  connections_.clear();
  for (CorvelViewWidget* v : views_) v->removeEventFilter(this);
}

// ---------------------------------------------------------------- following the model

// The heights it sets are not drags (a splitter reports only those); the main view's new
// height is reported as it is laid out.
void TerminalFormWidget::PlaceViews() {
  QRect views = rect();
  if (findBar_->isVisibleTo(this)) {
    const int h = std::min(findBar_->sizeHint().height(), height());
    views.setBottom(views.bottom() - h);
    findBar_->setGeometry(0, views.bottom() + 1, width(), h);
  }
  if (outer_->geometry() != views) outer_->setGeometry(views);
}

void TerminalFormWidget::FindChanged() {
  const bool open = form_.Find().Opened();
  if (open)
    findBar_->SetCaption(QtText(TTerminalForm::Hint(form_.FindViewer())) +
                         QtText(find_texts::kFindIn));
  if (findBar_->isVisibleTo(this) == open) return;
  findBar_->setVisible(open);
  PlaceViews();
  SetSizes(*outer_, form_.UpperPanelHeight());
}

void TerminalFormWidget::ApplyLayout() {
  PlaceViews();
  upper_->setVisible(form_.UpperPanelVisible());
  ViewWidget(TTerminalView::Monitor).setVisible(form_.MonitorVisible());
  SetSizes(*outer_, form_.UpperPanelHeight());
  SetSizes(*upper_, form_.MonitorVisible() ? form_.MonitorHeight() : 0);
  SetSizes(*inner_, form_.LogHeight());
}

void TerminalFormWidget::ApplyBounds(const TFormBounds& b) {
  applying_ = true;
  move(b.Left, b.Top);
  resize(std::max(b.Width, 1), std::max(b.Height, 1));
  applying_ = false;
}

void TerminalFormWidget::ApplyVisibility(bool shown) {
  if (isVisible() != shown) setVisible(shown);
}

TFormBounds TerminalFormWidget::CurrentBounds() const {
  // Until the window is on the screen its position is where the model placed it: the frame it
  // gets when it is shown would otherwise move the stored position by the frame's width.
  if (!isVisible()) return {form_.Bounds().Left, form_.Bounds().Top, width(), height()};
  return {x(), y(), width(), height()};
}

// ---------------------------------------------------------------- what the user does

void TerminalFormWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (applying_ || !isVisible()) return;
  const TFormBounds b = CurrentBounds();
  Guard([&] { form_.Moved(b); });
}

void TerminalFormWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceViews();
  SetSizes(*outer_, form_.UpperPanelHeight());
  const TFormBounds b = CurrentBounds();
  Guard([&] { form_.Resized(b); });
}

void TerminalFormWidget::closeEvent(QCloseEvent* event) {
  Guard([&] { form_.Close(); });
  event->accept();
}

bool TerminalFormWidget::PreviewKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers m = key.modifiers();
  const TShiftState shift{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                          m.testFlag(Qt::AltModifier)};
  bool consumed = false;
  Guard([&] { consumed = form_.KeyDown(shift); });
  return consumed;
}

// Key preview: the window sees every key of its views before they do.
bool TerminalFormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.key() == Qt::Key_F && key.modifiers() == Qt::ControlModifier) {
      // Ctrl+F: the find bar opens for this view.
      for (int i = 0; i < 4; ++i)
        if (watched == views_[i]) Guard([&] { form_.OpenFind(static_cast<TTerminalView>(i)); });
      findBar_->FocusEdit();
      return true;
    }
    if (PreviewKey(key)) return true;
  } else if (event->type() == QEvent::Resize && watched == views_[int(TTerminalView::Main)]) {
    const int height = static_cast<QResizeEvent*>(event)->size().height();
    Guard([&] { form_.SetMainHeight(height); });
  }
  return QWidget::eventFilter(watched, event);
}

// A key for the window itself (no view has the focus); one that a view left comes here too,
// previewed already.
void TerminalFormWidget::keyPressEvent(QKeyEvent* event) {
  const bool fromView = std::any_of(views_.begin(), views_.end(),
                                    [](const CorvelViewWidget* v) { return v->hasFocus(); });
  if (!fromView && PreviewKey(*event)) return;
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- the pop-up menu

void TerminalFormWidget::BuildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PopupMenu"));
  // The menu's states as the model has them before any view was pointed at.
  Guard([&] { form_.PrepareMenu(); });
  for (const auto& entry : kMenuOrder) {
    if (entry.separatorBefore) menu_->addSeparator();
    QAction* a = menu_->addAction(QString());
    const TTerminalMenuItem item = entry.item;
    connect(a, &QAction::triggered, this, [this, item] { MenuChosen(item); });
    menuActions_[item] = a;
    // A shortcut works in the whole window, whether or not the menu is open; the menu shows it.
    const std::string& keys = form_.MenuItem(item).shortcut;
    if (keys.empty()) continue;
    auto* key = new QAction(this);
    key->setShortcut(QKeySequence(QString::fromStdString(keys), QKeySequence::PortableText));
    key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(key, &QAction::triggered, this, [this, item] { ShortcutPressed(item); });
    addAction(key);
  }
  SyncMenu();
}

void TerminalFormWidget::SyncMenu() {
  for (int i = 0; i < tmMenuCount; ++i) {
    const auto item = static_cast<TTerminalMenuItem>(i);
    const TMenuItemState& state = form_.MenuItem(item);
    QString text = QtText(state.caption);
    if (!state.shortcut.empty())
      text += QLatin1Char('\t') +
              QKeySequence(QString::fromStdString(state.shortcut), QKeySequence::PortableText)
                  .toString(QKeySequence::NativeText);
    QAction* a = menuActions_[item];
    a->setText(text);
    a->setEnabled(state.enabled);
    a->setVisible(state.visible);
  }
}

void TerminalFormWidget::ShowMenu(TTerminalView v, QPoint globalPos) {
  Guard([&] {
    form_.SetCurrentViewer(v);
    form_.PrepareMenu();
  });
  SyncMenu();
  menu_->popup(globalPos);
}

void TerminalFormWidget::MenuChosen(TTerminalMenuItem item) {
  Guard([&] { form_.MenuClick(item); });
}

void TerminalFormWidget::ShortcutPressed(TTerminalMenuItem item) {
  // A key acts on the view that has the focus, as a right click acts on the one under the mouse.
  for (int i = 0; i < 4; ++i)
    if (views_[i]->hasFocus())
      Guard([&] { form_.SetCurrentViewer(static_cast<TTerminalView>(i)); });
  Guard([&] {
    form_.PrepareMenu();
    if (form_.MenuItem(item).enabled) form_.MenuClick(item);
  });
  SyncMenu();
}

}  // namespace corvel
