#include "platform/QtAppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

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

}  // namespace corvel
