#include "app/TrayIconWidget.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>

#include "platform/QtText.h"

namespace corvel {

QImage PaintCorvelIcon(int size, bool connected) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);  // drawn on a 64-unit square
  p.setPen(Qt::NoPen);
  p.setBrush(connected ? QColor(0x1f, 0x6f, 0xb2) : QColor(0x8a, 0x8a, 0x8a));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  // The bubble with its tail at the lower left.
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(10, 13, 44, 30), 10, 10);
  QPainterPath tail;
  tail.moveTo(18, 40);
  tail.lineTo(14, 53);
  tail.lineTo(30, 42);
  tail.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(bubble.united(tail));
  // Three dots of talk.
  p.setBrush(connected ? QColor(0x1f, 0x6f, 0xb2) : QColor(0x8a, 0x8a, 0x8a));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(22 + i * 10, 28), 3.5, 3.5);
  return image;
}

QIcon CorvelIcon(bool connected) {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128})
    icon.addPixmap(QPixmap::fromImage(PaintCorvelIcon(size, connected)));
  return icon;
}

TrayIconWidget::TrayIconWidget(TTrayState& state) : state_(state) {
  icon_.setContextMenu(&menu_);
  connect(&menu_, &QMenu::aboutToShow, this, &TrayIconWidget::FillMenu);
  connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) state_.Activate();
  });
  changed_ = TScopedConnection(state_.OnChange, [this] { ShowState(); });
  ShowState();
  FillMenu();
}

TrayIconWidget::~TrayIconWidget() { icon_.hide(); }

bool TrayIconWidget::ShowIfAvailable() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
  icon_.show();
  return true;
}

void TrayIconWidget::ShowState() {
  icon_.setIcon(CorvelIcon(state_.Connected()));
  icon_.setToolTip(QtText(state_.ToolTip()));
}

void TrayIconWidget::FillMenu() {
  menu_.clear();
  for (const TTrayEntry& entry : state_.Entries()) {
    if (entry.separatorBefore) menu_.addSeparator();
    QAction* action = menu_.addAction(QtText(entry.caption));
    action->setObjectName(QString::fromStdString(entry.name));
    action->setCheckable(entry.checkable);
    action->setChecked(entry.checked);
    action->setEnabled(entry.enabled);
    const std::string name = entry.name;
    connect(action, &QAction::triggered, this, [this, name] { state_.Choose(name); });
  }
}

}  // namespace corvel
