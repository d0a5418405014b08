#include "views/UserFormWidget.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Codec.h"
#include "platform/QtText.h"
#include "views/MainFormMenuTexts.h"
#include "views/MainFormWidget.h"
#include "views/UserTexts.h"

namespace corvel {
namespace {

// A bottom-bar button narrower than its caption shows the caption's end (where the group names
// differ), elided at the front.
class TElidedButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    option.text = fontMetrics().elidedText(text(), Qt::ElideLeft, room);
    painter.drawControl(QStyle::CE_PushButton, option);
  }
};

// Black, blue (only users of the scrambled channel seen) or red (users seen).
QColor StateColor(int state) {
  return state == 2 ? QColor(Qt::red) : state == 1 ? QColor(Qt::blue) : QColor(Qt::black);
}

QAction* AddItem(QMenu* menu, const std::string& name, const std::string& caption, bool enabled,
                 bool visible, bool checked) {
  QAction* action = menu->addAction(QtText(caption));
  action->setObjectName(QString::fromStdString(name));
  action->setEnabled(enabled);
  action->setVisible(visible);
  action->setCheckable(checked);
  action->setChecked(checked);
  return action;
}

// A submenu of a pop-up, named as its item.
QMenu* AddSubmenu(QMenu* menu, const char* name, std::string_view caption, bool enabled,
                  bool visible = true) {
  QMenu* sub = menu->addMenu(QtText(caption));
  sub->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setObjectName(QString::fromLatin1(name));
  sub->setEnabled(enabled);
  sub->menuAction()->setVisible(visible);
  return sub;
}

// Empties a pop-up before it is filled anew; its submenus go too.
void Empty(QMenu* menu) {
  for (QMenu* sub : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
  menu->clear();
}

}  // namespace

// ---- The top bar

