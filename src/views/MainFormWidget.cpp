#include "views/MainFormWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "platform/Codec.h"

namespace corvel {
namespace {
QString ToQt(const std::string& sjis) {
  return QString::fromStdString(SjisToUtf8(sjis));
}
}  // namespace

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

QWidget* NewEmptyClient(QWidget* parent) {
  auto* client = new QWidget(parent);
  client->setAutoFillBackground(true);
  return client;
}

MainFormWidget::MainFormWidget(TMainForm& form, TEventLoop& loop, QWidget* parent)
    : QMainWindow(parent), form_(form), loop_(loop), quit_(new TQuitWatch(this)) {
  bar_ = new MainMenuBarWidget(
      form_.Menu(), loop_, [this](const std::string& name) { form_.MenuClick(name); }, this);
  setMenuBar(bar_);
  setCentralWidget(NewEmptyClient(this));
  setWindowTitle(ToQt(form_.Caption()));
  const TMainFormSettings& s = form_.Settings();
  move(s.Left, s.Top);
  resize(s.Width, s.Height);
  connections_.emplace_back(form_.OnCaptionChanged,
                            [this] { setWindowTitle(ToQt(form_.Caption())); });
  connections_.emplace_back(form_.OnMove, [this](int left, int top) { move(left, top); });
  connections_.emplace_back(form_.OnShowWindow,
                            [this](const std::string& item, bool on) { ShowWindow(item, on); });
  SetStaysOnTop(*this, s.ViewPrior);
  setVisible(form_.MainFormShown());
}

void MainFormWidget::ShowWindow(const std::string& item, bool on) {
  if (item == "MainFormVisible") setVisible(on);
  if (item == "ViewPriority") SetStaysOnTop(*this, on);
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
