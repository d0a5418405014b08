#include "views/UserFormWidget.h"

#include <QCloseEvent>

#include "platform/Codec.h"
#include "views/MainFormWidget.h"

namespace corvel {

UserFormWidget::UserFormWidget(TUserForm& users, TMainForm& main, TEventLoop& loop, QWidget* parent)
    : QMainWindow(parent), users_(users), loop_(loop), quit_(new TQuitWatch(this)) {
  bar_ = new MainMenuBarWidget(
      main.Menu(), loop_, [&main](const std::string& name) { main.MenuClick(name); }, this);
  setMenuBar(bar_);
  setCentralWidget(NewEmptyClient(this));
  Place(users_.Bounds());
  ShowFrame();
  connections_.emplace_back(users_.OnFrameChanged, [this] { ShowFrame(); });
  connections_.emplace_back(users_.OnMove, [this](const TFormBounds& b) { Place(b); });
  connections_.emplace_back(users_.OnVisibleChanged, [this](bool on) { setVisible(on); });
  connections_.emplace_back(main.OnShowWindow, [this](const std::string& item, bool on) {
    if (item == "ViewPriority") SetStaysOnTop(*this, on);
  });
  SetStaysOnTop(*this, main.Settings().ViewPrior);
  setVisible(users_.Visible());
}

void UserFormWidget::ShowFrame() {
  setWindowTitle(QString::fromStdString(SjisToUtf8(users_.Caption())));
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