TChannelBar::TChannelBar(TUserForm& users, TEventLoop& loop, QWidget* parent)
    : QWidget(parent), users_(users), loop_(loop) {
  setObjectName(QStringLiteral("Panel1"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  Sync();
}

QToolButton* TChannelBar::Button(int code) const {
  auto it = buttons_.find(code);
  return it == buttons_.end() ? nullptr : it->second;
}

void TChannelBar::Sync() {
  const std::vector<int> codes = users_.ButtonCodes();
  for (auto it = buttons_.begin(); it != buttons_.end();) {
    if (std::find(codes.begin(), codes.end(), it->first) == codes.end()) {
      delete it->second;
      it = buttons_.erase(it);
    } else {
      ++it;
    }
  }
  for (int code : codes) {
    QToolButton*& button = buttons_[code];
    const bool fresh = !button;
    if (fresh) {
      button = new QToolButton(this);
      button->setObjectName(QString::fromStdString("Channel" + std::to_string(code)));
      button->setText(QtText(TUserForm::ButtonCaption(code)));
      button->setCheckable(true);
      button->setFixedSize(kButtonWidth, kButtonHeight);
      button->setFocusPolicy(Qt::NoFocus);
      connect(button, &QToolButton::clicked, this, [this, code] {
        loop_.Guard([&] { users_.ChangeChannelView(code); });
        Sync();  // a button without a view to show stays unpressed
      });
      button->show();
    }
    // A palette set anew restyles the button: only when its colour changes.
    const QColor color = StateColor(users_.ButtonState(code));
    if (fresh || button->palette().color(QPalette::ButtonText) != color) {
      QPalette p = button->palette();
      p.setColor(QPalette::ButtonText, color);
      button->setPalette(p);
    }
    button->setChecked(users_.ShownView() == code);
  }
  Relayout();
}

void TChannelBar::Relayout() {
  const int perRow = std::max(1, width() / kButtonWidth);
  int i = 0;
  for (int code : users_.ButtonCodes()) {
    if (QToolButton* b = Button(code))
      b->move((i % perRow) * kButtonWidth, (i / perRow) * kButtonHeight);
    ++i;
  }
  if (height() != heightForWidth(width())) updateGeometry();
}

int TChannelBar::heightForWidth(int width) const {
  const int perRow = std::max(1, width / kButtonWidth);
  const int count = static_cast<int>(buttons_.size());
  return std::max(1, (count + perRow - 1) / perRow) * kButtonHeight;
}

QSize TChannelBar::sizeHint() const {
  return {kButtonWidth * 8, heightForWidth(kButtonWidth * 8)};
}

QSize TChannelBar::minimumSizeHint() const {
  return {kButtonWidth, kButtonHeight};
}

int TChannelBar::CodeAt(QPoint at) const {
  for (const auto& [code, button] : buttons_)
    if (button->geometry().contains(at)) return code;
  return 0;
}

void TChannelBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TChannelBar::contextMenuEvent(QContextMenuEvent* event) {
  if (OnMenu) OnMenu(CodeAt(event->pos()), event->globalPos());
  event->accept();
}

// ---- The window

UserFormWidget::UserFormWidget(TUserForm& users, TMainForm& main, TEventLoop& loop, QWidget* parent)
    : QMainWindow(parent), users_(users), main_(main), loop_(loop), quit_(new TQuitWatch(this)) {
  bar_ = new MainMenuBarWidget(
      main.Menu(), loop_, [&main](const std::string& name) { main.MenuClick(name); }, this);
  setMenuBar(bar_);
  BuildClient();
  Place(users_.Bounds());
  ShowFrame();
  connections_.emplace_back(users_.OnFrameChanged, [this] { ShowFrame(); });
  connections_.emplace_back(users_.OnMove, [this](const TFormBounds& b) { Place(b); });
  connections_.emplace_back(users_.OnVisibleChanged, [this](bool on) { setVisible(on); });
  connections_.emplace_back(users_.OnButtonsChanged, [this] { SyncBars(); });
  connections_.emplace_back(users_.OnRepaint, [this] { list_->viewport()->update(); });
  connections_.emplace_back(users_.OnAppearanceChange, [this] {
    list_->SetGridFont(users_.Font());
    list_->SetGridColor(users_.Color());
  });
  connections_.emplace_back(main.OnShowWindow, [this](const std::string& item, bool on) {
    if (item == "ViewPriority") SetStaysOnTop(*this, on);
  });
  SetStaysOnTop(*this, main.Settings().ViewPrior);
  setVisible(users_.Visible());
}

UserFormWidget::~UserFormWidget() = default;

void UserFormWidget::BuildClient() {
  auto* client = new QWidget(this);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  channels_ = new TChannelBar(users_, loop_, client);
  channels_->setVisible(users_.TopBarVisible());
  channels_->OnMenu = [this](int code, QPoint at) { ShowChannelPopup(code, at); };
  layout->addWidget(channels_);

  list_ = new ListGridWidget(users_.UserList(), loop_, client);
  list_->setObjectName(QStringLiteral("UserList"));
  list_->SetGridFont(users_.Font());
  list_->SetGridColor(users_.Color());
  list_->Marks = [this](int row) {
    const TRowMarks marks = users_.RowMarks(row);
    return TGridRowMarks{marks.profile, marks.autoPage};
  };
  list_->OnRowClicked = [this](int row, Qt::KeyboardModifiers) { users_.RowClicked(row); };
  list_->OnRowDoubleClicked = [this](int) { users_.DoubleClick(); };
  list_->OnKey = [this](const QKeyEvent& key) { return Key(key); };
  list_->OnMouseMoved = [this](Qt::KeyboardModifiers m) {
    users_.MouseMoved({m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                       m.testFlag(Qt::AltModifier)});
  };
  list_->OnContextMenu = [this](QPoint at, Qt::KeyboardModifiers) { ShowUserPopup(at); };
  layout->addWidget(list_, 1);

  bottomBar_ = new QWidget(client);
  bottomBar_->setObjectName(QStringLiteral("Panel2"));
  auto* buttons = new QHBoxLayout(bottomBar_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  const char* names[7] = {"AllUserButton", "UserButton",  "UserButtonA", "UserButtonB",
                          "UserButtonC",   "UserButtonD", "UserButtonE"};
  for (int i = 0; i < 7; ++i) {
    auto* button = new TElidedButton(bottomBar_);
    button->setObjectName(QString::fromLatin1(names[i]));
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(1);
    buttons->addWidget(button, i < 2 ? 2 : 1);
    bottom_[static_cast<size_t>(i)] = button;
    connect(button, &QPushButton::clicked, this, [this, i] {
      loop_.Guard([&] {
        if (i == 0)
          users_.AllUserButtonClick();
        else if (i == 1)
          users_.UserButtonClick();
        else
          users_.GroupButtonClick(static_cast<char>('A' + i - 2));
      });
    });
  }
  bottom_[0]->setText(QtText(user_texts::kAllUserButton));
  bottom_[1]->setText(QtText(user_texts::kUserButton));
  layout->addWidget(bottomBar_);
  setCentralWidget(client);

  userPopup_ = new QMenu(this);
  userPopup_->setObjectName(QStringLiteral("UserListPopup"));
  channelPopup_ = new QMenu(this);
  channelPopup_->setObjectName(QStringLiteral("ChannelPopup"));
  // Each opening fills the pop-up from the model as it stands then.
  connect(userPopup_, &QMenu::aboutToShow, this, [this] { FillUserPopup(); });
  connect(channelPopup_, &QMenu::aboutToShow, this, [this] { FillChannelPopup(); });
  SyncBars();
}

void UserFormWidget::SyncBars() {
  channels_->Sync();
  const std::array<bool, 7>& shown = users_.BottomButtons();
  for (size_t i = 0; i < bottom_.size(); ++i) bottom_[i]->setVisible(shown[i]);
  for (size_t g = 0; g < 5; ++g) {
    const QString caption = QtText(users_.GroupButtonCaptions()[g]);
    bottom_[g + 2]->setText(caption);
    bottom_[g + 2]->setToolTip(caption);
  }
  bottom_[1]->setEnabled(users_.UserButtonEnabled());
}

bool UserFormWidget::Key(const QKeyEvent& key) {
  TUserKey k = TUserKey::Other;
  switch (key.key()) {
    case Qt::Key_Left:
      k = TUserKey::Left;
      break;
    case Qt::Key_Right:
      k = TUserKey::Right;
      break;
    case Qt::Key_Delete:
      k = TUserKey::Delete;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      k = TUserKey::Enter;
      break;
    case Qt::Key_Space:
      k = TUserKey::Space;
      break;
    case Qt::Key_A:
      k = TUserKey::LetterA;
      break;
    default:
      break;
  }
  const Qt::KeyboardModifiers m = key.modifiers();
  return users_.KeyDown(k, {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
                            m.testFlag(Qt::AltModifier)});
}

void UserFormWidget::ShowUserPopup(QPoint globalPos) {
  userPopup_->popup(globalPos);
}

void UserFormWidget::FillUserPopup() {
  loop_.Guard([&] { users_.PrepareUserPopup(); });
  Empty(userPopup_);
  const bool any = users_.UserList().SelectedCount() > 0;
  auto add = [this](QMenu* menu, const char* name) {
    const TUserMenuItem* item = users_.UserPopupItem(name);
    if (!item) return;
    QAction* action =
        AddItem(menu, item->name, item->caption, item->enabled, item->visible, item->checked);
    const std::string chosen = item->name;
    connect(action, &QAction::triggered, this,
            [this, chosen] { loop_.Guard([&] { users_.UserPopupClick(chosen); }); });
  };
  auto groups = [this](QMenu* menu, const std::vector<TGroupMenuItem>& items, bool visibility) {
    for (const TGroupMenuItem& g : items) {
      QAction* action = AddItem(menu, g.name, g.caption, g.enabled, true, visibility && g.checked);
      const char letter = g.letter;
      const std::string name = g.name;
      connect(action, &QAction::triggered, this, [this, letter, name, visibility] {
        loop_.Guard([&] {
          if (visibility)
            main_.MenuClick(name);  // the main window keeps the groups' visibility
          else
            users_.ChangeGroup(letter);
        });
      });
    }
  };
  QMenu* operate = AddSubmenu(userPopup_, "Operate", menutext::mOperate, any);
  for (const char* name :
       {"Profile1", "Page1", "Send1", "MultiPage1", "Who1", "FootHandle1", "Talk1"})
    add(operate, name);
  const TUserMenuItem* change = users_.UserPopupItem("ChangeGroup1");
  groups(AddSubmenu(userPopup_, "ChangeGroup1", change->caption, change->enabled),
         users_.ChangeGroupItems(), false);
  QMenu* copy = AddSubmenu(userPopup_, "CopyElement", menutext::mCopyElement, any);
  add(copy, "CopyID1");
  add(copy, "CopyHandle1");
  const TUserMenuItem* function = users_.UserPopupItem("ToFunction");
  QMenu* keys = AddSubmenu(userPopup_, "ToFunction", function->caption, function->enabled);
  add(keys, "KPAGESEND1");
  add(keys, "K1");
  for (const char* name : {"DeleteData1", "EditData1", "AutoPageSend", "Scrambled"})
    add(userPopup_, name);
  const TUserMenuItem* visible = users_.UserPopupItem("GroupVisible");
  groups(
      AddSubmenu(userPopup_, "GroupVisible", visible->caption, visible->enabled, visible->visible),
      users_.GroupVisibleItems(), true);
  add(userPopup_, "Remote1");
}

void UserFormWidget::ShowChannelPopup(int code, QPoint globalPos) {
  popupCode_ = code;
  channelPopup_->popup(globalPos);
}

void UserFormWidget::FillChannelPopup() {
  loop_.Guard([&] { users_.PrepareChannelPopup(popupCode_); });
  Empty(channelPopup_);
  QMenu* check = nullptr;
  for (const TUserMenuItem& item : users_.ChannelPopup()) {
    QMenu* into = channelPopup_;
    if (item.name.starts_with("Check")) {
      if (!check) check = AddSubmenu(channelPopup_, "CheckGroup", "", true);
      into = check;
    }
    QAction* action =
        AddItem(into, item.name, item.caption, item.enabled, item.visible, item.checked);
    const std::string chosen = item.name;
    connect(action, &QAction::triggered, this,
            [this, chosen] { loop_.Guard([&] { users_.ChannelPopupClick(chosen); }); });
  }
  if (check) check->setTitle(QStringLiteral("ｸﾞﾙｰﾌﾟのﾕｰｻﾞｰﾁｪｯｸ(&K)"));
}

void UserFormWidget::ShowFrame() {
  setWindowTitle(QtText(users_.Caption()));
  bar_->setVisible(users_.StandsInForMain());
}

void UserFormWidget::Place(const TFormBounds& b) {
  placing_ = true;
  move(b.Left, b.Top);
  resize(b.Width, b.Height);
  placing_ = false;
}

void UserFormWidget::ReportBounds() {
  if (placing_) return;  // the model placed it there
  const TFormBounds b{pos().x(), pos().y(), width(), height()};
  if (b == users_.Bounds()) return;
  loop_.Guard([&] { users_.Moved(b); });
}

void UserFormWidget::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  ReportBounds();
}

void UserFormWidget::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ReportBounds();
}

void UserFormWidget::closeEvent(QCloseEvent* event) {
  if (quit_->Ending()) return;
  // The model hides the window, refuses, or ends the program while it stands in for the main
  // window.
  event->ignore();
  loop_.Guard([&] { users_.CloseQuery(); });
}

void UserFormWidget::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  // Minimising this window minimises the whole application.
  if (isMinimized() && !change->oldState().testFlag(Qt::WindowMinimized))
    loop_.Guard([&] { users_.Minimize(); });
}

}  // namespace corvel
