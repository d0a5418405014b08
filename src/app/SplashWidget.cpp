#include "app/SplashWidget.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/Splash.h"

namespace corvel {

SplashWidget::SplashWidget(const std::string& picturePath)
    : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(QString::fromStdString(picturePath)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setFixedSize(TSplash::kClientWidth, TSplash::kClientHeight);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void SplashWidget::ShowNow() {
  if (!HasPicture()) return;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
  show();
  raise();
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.drawPixmap(contentsRect(), picture_);  // stretched over the panel
}

}  // namespace corvel
